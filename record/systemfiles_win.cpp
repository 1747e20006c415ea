// SPDX-License-Identifier: GPL-3.0-or-later
// The record's files on Windows: handles, and the names in a folder opened
// under the folder's own path, as its handle found it. A folder's handle
// does not share the right to delete, so while it is held the folder cannot
// be renamed, removed or replaced by a link. Paths are given in the form
// \\?\Z:\..., where Windows takes every name as it is: no device names
// (CON, NUL), no dots or spaces dropped from a name's end.
#include "record/systemfiles.h"
#include "record/windowserror_win.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace zuvela {

namespace {

using windows::errnoFor;
using windows::wide;

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Files are shared as Linux shares them: removed or renamed while open.
// Folders are not, so that they stay where their names are looked for.
constexpr DWORD shareFolder = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD listFolder = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
/// FILETIME counts 100 ns from 1601; Qt counts milliseconds from 1970.
constexpr qint64 epochIn100ns = 116444736000000000;

HANDLE handleOf(const FileHandle &file)
{
    return reinterpret_cast<HANDLE>(file.native());
}

/// errno from the last error; false, to return.
bool failed()
{
    errno = errnoFor(GetLastError());
    return false;
}

int lastErrno()
{
    return errnoFor(GetLastError());
}

/// The \\?\ form of an absolute path: \\?\Z:\... or \\?\UNC\server\share\...
QString longPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (native.startsWith(QLatin1String("\\\\?\\")))
        return native;
    if (native.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
    return QStringLiteral("\\\\?\\") + native;
}

// One name: no separator, no stream (":"), not "." or "..".
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'\\') && !name.contains(u'/') && !name.contains(u':');
}

QString inFolder(const FileHandle &folder, const QString &name)
{
    return folder.path() + u'\\' + name;
}

FileHandle invalidName()
{
    errno = EINVAL;
    return {};
}

/// The path of the folder as its handle reached it, links resolved.
QString finalPath(HANDLE folder, const QString &opened)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(folder, path.data(), DWORD(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return opened;
        if (length < path.size())
            return QString::fromWCharArray(path.data(), int(length));
        path.resize(length);
    }
}

DWORD attributesOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file, &info) ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

