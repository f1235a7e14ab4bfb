#pragma once
// Writes many MiB into a file so that a flush after it waits for little: in
// pieces, each sent on to the disk as soon as it is written.

#include "platform/FileRecord.h"

#include <cstddef>
#include <cstdint>

namespace tarvoss {

// Writes the `length` bytes of `data` at `offset` of `file` in pieces, each
// sent to the disk without waiting (see FileRecord::StartWriteback). Pieces
// end on whole pieces of the file, not of the data: a piece that ended
// inside a page would leave that page on its way to the disk while the next
// piece writes into it, and a file system that checksums what it writes
// makes such a write wait for the disk.
Status WriteInPieces(FileRecord& file, std::uint64_t offset, const std::uint8_t* data, std::size_t length);

}  // namespace tarvoss
