#include "batch/FailureDetail.h"

#include "layout/FileLayout.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

namespace tarvoss {
namespace {

// Whether the layout cannot hold `source` in this direction. TooLarge alone does
// not tell: a write beyond the process's file size limit fails with it too.
bool TooLargeForLayout(Direction direction, const std::string& source) {
    std::uint64_t length = 0;
    if (!GetFileSize(source, length)) return false;
    if (direction == Direction::Decrypt) return length >= kLayoutLengthLimit;
    FileLayout layout;
    return !LayoutOfPlainFile(length, kRunBlockWords, layout);
}

}  // namespace

std::string ItemFailureDetail(const RunTexts& texts, Direction direction, const std::string& source,
                              const SystemError& failure) {
    if (IsError(failure.code, ErrorCondition::TooLarge) && TooLargeForLayout(direction, source))
        return texts.tooLargeForLayout;
    // A file that is not in the encrypted layout is the one case where the
    // design's guess at a key that never encrypted it is the right words.
    if (failure.code == kNotEncryptedFile && direction == Direction::Decrypt)
        return std::string(kDecryptionFailedDetail);
    return SystemFailureDetail(texts, failure);
}

std::string SystemFailureDetail(const RunTexts& texts, const SystemError& failure) {
    if (failure.code == 0) return std::string(kEncryptionFailedDetail);
    if (IsError(failure.code, ErrorCondition::CopiedInRun)) return texts.copiedToSameName;
    // The description ends in a line break, as system descriptions do (the
    // box shows it so; the log line drops it).
    const std::string reason = DescribeError(failure.code);
    return failure.isRead ? texts.readError + " " + reason : reason;
}

}  // namespace tarvoss
