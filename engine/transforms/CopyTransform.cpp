// Encrypting and decrypting a file into a copy; the source is only read.

#include "transforms/FileTransforms.h"

#include "cipher/BlockCipher.h"
#include "copies/CopyDestination.h"
#include "layout/FileLayout.h"
#include "layout/PieceTransform.h"
#include "platform/FileAttributes.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"

namespace tarvoss {

namespace {

// The destination may be replaced: it is missing, or it is another file than
// the source that could be opened for writing (not a folder, and not
// read-only unless `readOnlyToo`). Nothing of it changes here: a read-only
// destination keeps its bits until the finished copy takes its name.
Status DestinationReplaceable(const std::string& source, const std::string& destination, bool readOnlyToo,
                              bool& exists) {
    FileIdentity existing;
    const Status found = GetFileIdentity(destination, existing);
    exists = static_cast<bool>(found);
    if (!exists)
        return FailedWith(found, ErrorCondition::NotFound) ? Status{} : found;  // a dangling link counts as missing
    if (IsSameFile(source, destination)) return SystemFailure(kSameFileError);
    FileRecord file;
    file.access = readOnlyToo ? FileAccess::Read : FileAccess::ReadWrite;
    file.openDisposition = Disposition::OpenExisting;
    // A link in the destination's place is replaced only where what it leads
    // to could be written: nothing through a link is ever made writable.
    file.refuseLinks = readOnlyToo;
    Status writable = file.Open(destination);
    if (readOnlyToo && FailedWith(writable, ErrorCondition::NotAFile)) {
        file.access = FileAccess::ReadWrite;
        file.refuseLinks = false;
        writable = file.Open(destination);
    }
    if (writable) writable = file.Close();
    return writable;
}

Status TransformToCopy(Direction direction, FileProgress& progress, const std::string& source,
                       const std::string& destination, const CipherKey& key, std::int32_t n,
                       const DeferredName* deferred, const std::atomic<bool>* abandon, bool replaceReadOnly,
                       FileRecord* heldDestination) {
    FileRecord input;
    input.access = FileAccess::Read;
    input.openDisposition = Disposition::OpenExisting;
    std::uint64_t length = 0;
    Status status = input.Open(source);
    if (status) status = input.Size(length);
    if (!status) return status;
    // Every refusal happens here, before anything is created.
    FileLayout layout;
    status = direction == Direction::Encrypt ? LayoutOfPlainFile(length, n, layout)
                                             : LayoutOfEncryptedFile(input, length, kCipherDelta, key, n, layout);
    FileAttributes attributes;
    bool destinationExists = false;
    if (status) status = GetFileAttributes(source, attributes);
    if (status) status = DestinationReplaceable(source, destination, replaceReadOnly, destinationExists);
    if (!status) return status;

    // Reserving the copy's whole length on disk at once (its length grows
    // with the writes as before) fails a copy the disk has no room for before
    // it is written, and spares the file system finding room
    // for every block as it comes (about a third of the kernel's cost of
    // writing the copy).
    const std::uint64_t copyLength = direction == Direction::Encrypt ? layout.encryptedLength : layout.plainLength;
    CopyDestination output(destination);
    if (heldDestination != nullptr) output.LetGoWhenReplacing(*heldDestination);
    status = output.Create(destinationExists, copyLength);
    if (status) status = TransformPieces(direction, layout, input, output.File(), progress, key, n, abandon);
    if (status) status = CopyFileAttributes(attributes, output.File());
    if (status) status = input.Close();
    if (status) status = output.Commit(deferred);
    return status;
}

}  // namespace

Status TransformFileToCopy(Direction direction, FileProgress& progress, const std::string& source,
                           const std::string& destination, const CipherKey& key, std::int32_t n,
                           const DeferredName* deferred, std::atomic<bool>* abandon, bool replaceReadOnly,
                           FileRecord* heldDestination) {
    if (abandon != nullptr) abandon->store(false);
    const Status copied = TransformToCopy(direction, progress, source, destination, key, n, deferred, abandon,
                                          replaceReadOnly, heldDestination);
    if (!copied) return copied;
    progress.store(100);
    return {};
}

Status EncryptFileToCopy(FileProgress& progress, const std::string& source, const std::string& destination,
                         const CipherKey& key, std::int32_t n, std::atomic<bool>* abandon) {
    return TransformFileToCopy(Direction::Encrypt, progress, source, destination, key, n, nullptr, abandon);
}

Status DecryptFileToCopy(FileProgress& progress, const std::string& source, const std::string& destination,
                         const CipherKey& key, std::int32_t n, std::atomic<bool>* abandon) {
    return TransformFileToCopy(Direction::Decrypt, progress, source, destination, key, n, nullptr, abandon);
}

}  // namespace tarvoss
