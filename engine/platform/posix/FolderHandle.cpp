/*
 * Holds an open folder descriptor and works on names inside it with the *at calls, so children are
 * reached relative to the folder rather than through a full path. Entries from List or Identify
 * carry a device and inode, and OpenChild and OpenFile reopen the name and fail with kEntryChanged
 * when the object they opened is not that same one. Moves leave kNoHandle behind, and the
 * destructor and move assignment close only a non-negative handle.
 */
#include "platform/FolderHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/FileSteps.h"
#include "platform/SystemError.h"
#include "platform/posix/PosixCalls.h"

namespace tarvoss {
namespace {

// Device and inode together name one file system object; the same inode number on another device
// is a different object.
bool SameObject(const struct stat& info, const DirectoryEntry& entry) {
    return static_cast<std::uint64_t>(info.st_dev) == entry.device &&
           static_cast<std::uint64_t>(info.st_ino) == entry.inode;
}

// Closes `fd` and fails with `code`.
Failure<SystemError> Refuse(int fd, int code) {
    ::close(fd);
    return SystemFailure(code);
}

}  // namespace

FolderHandle::~FolderHandle() {
    if (handle_ >= 0) ::close(FdOf(handle_));
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0) ::close(FdOf(handle_));
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

Status FolderHandle::Open(const std::string& path) {
    // An empty path opens the root folder.
    const int fd = ::open(path.empty() ? "/" : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrnoFailure();
    *this = FolderHandle(fd);
    return {};
}

Status FolderHandle::OpenChild(const DirectoryEntry& entry, FolderHandle& child) const {
    // O_NOFOLLOW: a link in the folder's place fails (ELOOP or ENOTDIR) instead
    // of leading elsewhere.
    const int fd =
        ::openat(FdOf(handle_), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrnoFailure();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Refuse(fd, errno);
    // A different device or inode means the name was replaced after the entry was listed.
    if (!SameObject(info, entry)) return Refuse(fd, kEntryChanged);
    child = FolderHandle(fd);
    return {};
}

Status FolderHandle::OpenOrMakeChild(const std::string& name, FolderHandle& child) const {
    // EEXIST from mkdirat is accepted so that an existing folder is opened; O_NOFOLLOW and
    // O_DIRECTORY make a link or non-folder fail instead. Unlike OpenChild, no identity check
    // follows.
    if (::mkdirat(FdOf(handle_), name.c_str(), 0777) != 0 && errno != EEXIST) return ErrnoFailure();
    const int fd = ::openat(FdOf(handle_), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrnoFailure();
    child = FolderHandle(fd);
    return {};
}

// The trailing slash lets a name be appended: handle 5, for example, gives /proc/self/fd/5/
// followed by the name.
std::string FolderHandle::PinnedPath() const { return "/proc/self/fd/" + std::to_string(handle_) + "/"; }

Status FolderHandle::List(std::vector<DirectoryEntry>& entries) const {
    return ListDirectoryAt(FdOf(handle_), entries);
}

Status FolderHandle::OpenFile(const DirectoryEntry& entry, FileAccess access, FileRecord& file) const {
    const bool writing = access == FileAccess::ReadWrite;
    // O_NONBLOCK: should a FIFO have taken the name, opening it does not wait.
    const int fd = ::openat(FdOf(handle_), entry.name.c_str(),
                            (writing ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrnoFailure();
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Refuse(fd, errno);
    // A file that is not regular and a file that is not the listed one both fail with
    // kEntryChanged.
    if (!S_ISREG(info.st_mode) || !SameObject(info, entry)) return Refuse(fd, kEntryChanged);
    // The read-only attribute holds for root too.
    if (writing && (info.st_mode & S_IWUSR) == 0) return Refuse(fd, EACCES);
    const int flags = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared so later reads and writes block as usual.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Refuse(fd, errno);
    // The record's earlier file is let go; the caller hands a record whose
    // file it no longer needs.
    if (file.isOpen) static_cast<void>(file.Close());
    // Only access, handle and isOpen are set; the record's dispositions and refuseLinks stay as
    // they were.
    file.access = access;
    file.handle = fd;
    file.isOpen = true;
    return {};
}

Status FolderHandle::Identify(const std::string& name, DirectoryEntry& entry) const {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW describes a link itself, and the device and inode recorded here are the
    // ones OpenChild and OpenFile later compare.
    if (::fstatat(FdOf(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoFailure();
    entry.name = name;
    entry.kind = KindOfMode(info.st_mode);
    entry.device = static_cast<std::uint64_t>(info.st_dev);
    entry.inode = static_cast<std::uint64_t>(info.st_ino);
    return {};
}

Status FolderHandle::RemoveFile(const std::string& name) const {
    // A flags value of 0 removes a name that is not a folder, while RemoveFolder's AT_REMOVEDIR
    // removes only an empty folder.
    if (::unlinkat(FdOf(handle_), name.c_str(), 0) != 0) return ErrnoFailure();
    return {};
}

Status FolderHandle::RemoveFolder(const std::string& name) const {
    if (::unlinkat(FdOf(handle_), name.c_str(), AT_REMOVEDIR) != 0) return ErrnoFailure();
    return {};
}

Status FolderHandle::Device(std::uint64_t& device) const {
    struct stat status {};
    if (::fstat(FdOf(handle_), &status) != 0) return ErrnoFailure();
    device = status.st_dev;
    return {};
}

Status FolderHandle::Rename(const std::string& from, const std::string& to) const {
    if (Status status = PassFileStep({.step = FileStep::Rename, .path = &from, .target = &to}); !status) return status;
    // Both names are relative to this folder, and rename replaces an existing target.
    if (::renameat(FdOf(handle_), from.c_str(), FdOf(handle_), to.c_str()) != 0) return ErrnoFailure();
    return {};
}

}  // namespace tarvoss
