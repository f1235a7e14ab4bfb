#include "batch/CopyItemGate.h"

#include "gate/FileGate.h"
#include "transforms/InPlaceOutcome.h"

namespace tarvoss {

Status ClearCopyItem(const RunTexts& texts, ItemSource& source, const std::string& destination,
                     FileRecord& destinationGuard, std::string& detail) {
    if (const Status held = source.HoldForCopy(); !held) return held;
    const GateAnswer read = AskGate(source.Held(), FileUse::ReadForCopy, source.ReadPath());
    if (read.For(FileUse::ReadForCopy) != GateVerdict::Go) {
        detail = read.state == FileState::Unfinished ? texts.unfinishedInPlaceRun
                                                     : InPlaceFailureText(RefusalReport(read), texts);
        return Failed(ErrorCondition::Busy);
    }
    destinationGuard.access = FileAccess::Read;
    destinationGuard.openDisposition = Disposition::OpenExisting;
    const Status opened = destinationGuard.Open(destination);
    // No file there: nothing to replace. Anything else in the way (a folder,
    // a link that leads nowhere) is the copy's own to refuse or replace.
    if (!opened) return {};
    const GateAnswer replace = AskGate(destinationGuard, FileUse::ReplaceByCopy, destination);
    if (replace.For(FileUse::ReplaceByCopy) == GateVerdict::Go) return {};
    detail = replace.state == FileState::Unfinished
                 ? texts.destinationUnfinished
                 : texts.destinationRefused + " " + InPlaceFailureText(RefusalReport(replace), texts);
    return Failed(ErrorCondition::Busy);
}

}  // namespace tarvoss
