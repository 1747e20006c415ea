// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/folderaccess.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <cerrno>
#include <mutex>
#include <thread>

namespace zuvela {

namespace {

/// Between the looking thread and the receiver: the receiver's end goes
/// with it, under the lock, so the thread never posts to an object that is gone.
struct Look
{
    std::mutex mutex;
    QObject *end = nullptr;
};

class LookEnd : public QObject
{
public:
    LookEnd(QObject *receiver, std::shared_ptr<Look> look) : QObject(receiver), m_look(std::move(look))
    {
        m_look->end = this;
    }
    ~LookEnd() override
    {
        const std::lock_guard lock(m_look->mutex);
        m_look->end = nullptr;
    }

private:
    std::shared_ptr<Look> m_look;
};

} // namespace

FolderAccess::State folderStateFor(int error)
{
    switch (error) {
    case 0:
        return FolderAccess::State::Writable;
    case ENOENT:
        return FolderAccess::State::Missing;
    case ENOTDIR:
    case ELOOP:
        return FolderAccess::State::NotAFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return FolderAccess::State::NotWritable;
    default:
        return FolderAccess::State::Unreachable;
    }
}

QString errorWords(int error)
{
    switch (error) {
    case ENOENT:
        return QCoreApplication::translate("Record", "見つかりません");
    case ENOTDIR:
        return QCoreApplication::translate("Record", "フォルダーではありません");
    case ELOOP:
        return QCoreApplication::translate("Record", "シンボリックリンクなので使いません");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Record", "このアカウントには書き込む権限がありません");
    case EROFS:
        return QCoreApplication::translate("Record", "読み取り専用の場所です");
    case ENOSPC:
        return QCoreApplication::translate("Record", "ディスクがいっぱいです");
#ifdef EDQUOT // (Windows has no quota error of its own in errno)
    case EDQUOT:
        return QCoreApplication::translate("Record", "このアカウントが使える容量を超えました");
#endif
#ifdef ESTALE
    case ESTALE:
#endif
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ECONNREFUSED:
    case ENOTCONN:
        return QCoreApplication::translate("Record", "ファイルサーバーにつながりません");
    case ENAMETOOLONG:
        return QCoreApplication::translate("Record", "名前が長すぎます");
    case ENOMEM:
        return QCoreApplication::translate("Record", "メモリーが足りません");
    case EAGAIN:
        return QCoreApplication::translate("Record", "ほかのプログラムが使っています");
    case EIO:
        return QCoreApplication::translate("Record", "ディスクの読み書きに失敗しました");
    default:
        return QCoreApplication::translate("Record", "システムのエラー %1").arg(error);
    }
}

void lookAtFolderLater(QObject *receiver, const QString &path, std::function<void(FolderAccess)> done)
{
    auto look = std::make_shared<Look>();
    new LookEnd(receiver, look);
    // Detached: a thread that a hung server holds must not hold the program's end.
    // Nothing on it matches a QRegularExpression (QDir's name filters do):
    // the mingw-w64 build frees the match's per-thread stack at the thread's
    // end from storage already given back, and the thread crashes as it ends.
    std::thread([look, path, done = std::move(done)] {
        const FolderAccess access = folderAccess(path);
        const std::lock_guard lock(look->mutex);
        if (QObject *end = look->end)
            QMetaObject::invokeMethod(
                end,
                [end, done, access] {
                    done(access);
                    end->deleteLater();
                },
                Qt::QueuedConnection);
    }).detach();
}

} // namespace zuvela
