// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errorbox.h"

#include "numbers/apperror.h"

#include <QApplication>
#include <QMessageBox>

namespace zuvela {

void showStandardErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    box.exec();
}

// The pointer must hold an exception, as rethrowing a null one is undefined. Rethrowing lets the
// handlers sort it by type; bad_alloc has to stand before its base std::exception, or its what()
// would be shown instead.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError &e) {
        return e.text();
    } catch (const std::bad_alloc &) {
        return QCoreApplication::translate("zuvela::ErrorBox", "メモリが不足しています");
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("zuvela::ErrorBox", "不明なエラー");
    }
}

} // namespace zuvela
