// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <windows.h>

#include <aclapi.h>
#include <psapi.h>
#include <sddl.h>
#include <winioctl.h>

namespace zuvela::test {

namespace {

// Makes the path absolute, which a junction's target has to be, and gives it backslashes.
std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

bool isReparsePoint(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    // The first test matters: INVALID_FILE_ATTRIBUTES has every bit set, so a missing path would
    // otherwise pass for a reparse point.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

/// The user's SID, and the system's.
struct Sids
{
    // Holds the TOKEN_USER and, behind it, the SID it points to, so what user() returns lives only
    // as long as this object.
    std::unique_ptr<char[]> token;
    PSID system = nullptr;

    Sids()
    {
        HANDLE process;
        DWORD size = 0;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &process)) {
            // Called without a buffer only to learn the size; the second call fills it. If that
            // fails, the token is dropped and user() gives null.
            GetTokenInformation(process, TokenUser, nullptr, 0, &size);
            token = std::make_unique<char[]>(size);
            if (!GetTokenInformation(process, TokenUser, token.get(), size, &size))
                token.reset();
            CloseHandle(process);
        }
        SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
        AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system);
    }
    ~Sids() { FreeSid(system); }
    PSID user() const { return token ? reinterpret_cast<TOKEN_USER *>(token.get())->User.Sid : nullptr; }
    QString userText() const
    {
        LPWSTR text = nullptr;
        if (!user() || !ConvertSidToStringSidW(user(), &text))
            return {};
        const QString sid = QString::fromWCharArray(text);
        LocalFree(text);
        return sid;
    }
};

QString sidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString result = QString::fromWCharArray(text);
    LocalFree(text);
    return result;
}

