#include "journal/PiecewiseWrite.h"

#include <algorithm>

namespace tarvoss {

namespace {

// How much is written before it is sent on to the disk.
constexpr std::uint64_t kWritebackPiece = std::uint64_t{8} << 20;

}  // namespace

Status WriteInPieces(FileRecord& file, std::uint64_t offset, const std::uint8_t* data, std::size_t length) {
    const std::uint64_t end = offset + length;
    for (std::uint64_t from = offset; from < end;) {
        const std::uint64_t to = std::min(end, (from / kWritebackPiece + 1) * kWritebackPiece);
        if (Status written = file.WriteAt(from, data + (from - offset), static_cast<std::size_t>(to - from)); !written)
            return written;
        file.StartWriteback(from, to - from);
        from = to;
    }
    return {};
}

}  // namespace tarvoss
