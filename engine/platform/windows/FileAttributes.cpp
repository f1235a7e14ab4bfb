/*
 * Reads and sets Windows attribute bits, by path or on an open file. Two ways of reading a path
 * coexist. GetFileAttributes opens the path, following any link, and takes its bits from
 * IdentityOfHandle. AttributesOf, EntryExists and SetEntryAttributesNormal use GetFileAttributesW,
 * which reports a reparse point itself. Every write passes its bits through Settable first, so
 * bits that only the system sets are never handed back to it.
 */
#include "platform/FileAttributes.h"

#include "platform/FileRecord.h"
#include "platform/windows/WindowsCalls.h"

namespace tarvoss {
namespace {

// The attributes a program may set on a file; the others belong to the system.
constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Keeps only kSettable bits, and gives FILE_ATTRIBUTE_NORMAL when none remain. For example, a
// read-only folder (DIRECTORY|READONLY) yields READONLY alone, and a plain folder yields
// FILE_ATTRIBUTE_NORMAL.
DWORD Settable(DWORD bits) {
    const DWORD kept = bits & kSettable;
    return kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept;
}

// On failure `bits` is left as INVALID_FILE_ATTRIBUTES, and the status carries the system's error.
Status AttributesOf(const std::string& path, DWORD& bits) {
    bits = ::GetFileAttributesW(SystemPathOf(path).c_str());
    if (bits == INVALID_FILE_ATTRIBUTES) return Win32Failure();
    return {};
}

Status SetAttributes(const std::string& path, DWORD bits) {
    if (!::SetFileAttributesW(SystemPathOf(path).c_str(), Settable(bits))) return Win32Failure();
    return {};
}

}  // namespace

bool FileAttributes::ReadOnly() const { return (bits & FILE_ATTRIBUTE_READONLY) != 0; }

Status GetFileAttributes(const std::string& path, FileAttributes& attributes) {
    // Through a link to what it names, as on POSIX.
    const HANDLE opened = ::CreateFileW(SystemPathOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return Win32Failure();
    ObjectIdentity identity;
    const bool known = IdentityOfHandle(opened, identity);
    // The error is saved before CloseHandle, which may overwrite it.
    const DWORD code = ::GetLastError();
    ::CloseHandle(opened);
    if (!known) return SystemFailure(static_cast<int>(code));
    // All bits are stored, including system bits such as DIRECTORY, which IsDirectory reads.
    attributes.bits = identity.attributes;
    return {};
}

Status SetFileAttributesNormal(const std::string& path) {
    FileAttributes current;
    if (Status status = GetFileAttributes(path, current); !status) return status;
    if (!current.ReadOnly()) return {};
    // The other current bits are passed along; Settable drops the ones a program cannot set.
    return SetAttributes(path, current.bits & ~FILE_ATTRIBUTE_READONLY);
}

// GetFileAttributesW and SetFileAttributesW act on a reparse point itself,
// never on what it names; a reparse point is left as it is.
Status SetEntryAttributesNormal(const std::string& path) {
    DWORD bits = 0;
    if (Status status = AttributesOf(path, bits); !status) return status;
    if ((bits & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || (bits & FILE_ATTRIBUTE_READONLY) == 0) return {};
    return SetAttributes(path, bits & ~FILE_ATTRIBUTE_READONLY);
}

Status RestoreFileAttributes(const std::string& path, const FileAttributes& attributes) {
    return SetAttributes(path, attributes.bits);
}

Status CopyFileAttributes(const FileAttributes& source, const FileRecord& file) {
    FILE_BASIC_INFO info{};  // times left at 0: unchanged
    info.FileAttributes = Settable(source.bits);
    // The bits go on the open handle, so they apply to the file as it is now, whatever name it
    // has.
    if (!::SetFileInformationByHandle(HandleOf(file.handle), FileBasicInfo, &info, sizeof info)) return Win32Failure();
    return {};
}

bool PathExists(const std::string& path) {
    FileAttributes ignored;
    // This follows links, so a link whose target is gone counts as absent here, while EntryExists
    // still finds the link itself.
    return static_cast<bool>(GetFileAttributes(path, ignored));
}

Status EntryExists(const std::string& path) {
    DWORD bits = 0;
    return AttributesOf(path, bits);
}

bool IsDirectory(const std::string& path) {
    FileAttributes attributes;
    // Any failure to read counts as "not a folder".
    if (!GetFileAttributes(path, attributes)) return false;
    return (attributes.bits & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace tarvoss
