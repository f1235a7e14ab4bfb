#include "platform/FileMark.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/FileRecord.h"
#include "platform/posix/PosixCalls.h"

namespace tarvoss {

namespace {

// In the user namespace, so that the file's owner may set and clear it.
constexpr char kMarkName[] = "user.tarvoss.unfinished";
constexpr std::size_t kLongestMark = 4096;

// A file system without user attributes answers ENOTSUP (EOPNOTSUPP).
Failure<SystemError> MarkFailure() {
    return errno == ENOTSUP || errno == EOPNOTSUPP ? Failed(ErrorCondition::NotSupported) : ErrnoFailure();
}

std::string UserName() {
    const uid_t uid = ::geteuid();
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return std::string(found->pw_name) + " (" + std::to_string(uid) + ")";
    return std::to_string(uid);
}

}  // namespace

std::string UnfinishedMarkText(const std::string& journalPath) { return MarkTextOf(journalPath, UserName()); }

SystemResult<std::optional<std::string>> ReadUnfinishedMark(const FileRecord& file) {
    std::string text(kLongestMark, '\0');
    const ssize_t got = ::fgetxattr(FdOf(file.handle), kMarkName, text.data(), text.size());
    if (got < 0) {
        if (errno == ENODATA) return std::optional<std::string>{};
        return MarkFailure();
    }
    text.resize(static_cast<std::size_t>(got));
    return std::optional<std::string>{std::move(text)};
}

Status SetUnfinishedMark(const FileRecord& file, const std::string& text) {
    if (::fsetxattr(FdOf(file.handle), kMarkName, text.data(), text.size(), 0) != 0) return MarkFailure();
    return {};
}

Status ClearUnfinishedMark(const FileRecord& file) {
    const int fd = FdOf(file.handle);
    if (::fremovexattr(fd, kMarkName) == 0 || errno == ENODATA) return {};
    if (errno != EACCES && errno != EPERM) return MarkFailure();
    // A read-only file: the owner may change its attributes once it may write it.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || ::fchmod(fd, (info.st_mode & 07777) | S_IWUSR) != 0) return ErrnoFailure();
    Status cleared;
    if (::fremovexattr(fd, kMarkName) != 0 && errno != ENODATA) cleared = MarkFailure();
    if (::fchmod(fd, info.st_mode & 07777) != 0 && cleared) cleared = ErrnoFailure();
    return cleared;
}

}  // namespace tarvoss
