/*
 * Carries out the engine's path operations on Windows: inspecting, identifying, deleting,
 * renaming, creating and removing folders, and finding the current and program paths. Paths go to
 * the system form through SystemPathOf and come back through EnginePathOfSystem. Deleting and
 * renaming ask PassFileStep first and return its status untouched when it refuses; creating and
 * removing folders do not pass the seam. Each inspection handle asks only for FILE_READ_ATTRIBUTES
 * with full sharing. Each is closed before returning, and the system error is saved before the
 * close.
 */
#include "platform/FileSystem.h"

#include <vector>

#include "platform/FileSteps.h"
#include "platform/windows/WindowsCalls.h"

namespace tarvoss {
namespace {

// Opens `path` to look at it, following a reparse point when asked.
HANDLE OpenToLook(const std::wstring& path, bool followLink) {
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (!followLink) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    // Reading attributes only, with all sharing, so other programs' handles to the same file are
    // not blocked.
    return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, flags, nullptr);
}

// The path a handle reaches, as the system gives it ("\\?\C:\...").
bool FinalPathOf(HANDLE handle, std::wstring& path) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // When the buffer is too small, the call returns the size it needs including the
        // terminator. For a 300-character path, the first call gets 260 slots and returns 301; the
        // buffer grows to 302, and the next call returns 300, which is smaller than the buffer and
        // means success.
        const DWORD length = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return false;
        if (length < buffer.size()) {
            path.assign(buffer.data(), length);
            return true;
        }
        buffer.resize(length + 1);
    }
}

}  // namespace

// Never follows a reparse point, so ListFolder identifies each entry itself rather than its
// target.
HANDLE OpenForLooking(const std::wstring& path) { return OpenToLook(path, false); }

bool IdentityOfHandle(HANDLE handle, ObjectIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return false;
    identity.volume = info.dwVolumeSerialNumber;
    // The high and low halves are joined into one 64-bit index; together with the volume serial it
    // forms FileIdentity.
    identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.attributes = info.dwFileAttributes;
    return true;
}

Status CurrentPathOf(HANDLE handle, std::string& path) {
    std::wstring wide;
    if (!FinalPathOf(handle, wide)) return Win32Failure();
    path = EnginePathOfSystem(wide);
    return {};
}

// A read-only file refuses deletion with ERROR_ACCESS_DENIED. Only in that case is the attribute
// cleared and the delete tried once more. Any other first failure is returned as it is.
Status DeleteEntry(const std::wstring& path) {
    if (::DeleteFileW(path.c_str())) return {};
    const DWORD code = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (code != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        !::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
        return SystemFailure(static_cast<int>(code));
    if (::DeleteFileW(path.c_str())) return {};
    // Still not removable: it keeps its attribute.
    const DWORD again = ::GetLastError();
    ::SetFileAttributesW(path.c_str(), attributes);
    return SystemFailure(static_cast<int>(again));
}

Status DeleteFile(const std::string& path) {
    if (Status status = PassFileStep({.step = FileStep::Remove, .path = &path}); !status) return status;
    return DeleteEntry(SystemPathOf(path));
}

// Replaces the target in one step, and returns only when the new name is
// on the disk.
Status RenameFile(const std::string& from, const std::string& to) {
    if (Status status = PassFileStep({.step = FileStep::Rename, .path = &from, .target = &to}); !status) return status;
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of copying.
    if (!::MoveFileExW(SystemPathOf(from).c_str(), SystemPathOf(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Win32Failure();
    return {};
}

Status CreateDirectory(const std::string& path) {
    if (!::CreateDirectoryW(SystemPathOf(path).c_str(), nullptr)) return Win32Failure();
    return {};
}

Status RemoveDirectory(const std::string& path) {
    if (!::RemoveDirectoryW(SystemPathOf(path).c_str())) return Win32Failure();
    return {};
}

// Does not follow links, and any failure, not only a missing name, counts as not taken.
bool PathIsTaken(const std::string& path) {
    return ::GetFileAttributesW(SystemPathOf(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder's entries cannot be flushed on their own on Windows: NTFS logs
// every change of names, and each rename here is written through
// (MOVEFILE_WRITE_THROUGH). The step still passes the seam, so that tests
// see the order of a run's steps as on Linux.
Status SyncDirectory(const std::string& path) { return PassFileStep({.step = FileStep::SyncFolder, .path = &path}); }

Status GetFileIdentity(const std::string& path, FileIdentity& identity) {
    // Follows links, so this is the identity of the target, and a dangling link fails.
    const HANDLE opened = OpenToLook(SystemPathOf(path), true);
    if (opened == INVALID_HANDLE_VALUE) return Win32Failure();
    ObjectIdentity object;
    const bool known = IdentityOfHandle(opened, object);
    const DWORD code = ::GetLastError();
    ::CloseHandle(opened);
    if (!known) return SystemFailure(static_cast<int>(code));
    identity = {object.volume, object.index};
    return {};
}

Status GetFileSize(const std::string& path, std::uint64_t& length) {
    const HANDLE opened = OpenToLook(SystemPathOf(path), true);
    if (opened == INVALID_HANDLE_VALUE) return Win32Failure();
    LARGE_INTEGER size{};
    const bool known = ::GetFileSizeEx(opened, &size);
    const DWORD code = ::GetLastError();
    ::CloseHandle(opened);
    if (!known) return SystemFailure(static_cast<int>(code));
    length = static_cast<std::uint64_t>(size.QuadPart);
    return {};
}

bool IsSameFile(const std::string& a, const std::string& b) {
    FileIdentity first, second;
    // Short-circuits: if either path cannot be identified, the result is false, so two missing
    // paths are never the same file.
    return GetFileIdentity(a, first) && GetFileIdentity(b, second) && first == second;
}

Status SetCurrentDirectory(const std::string& path) {
    // The current folder takes no "\\?\" path: the plain full path.
    const std::string full = EnginePathOfSystem(SystemPathOf(path));
    std::wstring wide = WideOf(full);
    // EnginePathOfSystem writes "/" separators, and SetCurrentDirectoryW is given them back as
    // "\".
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    if (!::SetCurrentDirectoryW(wide.c_str())) return Win32Failure();
    return {};
}

std::string ResolvedPath(const std::string& path) {
    const HANDLE opened = OpenToLook(SystemPathOf(path), true);
    if (opened != INVALID_HANDLE_VALUE) {
        std::string resolved;
        const bool known = static_cast<bool>(CurrentPathOf(opened, resolved));
        ::CloseHandle(opened);
        if (known) return resolved;
    }
    // Where the path cannot be opened, it is converted without resolving, so a missing path still
    // gives a path.
    return EnginePathOfSystem(SystemPathOf(path));
}

std::string GetCurrentDirectory() {
    // With no buffer the call returns the size needed, including the terminator; one more slot is
    // added.
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    // A length as large as the buffer means the folder changed between the two calls and grew; the
    // result is then empty.
    if (length == 0 || length >= buffer.size()) return {};
    std::string path = EnginePathOfSystem(std::wstring_view(buffer.data(), length));
    // "C:/" is the root; any other folder comes without its final "/".
    if (path.size() > 3 && path.back() == '/') path.pop_back();
    return path;
}

std::string ProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // A path that does not fit is cut short and fills the buffer, so a length equal to the
        // size means it may be cut; the buffer doubles, 260 to 520, and the call is repeated.
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return EnginePathOfSystem(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

// Empty when ProgramPath failed.
std::string ProgramFolder() { return FolderOfPath(ProgramPath()); }

}  // namespace tarvoss
