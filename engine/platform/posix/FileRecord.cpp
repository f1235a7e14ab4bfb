/*
 * Wraps one POSIX descriptor as a record that opens, reads, writes, sizes, syncs and locks a
 * regular file, and reports failure as a Status that stores errno as the thread's last error.
 * Opening checks the path with stat or lstat, opens it non-blocking and without O_TRUNC, checks
 * the descriptor with fstat, and only then restores blocking mode and truncates. The handle and
 * isOpen fields change together: opening sets both, while Close and moves clear both. Opening,
 * linking, closing, positioned reads and writes, truncation, allocation and syncs first ask
 * PassFileStep whether the step may happen.
 */
#include "platform/FileRecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/FileSteps.h"
#include "platform/FolderHandle.h"
#include "platform/SystemError.h"
#include "platform/posix/PosixCalls.h"

namespace tarvoss {

namespace {

// Why a path that exists cannot be opened as a file.
// Asks the file layer's seam whether a step may happen; errno is set when not.
bool Pass(const FileStepEvent& event) {
    const Status passed = PassFileStep(event);
    if (!passed) errno = passed.Error().code;
    return static_cast<bool>(passed);
}

// Gives the errno OpenWith reports for a path that is not a regular file: EISDIR for a folder and
// EINVAL for every other kind.
int RefusalFor(mode_t mode) {
    if (S_ISDIR(mode)) return EISDIR;
    return EINVAL;  // FIFO, device, socket: not a file to transform
}

}  // namespace

// Closes only while isOpen, so a moved-from or closed record closes nothing.
FileRecord::~FileRecord() {
    if (isOpen) ::close(FdOf(handle));
}

// Delegates to move assignment, which reads isOpen before taking over the other record's state.
FileRecord::FileRecord(FileRecord&& other) noexcept { *this = std::move(other); }

// Closes any file this record holds, copies the open settings, and takes over the other record's
// handle and open flag, leaving it with kNoHandle and false.
FileRecord& FileRecord::operator=(FileRecord&& other) noexcept {
    if (this == &other) return *this;
    if (isOpen) ::close(FdOf(handle));
    access = other.access;
    createDisposition = other.createDisposition;
    openDisposition = other.openDisposition;
    refuseLinks = other.refuseLinks;
    handle = std::exchange(other.handle, kNoHandle);
    isOpen = std::exchange(other.isOpen, false);
    return *this;
}

// Open uses openDisposition and Create uses createDisposition; both go through the same checks in
// OpenWith.
Status FileRecord::Open(const std::string& path) { return OpenWith(path, openDisposition); }

Status FileRecord::Create(const std::string& path) { return OpenWith(path, createDisposition); }

Status FileRecord::OpenWith(const std::string& path, Disposition disposition) {
    // A second open fails with EBUSY instead of replacing the descriptor already held.
    if (isOpen) {
        errno = EBUSY;
        return Fail();
    }
    if (!Pass({.step = FileStep::Open, .path = &path})) return Fail();
    const bool writing = access == FileAccess::ReadWrite;

    // Look before opening: a FIFO must never be opened for reading (it would
    // wait for a writer), and a read-only file must not be written even by
    // root, who would pass the permission check of open(2).
    struct stat before {};
    // With refuseLinks, lstat sees a link itself, so the link is refused below with ELOOP;
    // otherwise stat follows the link and judges its target.
    const int looked = refuseLinks ? ::lstat(path.c_str(), &before) : ::stat(path.c_str(), &before);
    if (looked == 0) {
        if (S_ISLNK(before.st_mode)) {
            errno = ELOOP;
            return Fail();
        }
        if (!S_ISREG(before.st_mode)) {
            errno = RefusalFor(before.st_mode);
            return Fail();
        }
        if (writing && (before.st_mode & S_IWUSR) == 0) {
            errno = EACCES;
            return Fail();
        }
    } else if (errno != ENOENT || disposition == Disposition::OpenExisting) {
        // A missing path is acceptable only for dispositions that may create it; any other stat
        // error, or ENOENT with OpenExisting, fails with stat's errno.
        return Fail();
    }

    // O_NONBLOCK keeps a FIFO that appeared after the look from blocking the open; O_NOCTTY keeps
    // a terminal from becoming the controlling terminal.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (writing ? O_RDWR : O_RDONLY);
    // CreateAlways creates and empties the file, OpenAlways creates it if missing, CreateNew fails
    // with EEXIST if the name exists, and OpenExisting adds no flags.
    if (disposition == Disposition::CreateAlways) flags |= O_CREAT | O_TRUNC;
    if (disposition == Disposition::OpenAlways) flags |= O_CREAT;
    if (disposition == Disposition::CreateNew) flags |= O_CREAT | O_EXCL;
    // O_NOFOLLOW makes open fail with ELOOP if the last component became a link after the lstat.
    if (refuseLinks) flags |= O_NOFOLLOW;

    // O_TRUNC must not reach a file that was swapped for something else
    // between the look and the open: open without it, check, then truncate.
    const bool truncate = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    // The umask filters mode 0666; with umask 022, for example, a new file gets 0644.
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return Fail();

    // Check again what was opened: the path may have changed since the look.
    struct stat opened {};
    // The refusal is kept apart from errno, because the close below may overwrite errno.
    int refusal = 0;
    if (::fstat(fd, &opened) != 0) {
        refusal = errno;
    } else if (!S_ISREG(opened.st_mode)) {
        refusal = RefusalFor(opened.st_mode);
    } else if (writing && (opened.st_mode & S_IWUSR) == 0 && (flags & O_CREAT) == 0) {
        // With O_CREAT the write bit is not checked again, so a file just created under a umask
        // that removes S_IWUSR stays open for writing.
        refusal = EACCES;
    }
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return Fail();
    }
    // Back to blocking reads and writes for the regular file.
    const int fileFlags = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK is cleared before truncation, and the errno of whichever call failed is saved
    // before close can change it.
    if (fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0 || (truncate && ::ftruncate(fd, 0) != 0)) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return Fail();
    }
    // The record is marked open only after every check has passed.
    handle = fd;
    isOpen = true;
    return {};
}