/// The entries of the DACL of `path` that grant another than the user or the
/// system some of `access`, and whether one grants the user.
struct DaclReading
{
    // Doubles as the error text: a DACL that cannot be read or is absent is named here, so callers
    // report it instead of letting it pass.
    QString others;
    bool userGranted = false;
};
DaclReading readDacl(const QString &path, DWORD access)
{
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(native(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS)
        return {QStringLiteral("no DACL read"), false};
    DaclReading reading;
    const Sids sids;
    // A null DACL lets everyone in, whereas one without entries lets no one in; the loop below
    // finds nothing in either, so they are told apart here.
    if (!acl)
        reading.others = QStringLiteral("no DACL: everyone");
    for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
        void *ace = nullptr;
        // Only plain allow entries are weighed. A deny entry is passed over and takes nothing off
        // the report.
        if (!GetAce(acl, i, &ace) || static_cast<ACE_HEADER *>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
        // The SID lies inside the entry itself, from SidStart on. Everyone with mask 0x120089 is
        // reported as "S-1-1-0 (0x120089) ".
        PSID sid = const_cast<DWORD *>(&allowed->SidStart);
        if (EqualSid(sid, sids.user()))
            reading.userGranted = true;
        else if (!EqualSid(sid, sids.system) && (allowed->Mask & access))
            reading.others += sidText(sid) + QStringLiteral(" (0x%1) ").arg(allowed->Mask, 0, 16);
    }
    // The ACL points into the descriptor, so this has to wait until the loop is done.
    LocalFree(descriptor);
    return reading;
}

bool setDacl(const QString &path, const QString &sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.toStdWString().c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
    std::wstring name = native(path);
    // The protected flag keeps entries inherited from the parent folder out, so the path ends up
    // with just what the SDDL text says.
    const bool set = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                           nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return set;
}

// A mount point's reparse data: the target as the NT name \??\C:\..., then
// as it is shown.
Made makeJunction(const QString &target, const QString &link)
{
    const std::wstring shown = native(target), substitute = L"\\??\\" + shown;
    // A name already in use ends the attempt here, before the clean-up below could remove a folder
    // that was not made by this call.
    if (!CreateDirectoryW(native(link).c_str(), nullptr))
        return {};
    // A folder opens only with backup semantics; the other flag opens the folder itself rather
    // than following a reparse point.
    const HANDLE folder = CreateFileW(native(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return {};
    struct MountPoint
    {
        DWORD tag;
        WORD length, reserved;
        WORD substituteOffset, substituteLength, shownOffset, shownLength;
        WCHAR paths[2 * MAX_PATH + 2];
    } data{};
    const WORD substituteBytes = WORD(substitute.size() * sizeof(WCHAR));
    const WORD shownBytes = WORD(shown.size() * sizeof(WCHAR));
    data.tag = IO_REPARSE_TAG_MOUNT_POINT;
    data.substituteLength = substituteBytes;
    // Offsets count bytes from the start of paths, and lengths leave out the closing zero, which
    // data{} has already supplied. For C:\t the substitute takes 16 bytes, so the shown name
    // starts at 18.
    data.shownOffset = WORD(substituteBytes + sizeof(WCHAR));
    data.shownLength = shownBytes;
    std::memcpy(data.paths, substitute.c_str(), substituteBytes);
    std::memcpy(reinterpret_cast<char *>(data.paths) + data.shownOffset, shown.c_str(), shownBytes);
    // Counts what follows the first 8 bytes (tag, length, reserved). For C:\t that is 8 + 18 + 8 +
    // 2 = 36, and 44 bytes are sent.
    data.length = WORD(4 * sizeof(WORD) + data.shownOffset + shownBytes + sizeof(WCHAR));
    DWORD returned = 0;
    const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, &data, DWORD(8 + data.length), nullptr,
                                      0, &returned, nullptr);
    // Read before CloseHandle and RemoveDirectoryW, which may overwrite it.
    const DWORD error = GetLastError();
    CloseHandle(folder);
    if (made && isReparsePoint(link))
        return {true, {}};
    // Otherwise a plain empty folder would stay where the test expects a link.
    RemoveDirectoryW(native(link).c_str());
    // Only these two errors mean the system cannot do it; any other leaves the reason empty and
    // counts as a failure.
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
        return {false, QStringLiteral("this system makes no junction (Wine keeps no reparse point)")};
    return {};
}

} // namespace

bool onWindows()
{
    return true;
}

Made makeLink(const QString &target, const QString &link)
{
    if (QFileInfo(target).isDir())
        return makeJunction(target, link);
    // Wine's CreateSymbolicLinkW answers yes and makes nothing: the link is looked for.
    if (CreateSymbolicLinkW(native(link).c_str(), native(target).c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        isReparsePoint(link))
        return {true, {}};
    // Clears whatever file stands at the name, since makeJunction must create a folder there.
    DeleteFileW(native(link).c_str());
    // A junction leads only to folders: for C:\t\a.txt the link leads to C:\t.
    return makeJunction(QFileInfo(target).absolutePath(), link);
}

Made makeNamedPipe(const QString &)
{
    return {false, QStringLiteral("Windows keeps its named pipes out of the file system (\\\\.\\pipe\\)")};
}

QString privacyFault(const QString &path)
{
    // With every bit in the mask, any right at all for another account is a fault.
    const DaclReading dacl = readDacl(path, ~DWORD(0));
    if (!dacl.others.isEmpty())
        return QStringLiteral("also granted: ") + dacl.others;
    return dacl.userGranted ? QString() : QStringLiteral("the user is not granted");
}

// Wine gives a new file the mode of its umask, not what its folder passes
// on: a file made here with no security of its own shows which.
QString passOnUserAlone(const QString &folder)
{
    const QString sid = Sids().userText();
    // Full access for the user alone, with OICI handing the entry on to files and folders made
    // inside.
    if (sid.isEmpty() || !setDacl(folder, QStringLiteral("D:P(A;OICI;FA;;;%1)").arg(sid)))
        return QStringLiteral("the folder's DACL could not be set");
    const QString probe = QDir(folder).filePath(QStringLiteral("probe"));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("no file can be made in the folder");
    file.close();
    // Must come before the probe is removed, as it reads the DACL the new file was given.
    const QString others = othersMayRead(probe);
    QFile::remove(probe);
    return others.isEmpty()
               ? QString()
               : QStringLiteral("this system does not pass a folder's permissions on to a new file "
                                "(Wine)");
}

QString othersMayRead(const QString &path)
{
    // Generic bits are asked for too, as an entry may hold them unmapped. An entry that only lets
    // another write is not reported here, though privacyFault reports it.
    return readDacl(path, GENERIC_READ | GENERIC_ALL | FILE_READ_DATA).others;
}

// Qt sets no mode without reading on Windows; a DACL without entries lets no one in.
bool makeUnreadable(const QString &path)
{
    // The DACL is present but empty, which is not the null DACL that admits everyone.
    return setDacl(path, QStringLiteral("D:P"));
}

// An empty DACL stops an administrator too: nothing to set aside.
FileModesObeyed::FileModesObeyed() = default;
FileModesObeyed::~FileModesObeyed() = default;

bool makeFolderReadOnly(const QString &folder)
{
    const QString sid = Sids().userText();
    // Read and execute only, so the folder can still be listed and entered. Without a SID nothing
    // is changed and the result is false.
    return !sid.isEmpty() && setDacl(folder, QStringLiteral("D:P(A;OICI;FRFX;;;%1)").arg(sid));
}

// The exit code QProcess::kill() gives, which it reports as a crash.
void killThisProcess()
{
    TerminateProcess(GetCurrentProcess(), 0xf291);
    // Keeps the promise of [[noreturn]] should the call above come back.
    for (;;)
        Sleep(INFINITE);
}

void useBinaryStandardOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

std::pair<quint64, quint64> fileIdentity(const QString &path)
{
    // Asks for attributes only and shares everything, so a file that others hold open can still be
    // identified. Backup semantics admit folders, and a link is followed to its target.
    const HANDLE file = CreateFileW(native(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
    }
    // Joins the two halves of the index: high 1 and low 2 give 4294967298. A path that cannot be
    // opened gives 0, 0.
    return {info.dwVolumeSerialNumber, quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

long peakMemoryMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // Bytes to MB, rounded down: 5242880 gives 5.
    return long(counters.PeakWorkingSetSize >> 20);
}

std::size_t heapInUseBytes()
{
    std::size_t used = 0;
    // The zeroed entry starts the walk at the first block; each call then moves it on by one.
    _HEAPINFO entry{};
    // Stops at the heap's end and equally at an error, in which case the sum covers the blocks
    // seen so far.
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    return used;
}

} // namespace zuvela::test