/// A folder's handle, or the errno: ELOOP for a link when `refuseLink`, ENOTDIR for what is no folder.
FileHandle folderHandle(HANDLE handle, const QString &opened, bool refuseLink)
{
    if (handle == INVALID_HANDLE_VALUE) {
        failed();
        return {};
    }
    const DWORD attributes = attributesOf(handle);
    int error = 0;
    if (attributes == INVALID_FILE_ATTRIBUTES)
        error = lastErrno();
    else if (refuseLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        error = ELOOP;
    else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        error = ENOTDIR;
    if (error != 0) {
        CloseHandle(handle);
        errno = error;
        return {};
    }
    return FileHandle(reinterpret_cast<FileHandle::Native>(handle), finalPath(handle, opened));
}

HANDLE openFolderHandle(const QString &path, DWORD access, bool refuseLink)
{
    return CreateFileW(wide(path), access, shareFolder, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | (refuseLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
}

/// The user the program runs as, and the owner its new files get.
struct TokenSids
{
    std::unique_ptr<char[]> user, owner;

    TokenSids()
    {
        HANDLE token;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        user = information(token, TokenUser);
        owner = information(token, TokenOwner);
        CloseHandle(token);
    }
    PSID userSid() const { return user ? reinterpret_cast<TOKEN_USER *>(user.get())->User.Sid : nullptr; }
    PSID ownerSid() const { return owner ? reinterpret_cast<TOKEN_OWNER *>(owner.get())->Owner : nullptr; }
    /// The account's own: its user, or the owner its token gives new files
    /// (the Administrators group, for an administrator's raised program).
    bool isOwn(PSID sid) const
    {
        return sid && ((userSid() && EqualSid(sid, userSid())) || (ownerSid() && EqualSid(sid, ownerSid())));
    }

private:
    static std::unique_ptr<char[]> information(HANDLE token, TOKEN_INFORMATION_CLASS kind)
    {
        DWORD size = 0;
        GetTokenInformation(token, kind, nullptr, 0, &size);
        auto bytes = std::make_unique<char[]>(size);
        return size > 0 && GetTokenInformation(token, kind, bytes.get(), size, &size) ? std::move(bytes)
                                                                                      : nullptr;
    }
};

/// A security descriptor whose DACL grants the user alone everything and
/// takes nothing from the folder above (protected); a folder's is passed on
/// to what is made in it.
class UserAloneSecurity
{
public:
    enum class For { File, Folder };
    explicit UserAloneSecurity(For what)
    {
        const TokenSids sids;
        LPWSTR user = nullptr;
        if (!sids.userSid() || !ConvertSidToStringSidW(sids.userSid(), &user))
            return;
        const QString sddl =
            QStringLiteral("D:P(A;%1;FA;;;%2)")
                .arg(what == For::Folder ? QStringLiteral("OICI") : QString(), QString::fromWCharArray(user));
        LocalFree(user);
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(sddl), SDDL_REVISION_1, &m_descriptor,
                                                                  nullptr))
            m_descriptor = nullptr;
        m_attributes = {sizeof m_attributes, m_descriptor, FALSE};
    }
    ~UserAloneSecurity() { LocalFree(m_descriptor); }
    UserAloneSecurity(const UserAloneSecurity &) = delete;
    UserAloneSecurity &operator=(const UserAloneSecurity &) = delete;

    bool isValid() const { return m_descriptor != nullptr; }
    SECURITY_ATTRIBUTES *attributes() { return &m_attributes; }
    PACL dacl() const
    {
        BOOL present = FALSE, defaulted = FALSE;
        PACL acl = nullptr;
        return GetSecurityDescriptorDacl(m_descriptor, &present, &acl, &defaulted) && present ? acl : nullptr;
    }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

/// Whether the DACL lets no one in but the user (and the system itself, which
/// Wine names in every DACL it reads back).
bool grantsUserAlone(PACL acl, const TokenSids &sids)
{
    if (!acl || !sids.userSid())
        return false; // a missing DACL lets everyone in
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID system = nullptr;
    if (!AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system))
        return false;
    bool alone = true;
    for (DWORD i = 0; alone && i < acl->AceCount; ++i) {
        void *ace = nullptr;
        if (!GetAce(acl, i, &ace)) {
            alone = false;
        } else if (static_cast<ACE_HEADER *>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            PSID sid = &static_cast<ACCESS_ALLOWED_ACE *>(ace)->SidStart;
            alone = EqualSid(sid, sids.userSid()) || EqualSid(sid, system);
        }
    }
    FreeSid(system);
    return alone;
}

void fromFileTime(const LARGE_INTEGER &time, QDateTime &to)
{
    to = QDateTime::fromMSecsSinceEpoch((time.QuadPart - epochIn100ns) / 10000, Qt::UTC);
}

// One byte far past any record's end stands for the whole file: Windows
// enforces its locks, and a lock on the content would keep the class view,
// or a look into the record, from reading it while the attempt runs.
OVERLAPPED lockByte()
{
    OVERLAPPED place{};
    place.OffsetHigh = 0x40000000;
    return place;
}

/// Reads and writes go a gigabyte at most at a time; callers go on with the rest.
DWORD chunk(qint64 size)
{
    return DWORD(std::min<qint64>(size, qint64(1) << 30));
}

bool makeFoldersAt(const QString &path, UserAloneSecurity &security)
{
    if (CreateDirectoryW(wide(longPath(path)), security.attributes()) ||
        GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    const DWORD error = GetLastError();
    const DWORD there = GetFileAttributesW(wide(longPath(path)));
    if (there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_DIRECTORY))
        return true; // a folder the user may not write into, but is there
    if (error != ERROR_PATH_NOT_FOUND) {
        errno = errnoFor(error);
        return false;
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash <= 0 || !makeFoldersAt(path.left(slash), security))
        return false;
    return CreateDirectoryW(wide(longPath(path)), security.attributes()) ||
           GetLastError() == ERROR_ALREADY_EXISTS || failed();
}

} // namespace

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        if (m_native != closed)
            CloseHandle(reinterpret_cast<HANDLE>(m_native));
        m_native = std::exchange(other.m_native, closed);
        m_path = std::move(other.m_path);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (m_native != closed)
        CloseHandle(reinterpret_cast<HANDLE>(m_native));
}

// At the end, as a file opened for appending writes on Linux.
qint64 systemWrite(const FileHandle &file, const void *data, qint64 size)
{
    OVERLAPPED atEnd{};
    atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
    DWORD written = 0;
    if (WriteFile(handleOf(file), data, chunk(size), &written, &atEnd) || written > 0)
        return written; // short after a failure: the caller takes it back, or tries the rest
    errno = lastErrno();
    return -1;
}

qint64 readSome(const FileHandle &file, char *data, qint64 size)
{
    DWORD got = 0;
    if (ReadFile(handleOf(file), data, chunk(size), &got, nullptr))
        return got;
    if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE)
        return 0;
    errno = lastErrno();
    return -1;
}

