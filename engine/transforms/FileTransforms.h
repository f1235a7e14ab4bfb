#pragma once
// The four file transforms: encrypting and decrypting a file where it lies, or
// into a copy.
//
// Encrypted layout, with B = 4n bytes per block (16 for n = 4) and a plain
// file of L bytes: one header byte holding L mod B, then the plain bytes in
// blocks of B, each encrypted on its own, the last one filled up with zero
// bytes. The encrypted file is 1 + B * ceil(L / B) bytes long.
//
// Every transform succeeds only when it is completely done. Its failure
// carries the system's error:
//   kNotEncryptedFile  decrypting a file that does not have the layout, or
//                      whose last block does not decrypt to zero padding
//                      under this key (wrong key or damaged file);
//   TooLarge           the file, or what it would become, reaches 4 GiB;
//   kSameFileError     a copy whose destination is its source;
//   Canceled           the copy was abandoned (see `abandon` below);
//   otherwise the error of the system call that failed.
// A refused file is left as it was; a failed copy leaves no destination file
// behind and keeps an older destination as it was.
//
// Nothing is shown here: the caller reports a failure in its own words.

#include "cipher/CipherKey.h"
#include "copies/PendingCopies.h"
#include "layout/Direction.h"
#include "layout/FileLayout.h"
#include "layout/FileProgress.h"
#include "platform/ErrorCondition.h"
#include "platform/SystemError.h"
#include "transforms/InPlaceOutcome.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace tarvoss {

class FileRecord;

inline const int kSameFileError = ErrorCode(ErrorCondition::InvalidArgument);

// In place: the file's permission bits are saved, owner-write is added for the
// run and the saved bits are put back. Encryption reserves the grown length on
// disk before the first byte changes, so a full disk refuses the file as it was.
// Their failure carries what became of the file and its journal (InPlaceOutcome.h).
InPlaceResult EncryptFileInPlace(FileProgress& progress, const std::string& path, const CipherKey& key, std::int32_t n);
InPlaceResult DecryptFileInPlace(FileProgress& progress, const std::string& path, const CipherKey& key, std::int32_t n);

// Into a copy: the source is only read. The copy is written without a name,
// or under a temporary name in the destination's folder, gets the source's
// permission bits, and takes the name `destination` only once it is complete
// and flushed to the disk. With `deferred`, a new copy (not one that replaces
// a file) is handed to its group when it is complete, and is flushed and
// named there.
//
// `abandon`, when given, is set from another thread (the command line's second
// Ctrl+C) to abandon the copy in progress at once: the copy then fails,
// removes its partial destination, and fails with Canceled. A copy clears it when
// it starts, so a request meant for an earlier copy abandons nothing. (In-place
// transforms take no such request: a half-transformed file would be lost.)
//
// `replaceReadOnly`: an existing read-only destination is replaced like any
// other file; its bits stay as they are until the finished copy takes its name.
// `heldDestination`: the existing destination as the caller holds it open
// (and locked) since its check; it is closed just before the copy replaces it.
Status EncryptFileToCopy(FileProgress& progress, const std::string& source, const std::string& destination,
                         const CipherKey& key, std::int32_t n, std::atomic<bool>* abandon = nullptr);
Status DecryptFileToCopy(FileProgress& progress, const std::string& source, const std::string& destination,
                         const CipherKey& key, std::int32_t n, std::atomic<bool>* abandon = nullptr);
Status TransformFileToCopy(Direction direction, FileProgress& progress, const std::string& source,
                           const std::string& destination, const CipherKey& key, std::int32_t n,
                           const DeferredName* deferred, std::atomic<bool>* abandon = nullptr,
                           bool replaceReadOnly = false, FileRecord* heldDestination = nullptr);

// Before a source is deleted: makes the finished copy durable (fsync of the file and of its folder) and
// reads it back to check that it transforms back to the source's bytes (an encrypted copy decrypts to the
// source; a decrypted copy encrypts to the source). Fails when any of it fails; a copy whose bytes do not
// match fails with InputOutput.
Status ConfirmCopy(Direction direction, const std::string& source, const std::string& destination, const CipherKey& key,
                   std::int32_t n);

}  // namespace tarvoss