// O_TMPFILE makes an unnamed regular file in the folder, or in the current folder when the name is
// empty. It disappears on close unless LinkAs or LinkAt gives it a name, and it is opened
// read-write whatever access says.
Status FileRecord::CreateUnnamed(const std::string& folder) {
    if (isOpen) {
        errno = EBUSY;
        return Fail();
    }
    if (!Pass({.step = FileStep::Open, .path = &folder})) return Fail();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) return Fail();
    handle = fd;
    isOpen = true;
    return {};
}

Status FileRecord::LinkAs(const std::string& path) { return LinkInto(AT_FDCWD, path); }

Status FileRecord::LinkAt(const FolderHandle& folder, const std::string& name) {
    return LinkInto(FdOf(folder.Native()), name);
}

// The step is passed as a Rename of the open handle to the name. AT_SYMLINK_FOLLOW makes linkat
// follow the /proc link to the open file itself, and a name that already exists fails with EEXIST.
Status FileRecord::LinkInto(int folder, const std::string& name) {
    if (!Pass({.step = FileStep::Rename, .handle = handle, .target = &name})) return Fail();
    // Through /proc, which needs no privilege, unlike linkat's AT_EMPTY_PATH.
    if (::linkat(AT_FDCWD, PinnedPath().c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return Fail();
    return {};
}

// Descriptor 7, for example, gives /proc/self/fd/7, which names the open file for as long as it
// stays open.
std::string FileRecord::PinnedPath() const { return "/proc/self/fd/" + std::to_string(FdOf(handle)); }

// The record is cleared before anything can fail, so it counts as closed even when an error is
// returned.
Status FileRecord::Close() {
    if (!isOpen) {
        errno = EBADF;
        return Fail();
    }
    const int fd = FdOf(handle);
    handle = kNoHandle;
    isOpen = false;
    const bool passed = Pass({.step = FileStep::Close, .handle = fd});
    // Pass's errno is saved because close may overwrite it; when close fails, its error is
    // reported instead of the refused step.
    const int code = errno;
    // The descriptor is gone after close(2) whatever it returns, EINTR included.
    if (::close(fd) != 0) return Fail();
    if (!passed) {
        errno = code;
        return Fail();
    }
    return {};
}

// Loops until count bytes have been read, retrying on EINTR and carrying on after short reads.
// Reaching end of file first fails with ENODATA as a read failure: asking for 100 bytes at offset
// 4000 of a 4050-byte file reads 50 bytes, then gets 0.
Status FileRecord::ReadAt(std::uint64_t offset, void* data, std::size_t count) {
    if (!Pass({.step = FileStep::Read, .handle = handle, .offset = offset, .length = count})) return FailRead();
    auto* bytes = static_cast<unsigned char*>(data);
    while (count > 0) {
        const ssize_t got = ::pread(FdOf(handle), bytes, count, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            return FailRead();
        }
        if (got == 0) {
            errno = ENODATA;
            return FailRead();
        }
        bytes += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return {};
}

// Loops over short writes until all count bytes are written at offset; EINTR is retried and any
// other error fails with errno.
Status FileRecord::WriteAt(std::uint64_t offset, const void* data, std::size_t count) {
    if (!Pass({.step = FileStep::Write, .handle = handle, .offset = offset, .data = data, .length = count}))
        return Fail();
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (count > 0) {
        const ssize_t put = ::pwrite(FdOf(handle), bytes, count, static_cast<off_t>(offset));
        if (put < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        bytes += put;
        offset += static_cast<std::uint64_t>(put);
        count -= static_cast<std::size_t>(put);
    }
    return {};
}

// Reads from the current position until count bytes arrive or the file ends; a successful call
// with got below count means end of file.
Status FileRecord::Read(void* data, std::size_t count, std::size_t& got) {
    auto* bytes = static_cast<unsigned char*>(data);
    got = 0;
    while (got < count) {
        const ssize_t n = ::read(FdOf(handle), bytes + got, count - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FailRead();
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return {};
}

// Writes at the current position and advances it, looping over short writes.
Status FileRecord::Write(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (count > 0) {
        const ssize_t put = ::write(FdOf(handle), bytes, count);
        if (put < 0) {
            if (errno == EINTR) continue;
            return Fail();
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
    return {};
}

// Moves the position used by Read and Write to the end, so later Writes append.
Status FileRecord::SeekToEnd() {
    if (::lseek(FdOf(handle), 0, SEEK_END) < 0) return Fail();
    return {};
}

Status FileRecord::Size(std::uint64_t& length) {
    struct stat info {};
    if (::fstat(FdOf(handle), &info) != 0) return Fail();
    length = static_cast<std::uint64_t>(info.st_size);
    return {};
}

Status FileRecord::Identity(FileIdentity& identity) {
    struct stat info {};
    if (::fstat(FdOf(handle), &info) != 0) return Fail();
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return {};
}

Status FileRecord::Attributes(FileAttributes& attributes) {
    struct stat info {};
    if (::fstat(FdOf(handle), &info) != 0) return Fail();
    // The mask 07777 keeps the permission, set-user, set-group and sticky bits and drops the file
    // type bits.
    attributes.bits = info.st_mode & 07777;
    return {};
}

Status FileRecord::Truncate(std::uint64_t length) {
    if (!Pass({.step = FileStep::Truncate, .handle = handle, .offset = length})) return Fail();
    if (::ftruncate(FdOf(handle), static_cast<off_t>(length)) != 0) return Fail();
    return {};
}

Status FileRecord::Allocate(std::uint64_t length) {
    // A length of zero succeeds without asking Pass; otherwise blocks are reserved from offset 0,
    // and the file grows to at least length bytes.
    if (length == 0) return {};
    if (!Pass({.step = FileStep::Allocate, .handle = handle, .offset = length})) return Fail();
    // posix_fallocate returns the error instead of setting errno.
    const int code = ::posix_fallocate(FdOf(handle), 0, static_cast<off_t>(length));
    if (code != 0) {
        errno = code;
        return Fail();
    }
    return {};
}

Status FileRecord::AllocateIfCheap(std::uint64_t length) {
    if (length == 0) return {};
    // fallocate(2) itself, not posix_fallocate, which writes to every block
    // where the file system has no way to reserve them. The length stays, so
    // a file cut short by a crash shows how far it was written.
    if (::fallocate(FdOf(handle), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0) return {};
    // When the file system or kernel cannot reserve blocks, the call succeeds with nothing
    // reserved.
    if (errno == EOPNOTSUPP || errno == ENOSYS) return {};
    return Fail();
}

// fsync flushes both data and metadata, while DataSync uses fdatasync under the same Sync step and
// skips metadata that is not needed to read the data back.
Status FileRecord::Sync() {
    if (!Pass({.step = FileStep::Sync, .handle = handle})) return Fail();
    if (::fsync(FdOf(handle)) != 0) return Fail();
    return {};
}

Status FileRecord::DataSync() {
    if (!Pass({.step = FileStep::Sync, .handle = handle})) return Fail();
    if (::fdatasync(FdOf(handle)) != 0) return Fail();
    return {};
}

// Flushes the whole file system that holds this file.
Status FileRecord::SyncFileSystem() {
    if (!Pass({.step = FileStep::SyncFileSystem, .handle = handle})) return Fail();
    if (::syncfs(FdOf(handle)) != 0) return Fail();
    return {};
}

// Only starts writeback of the range without waiting, and its result is not checked; a length of 0
// reaches to the end of the file.
void FileRecord::StartWriteback(std::uint64_t offset, std::uint64_t length) {
    ::sync_file_range(FdOf(handle), static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
}

// Advises the kernel to drop cached pages of the range; the result is not checked.
void FileRecord::DropCached(std::uint64_t offset, std::uint64_t length) {
    ::posix_fadvise(FdOf(handle), static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_DONTNEED);
}

Status FileRecord::Birth(FileBirth& birth) {
    struct statx info {};
    // An empty path with AT_EMPTY_PATH makes statx describe the descriptor itself.
    if (::statx(FdOf(handle), "", AT_EMPTY_PATH, STATX_BTIME, &info) != 0) return Fail();
    birth = {};
    // When the file system reports no birth time, birth stays empty and the call still succeeds.
    if ((info.stx_mask & STATX_BTIME) == 0) return {};
    birth = {true, static_cast<std::int64_t>(info.stx_btime.tv_sec), info.stx_btime.tv_nsec};
    return {};
}

Status FileRecord::IsPrivate(bool& isPrivate) {
    struct stat info {};
    if (::fstat(FdOf(handle), &info) != 0) return Fail();
    // True only for a regular file owned by the effective user with exactly one link, so no other
    // name reaches it.
    isPrivate = S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
    return {};
}

// LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
Status FileRecord::TryLockExclusive() {
    if (::flock(FdOf(handle), LOCK_EX | LOCK_NB) != 0) return Fail();
    return {};
}

Status FileRecord::TryLockShared() {
    if (::flock(FdOf(handle), LOCK_SH | LOCK_NB) != 0) return Fail();
    return {};
}

// Fail records errno as the last error, and FailRead also marks it as coming from a read.
Failure<SystemError> FileRecord::Fail() { return ErrnoFailure(); }

Failure<SystemError> FileRecord::FailRead() { return ReadFailure(errno); }

}  // namespace tarvoss
