#include "journal/WindowWriter.h"

#include "journal/PiecewiseWrite.h"
#include "platform/CloneRange.h"

namespace tarvoss {

Status WindowWriter::Write(const Window& window, const std::uint8_t* result) {
    const std::uint64_t begin = window.outputOffset;
    const std::uint64_t end = begin + window.outputLength;
    // The whole pages of the result.
    const std::uint64_t first = (begin + kCloneUnit - 1) / kCloneUnit * kCloneUnit;
    const std::uint64_t last = end / kCloneUnit * kCloneUnit;
    const auto writeBytes = [&](std::uint64_t from, std::uint64_t to) -> Status {
        if (from >= to) return {};
        return WriteInPieces(file_, from, result + (from - begin), static_cast<std::size_t>(to - from));
    };
    Status written;
    if (!mayShare_ || last <= first) {
        written = writeBytes(begin, end);
    } else {
        written = writeBytes(begin, first);
        // Sharing gives back the file's cached pages of the range it replaces,
        // and does so holding the journal too, so that the next record's
        // writes wait for it; given back beforehand, they cost the journal
        // nothing. The window's bytes were read before it was recorded.
        file_.DropCached(first, last - first);
        if (written && !journal_.ShareInto(file_, window, first, last - first)) {
            // Whatever the reason, the bytes are written instead, now and from
            // here on; a range shared in part is simply written over.
            mayShare_ = false;
            written = writeBytes(first, last);
        }
        if (written) written = writeBytes(last, end);
    }
    if (written) written = file_.DataSync();
    return written;
}

}  // namespace tarvoss
