// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the file dialogs start: the folder a dialog of the same purpose last
// went to, kept in the user's settings from one run to the next, or the
// folder of what is at hand (the class folder, the course file).

#include <QString>
#include <QStringList>

namespace zuvela {

/// The purposes whose last folders are kept apart.
inline const QString classExportPurpose = QStringLiteral("classExport"); // the class view's CSV, xAPI, PDF
inline const QString classFolderPurpose = QStringLiteral("classFolder"); // the class folder itself
inline const QString courseFilePurpose = QStringLiteral("courseFile");   // the course editor's open and save

/// The folder a dialog of `purpose` last went to, when it is still there; else "".
QString rememberedFolder(const QString &purpose);

/// Keeps the folder of `chosen` (a file's path, or a folder's when
/// `chosenIsFolder`) as where dialogs of `purpose` start next time. Nothing
/// for an empty path (a dialog cancelled).
void rememberFolder(const QString &purpose, const QString &chosen, bool chosenIsFolder = false);

/// The first of `folders` that is an existing folder, else the user's
/// documents folder, else the home folder.
QString firstFolder(const QStringList &folders);

} // namespace zuvela