qint64 readAt(const FileHandle &file, qint64 offset, char *data, qint64 size)
{
    OVERLAPPED at{};
    at.Offset = DWORD(quint64(offset) & 0xFFFFFFFF);
    at.OffsetHigh = DWORD(quint64(offset) >> 32);
    DWORD got = 0;
    if (ReadFile(handleOf(file), data, chunk(size), &got, &at))
        return got;
    if (GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    errno = lastErrno();
    return -1;
}

// A handle of its own, not inherited by the processes this one starts.
FileHandle standardInput()
{
    const HANDLE given = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE own = INVALID_HANDLE_VALUE;
    if (given == nullptr || given == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return {};
    }
    if (!DuplicateHandle(GetCurrentProcess(), given, GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        failed();
        return {};
    }
    return FileHandle(reinterpret_cast<FileHandle::Native>(own));
}

bool truncateFile(const FileHandle &file, qint64 size)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end) || failed();
}

bool meansDiskFull(int error)
{
    return error == ENOSPC;
}

int syncFile(const FileHandle &file)
{
    return FlushFileBuffers(handleOf(file)) ? 0 : lastErrno();
}

// NTFS and the file servers keep a new name in their own journal; Windows
// flushes a folder only when it is opened for writing, which a drop box
// does not allow.
int syncFolder(const FileHandle &)
{
    return 0;
}

