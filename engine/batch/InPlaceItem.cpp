/*
 * Transforms one run file where it lies, refusing any file whose device and inode this run already
 * recorded, and turns a failed transform into the system's error plus a detail line the user
 * reads.
 */
#include "batch/InPlaceItem.h"

#include "batch/RunState.h"
#include "layout/FileLayout.h"
#include "platform/FileSystem.h"

namespace tarvoss {

Status TransformItemInPlace(BatchRun& run, Direction direction, const std::string& path, std::string& detail) {
    FileIdentity identity;
    // A file whose identity cannot be read is not recorded, so it goes on to the transform without
    // the once-per-run check.
    if (GetFileIdentity(path, identity) && !run.inPlaceFiles.insert({identity.device, identity.inode}).second) {
        detail = run.texts.reachedAgain;
        return Failed(ErrorCondition::AlreadyDone);
    }
    const auto transform = direction == Direction::Encrypt ? EncryptFileInPlace : DecryptFileInPlace;
    const InPlaceResult done = transform(run.state.filePercent, path, run.key, kRunBlockWords);
    if (done) return {};
    detail = InPlaceFailureText(done.Error(), run.texts);
    return Failure<SystemError>{done.Error().error};
}

}  // namespace tarvoss
