#include "platform/CloneRange.h"

#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cerrno>

#include "platform/FileSteps.h"
#include "platform/SystemError.h"
#include "platform/posix/PosixCalls.h"

namespace tarvoss {

Status CloneFileRange(FileRecord& from, std::uint64_t fromOffset, FileRecord& to, std::uint64_t toOffset,
                      std::uint64_t length) {
    if (Status status = PassFileStep({.step = FileStep::Clone,
                                      .handle = to.handle,
                                      .offset = toOffset,
                                      .length = static_cast<std::size_t>(length),
                                      .source = from.handle,
                                      .sourceOffset = fromOffset});
        !status)
        return status;
    file_clone_range range{};
    range.src_fd = FdOf(from.handle);
    range.src_offset = fromOffset;
    range.src_length = length;
    range.dest_offset = toOffset;
    for (;;) {
        if (::ioctl(FdOf(to.handle), FICLONERANGE, &range) == 0) return {};
        if (errno != EINTR) break;
    }
    if (IsError(errno, ErrorCondition::NotSupported)) return Failed(ErrorCondition::NotSupported);
    return ErrnoFailure();
}

}  // namespace tarvoss