bool tryLockFile(const FileHandle &file, Lock lock)
{
    OVERLAPPED place = lockByte();
    const DWORD flags = (lock == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
    return LockFileEx(handleOf(file), flags, 0, 1, 0, &place) || failed();
}

// A handle opened without FILE_FLAG_OVERLAPPED waits here until the lock is taken.
bool lockFile(const FileHandle &file)
{
    OVERLAPPED place = lockByte();
    return LockFileEx(handleOf(file), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &place) || failed();
}

bool statusOf(const FileHandle &file, FileStatus &status)
{
    const HANDLE handle = handleOf(file);
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandle(handle, &info) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard))
        return failed();
    status.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileStatus::Kind::Link
                  : (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)   ? FileStatus::Kind::Folder
                  : GetFileType(handle) == FILE_TYPE_DISK                ? FileStatus::Kind::Regular
                                                                         : FileStatus::Kind::Other;
    status.size = qint64(quint64(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
    fromFileTime(basic.LastWriteTime, status.modified);
    status.links = standard.DeletePending ? 0 : qint64(info.nNumberOfLinks);
    status.version = {info.dwVolumeSerialNumber, quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                      quint64(basic.LastWriteTime.QuadPart), quint64(basic.ChangeTime.QuadPart)};
    return true;
}

bool statusOf(const FileHandle &folder, const QString &name, FileStatus &status)
{
    if (!isPlainName(name)) {
        errno = EINVAL;
        return false;
    }
    const FileHandle file(reinterpret_cast<FileHandle::Native>(
        CreateFileW(wide(inFolder(folder, name)), FILE_READ_ATTRIBUTES | SYNCHRONIZE, shareAll, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    return file.isOpen() ? statusOf(file, status) : failed();
}

bool isUsersOwn(const FileHandle &file)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handleOf(file), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool own = TokenSids().isOwn(owner);
    LocalFree(descriptor);
    return own;
}

bool makeFolders(const QString &path)
{
    UserAloneSecurity security(UserAloneSecurity::For::Folder);
    if (!security.isValid())
        return failed();
    return path.isEmpty() || makeFoldersAt(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), security);
}

FileHandle openFolder(const QString &path)
{
    const QString opened = longPath(path);
    return folderHandle(openFolderHandle(opened, listFolder, false), opened, false);
}

// A drop box that students may write to but not list is held by what they may do.
FileHandle openFolderRefusingLink(const QString &path)
{
    const QString opened = longPath(path);
    HANDLE handle = openFolderHandle(opened, listFolder, true);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        handle = openFolderHandle(opened, FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, true);
    return folderHandle(handle, opened, true);
}

FileHandle openPrivateSubfolder(const FileHandle &parent, const QString &name)
{
    if (!isPlainName(name))
        return invalidName();
    UserAloneSecurity security(UserAloneSecurity::For::Folder);
    if (!security.isValid()) {
        failed();
        return {};
    }
    const QString path = inFolder(parent, name);
    if (!CreateDirectoryW(wide(path), security.attributes()) && GetLastError() != ERROR_ALREADY_EXISTS) {
        failed();
        return {};
    }
    // Someone else's folder cannot be made private, and is refused for it later.
    HANDLE handle = openFolderHandle(path, listFolder | READ_CONTROL | WRITE_DAC, true);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        handle = openFolderHandle(path, listFolder | READ_CONTROL, true);
    return folderHandle(handle, path, true);
}

bool makeOwnFolderPrivate(const FileHandle &folder)
{
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD read = GetSecurityInfo(handleOf(folder), SE_FILE_OBJECT,
                                       OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                       nullptr, &acl, nullptr, &descriptor);
    if (read != ERROR_SUCCESS) {
        errno = errnoFor(read);
        return false;
    }
    const TokenSids sids;
    const bool own = sids.isOwn(owner), alone = grantsUserAlone(acl, sids);
    LocalFree(descriptor);
    if (!own) {
        errno = EPERM;
        return false;
    }
    if (alone)
        return true;
    const UserAloneSecurity security(UserAloneSecurity::For::Folder);
    if (!security.isValid())
        return failed();
    const DWORD written = SetSecurityInfo(handleOf(folder), SE_FILE_OBJECT,
                                          DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                          nullptr, nullptr, security.dacl(), nullptr);
    if (written != ERROR_SUCCESS) {
        errno = errnoFor(written);
        return false;
    }
    return true;
}

// Every file here is written at its end (systemWrite), so `writes` asks
// nothing more of Windows. A copy handed in takes the permissions the class
// folder passes on, as the teacher set them.
FileHandle createFile(const FileHandle &folder, const QString &name, Readers readers, Writes)
{
    if (!isPlainName(name))
        return invalidName();
    UserAloneSecurity security(UserAloneSecurity::For::File);
    if (readers == Readers::UserAlone && !security.isValid()) {
        failed();
        return {};
    }
    const HANDLE handle =
        CreateFileW(wide(inFolder(folder, name)), GENERIC_WRITE | FILE_READ_ATTRIBUTES, shareAll,
                    readers == Readers::UserAlone ? security.attributes() : nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        failed();
    return FileHandle(reinterpret_cast<FileHandle::Native>(handle));
}

FileHandle openFile(const FileHandle &folder, const QString &name, Access access)
{
    if (!isPlainName(name))
        return invalidName();
    // Reading opens a folder under the name too, so that it is told as no file.
    const DWORD rights = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD flags =
        FILE_FLAG_OPEN_REPARSE_POINT | (access == Access::Read ? FILE_FLAG_BACKUP_SEMANTICS : 0);
    FileHandle file(reinterpret_cast<FileHandle::Native>(
        CreateFileW(wide(inFolder(folder, name)), rights, shareAll, nullptr, OPEN_EXISTING, flags, nullptr)));
    if (!file.isOpen()) {
        failed();
        return {};
    }
    const DWORD attributes = attributesOf(handleOf(file));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        errno = attributes == INVALID_FILE_ATTRIBUTES ? lastErrno() : ELOOP;
        return {};
    }
    return file;
}

std::vector<QString> listNames(const FileHandle &folder, int &error)
{
    std::vector<QString> names;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileExW(wide(folder.path() + QStringLiteral("\\*")), FindExInfoBasic,
                                           &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : lastErrno();
        return names;
    }
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.push_back(name);
    } while (FindNextFileW(search, &entry));
    error = GetLastError() == ERROR_NO_MORE_FILES ? 0 : lastErrno();
    FindClose(search);
    return names;
}

int removeName(const FileHandle &folder, const QString &name)
{
    if (!isPlainName(name))
        return EINVAL;
    return DeleteFileW(wide(inFolder(folder, name))) ? 0 : lastErrno();
}

// MoveFileExW without MOVEFILE_REPLACE_EXISTING never replaces a name; the
// file written is shared for renaming (shareAll), as a Linux file is.
int nameWithoutReplacing(const FileHandle &folder, const QString &from, const FileHandle &, const QString &to)
{
    if (!isPlainName(from) || !isPlainName(to))
        return EINVAL;
    if (MoveFileExW(wide(inFolder(folder, from)), wide(inFolder(folder, to)), MOVEFILE_WRITE_THROUGH))
        return 0;
    return lastErrno();
}

// A reader that holds the old file open shares it for deletion (shareAll),
// so the replacing name is not refused for it.
int nameReplacing(const FileHandle &folder, const QString &from, const QString &to)
{
    if (!isPlainName(from) || !isPlainName(to))
        return EINVAL;
    if (MoveFileExW(wide(inFolder(folder, from)), wide(inFolder(folder, to)),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return lastErrno();
}

} // namespace zuvela
