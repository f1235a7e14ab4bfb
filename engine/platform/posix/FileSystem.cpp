/*
 * Path-based file system helpers over POSIX calls, each turning a failing call into a Status that
 * stores errno as the thread's last error. Deleting, renaming and syncing a folder first ask
 * PassFileStep and return its Status when refused, while making and removing folders, changing
 * folder and the path queries do not.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/FileSteps.h"
#include "platform/SystemError.h"
#include "platform/posix/PosixCalls.h"

namespace tarvoss {

Status DeleteFile(const std::string& path) {
    if (Status status = PassFileStep({.step = FileStep::Remove, .path = &path}); !status) return status;
    if (::unlink(path.c_str()) != 0) return ErrnoFailure();
    return {};
}

Status RenameFile(const std::string& from, const std::string& to) {
    if (Status status = PassFileStep({.step = FileStep::Rename, .path = &from, .target = &to}); !status) return status;
    if (::rename(from.c_str(), to.c_str()) != 0) return ErrnoFailure();
    return {};
}

Status CreateDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) return ErrnoFailure();
    return {};
}

Status RemoveDirectory(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) return ErrnoFailure();
    return {};
}

bool PathIsTaken(const std::string& path) {
    struct stat info {};
    // lstat is used so that a dangling link still counts as taken.
    return ::lstat(path.c_str(), &info) == 0;
}

// An empty path means the current folder, and errno is saved before close so that a failing fsync
// reports its own code.
Status SyncDirectory(const std::string& path) {
    if (Status status = PassFileStep({.step = FileStep::SyncFolder, .path = &path}); !status) return status;
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrnoFailure();
    const bool synced = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!synced) return SystemFailure(code);
    return {};
}

Status GetFileIdentity(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return ErrnoFailure();
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    return {};
}

Status GetFileSize(const std::string& path, std::uint64_t& length) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return ErrnoFailure();
    length = static_cast<std::uint64_t>(info.st_size);
    return {};
}

bool IsSameFile(const std::string& a, const std::string& b) {
    FileIdentity first, second;
    // The paths match when device and inode are equal; any stat failure, such as a missing path,
    // gives false.
    return GetFileIdentity(a, first) && GetFileIdentity(b, second) && first == second;
}

Status SetCurrentDirectory(const std::string& path) {
    if (::chdir(path.c_str()) != 0) return ErrnoFailure();
    return {};
}

// realpath resolves links and dot parts. When it fails, for example for a path that does not
// exist, an absolute path comes back as typed and a relative one is joined to the current folder;
// if getcwd fails too, the path comes back unchanged.
std::string ResolvedPath(const std::string& path) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        std::string absolute(resolved);
        std::free(resolved);
        return absolute;
    }
    if (!path.empty() && path[0] == '/') return path;
    char here[PATH_MAX];
    return ::getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" + path : path;
}

std::string GetCurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    // On failure the result is an empty string, with errno recorded as the last error.
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        ErrnoFailure();
        return {};
    }
    return buffer.data();
}

std::string FullPathOf(const std::string& typed) {
    // Empty paths and paths with a root, as PathRootLength reports, stay as typed; nothing is
    // resolved.
    if (typed.empty() || PathRootLength(typed) != 0) return typed;
    return GetCurrentDirectory() + "/" + typed;
}

std::string ProgramPath() {
    std::vector<char> buffer(PATH_MAX + 1);
    // /proc/self/exe links to the running program. readlink writes no terminator, so the string is
    // built from the returned length, which is at most PATH_MAX bytes.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (length <= 0) {
        ErrnoFailure();
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string ProgramFolder() { return FolderOfPath(ProgramPath()); }

}  // namespace tarvoss
