// Confirming a finished copy before its source may be deleted.

#include "transforms/FileTransforms.h"

#include "cipher/BlockCipher.h"
#include "layout/FileLayout.h"
#include "layout/PiecePlan.h"
#include "layout/PieceRunner.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"

#include <cstring>
#include <vector>

namespace tarvoss {

namespace {

Status OpenForReading(FileRecord& file, const std::string& path) {
    file.access = FileAccess::Read;
    file.openDisposition = Disposition::OpenExisting;
    return file.Open(path);
}

// Bytes that differ from what they must be.
Failure<SystemError> Mismatch() { return Failed(ErrorCondition::InputOutput); }

// Encrypts the plain file piece by piece and compares every piece with the
// encrypted file. Both directions are checked this way: the cipher maps
// blocks one to one, so the encrypted file decrypts to the plain one exactly
// when the plain one encrypts to it.
Status EncryptsTo(FileRecord& plain, FileRecord& encrypted, const CipherKey& key, std::int32_t n) {
    std::uint64_t plainLength = 0;
    std::uint64_t encryptedLength = 0;
    FileLayout layout;
    Status status = plain.Size(plainLength);
    if (status) status = encrypted.Size(encryptedLength);
    if (status) status = LayoutOfPlainFile(plainLength, n, layout);
    if (!status) return status;
    if (encryptedLength != layout.encryptedLength) return Mismatch();
    std::uint8_t header = 0;
    if (status = encrypted.ReadAt(0, &header, 1); !status) return status;
    if (header != layout.tail) return Mismatch();

    const PiecePlan plan(Direction::Encrypt, layout);
    const unsigned workers = PieceRunner::WorkersFor(plan.PieceCount());
    std::vector<PieceBuffer> buffers;
    buffers.reserve(2 * workers);
    // Only read into, never written from: no byte before is needed.
    for (unsigned buffer = 0; buffer < 2 * workers; ++buffer) buffers.emplace_back(plan.BufferBytes(), 0);

    const auto work = [&](unsigned worker, std::uint64_t index) -> Status {
        const Piece piece = plan.At(index);
        std::uint8_t* expected = buffers[2 * worker].Data();
        std::uint8_t* found = buffers[2 * worker + 1].Data();
        Status read = plain.ReadAt(piece.readOffset, expected, piece.readLength);
        if (read) read = encrypted.ReadAt(piece.outputOffset, found, piece.outputLength);
        if (!read) return read;
        std::memset(expected + piece.readLength, 0, piece.blockCount * layout.blockBytes - piece.readLength);
        TransformBlocks(Direction::Encrypt, kCipherDelta, key, n, expected, piece.blockCount);
        if (std::memcmp(expected, found, piece.outputLength) != 0) return Mismatch();
        return {};
    };
    PieceRunner runner;
    return runner.Run(plan.PieceCount(), workers, work);
}

}  // namespace

Status ConfirmCopy(Direction direction, const std::string& source, const std::string& destination, const CipherKey& key,
                   std::int32_t n) {
    FileRecord copy;
    FileRecord original;
    Status status = OpenForReading(copy, destination);
    if (status) status = copy.Sync();
    if (status) status = SyncDirectory(FolderOfPath(destination));
    if (status) status = OpenForReading(original, source);
    if (!status) return status;
    return direction == Direction::Encrypt ? EncryptsTo(original, copy, key, n) : EncryptsTo(copy, original, key, n);
}

}  // namespace tarvoss
