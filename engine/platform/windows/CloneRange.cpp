#include "platform/CloneRange.h"

namespace tarvoss {

// Only ReFS volumes can share blocks on Windows (FSCTL_DUPLICATE_EXTENTS_TO_FILE);
// until that is written and tested, every window is written as bytes, which
// the in-place run does anyway wherever sharing is refused.
Status CloneFileRange(FileRecord&, std::uint64_t, FileRecord&, std::uint64_t, std::uint64_t) {
    return Failed(ErrorCondition::NotSupported);
}

}  // namespace tarvoss
