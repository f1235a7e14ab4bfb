#include "batch/ItemProcessor.h"

#include <cstdint>
#include <string_view>

#include "batch/CopyItemGate.h"
#include "batch/FailureDetail.h"
#include "batch/InPlaceItem.h"
#include "batch/RunState.h"
#include "common/ShownName.h"
#include "common/Strings.h"
#include "layout/FileLayout.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"

namespace tarvoss {
namespace {

// `label` names the item should its copy fail to be named later. Without
// `grouped` the copy is flushed and named at once. `held` is the existing
// destination as the gate's check holds it, let go as the copy replaces it.
Status TransformToCopy(BatchRun& run, Direction direction, const std::string& source, const std::string& destination,
                       bool grouped, const std::string& label, std::shared_ptr<const FolderHandle> folder,
                       FileRecord& held) {
    const DeferredName deferred{run.pendingCopies, label, std::move(folder)};
    const Status copied =
        TransformFileToCopy(direction, run.state.filePercent, source, destination, run.key, kRunBlockWords,
                            grouped ? &deferred : nullptr, &run.state.AbandonCopy, true, held.isOpen ? &held : nullptr);
    // A copy named at once is remembered here; one that waits for its group
    // was remembered as it was handed over.
    if (copied) run.copies.Add(destination);
    return copied;
}

std::string TrimLineBreaks(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

// The box (when errors are shown), the failure mark and the detail line.
void ReportFailure(BatchRun& run, const std::string& head, const std::string& source, std::string_view detail) {
    if (run.host.ShowErrors())
        run.host.ShowError(head + " \"" + source + "\":\r\n" + std::string(detail), std::string(kErrorCaption));
    run.host.AppendToLog(run.texts.cryptingError);
    // System descriptions end in a line break; the log line is the text alone.
    run.host.AddLogLine(TrimLineBreaks(detail));
    ++run.failedItems;
}

void DeleteSource(BatchRun& run, Direction direction, ItemSource& source) {
    const std::string shown = ShownPath(source.Path());
    run.host.AddLogLine(run.texts.deletingFile + " \"" + shown + "\"... ");
    const SystemResult<SourceRemoval> removal = source.Remove(direction);
    if (!removal) {
        ReportFailure(run, std::string(kCannotDeleteSource), shown,
                      ErrorTextOr(removal.Error(), kEncryptionFailedDetail));
        return;
    }
    switch (removal.Value()) {
    case SourceRemoval::Removed: run.host.AppendToLog("OK"); return;
    case SourceRemoval::NoTrash:
        ReportFailure(run, std::string(kCannotDeleteSource), shown, run.texts.noTrashForSource);
        return;
    }
}

void ReportUnnamedCopies(BatchRun& run, Direction direction, const std::vector<PendingCopies::Failure>& failures) {
    for (const PendingCopies::Failure& failure : failures) {
        // The item's line said "OK" when its copy was complete; the copy did
        // not get its name, so the item is reported again, as failed.
        run.host.AddLogLine(run.texts.FileLine(direction) + " \"" + failure.label + "\"... ");
        ReportFailure(run, run.texts.ErrorWhile(direction), failure.label,
                      SystemFailureDetail(run.texts, failure.error));
    }
}

}  // namespace

void ProcessItem(BatchRun& run, Direction direction, const ItemPaths& paths) {
    RunHost& host = run.host;
    ItemSource item(paths.source, paths.walked);
    const std::string source = ShownPath(item.Path());  // for the log and messages only
    const std::string destination = paths.destination + std::string(item.Name());

    host.SetCurrentFileName(ShownName(item.Name()));
    host.AddLogLine(run.texts.FileLine(direction) + " \"" + source + "\"... ");

    const bool copyMode = host.Mode() == ProcessingMode::Copy;
    std::string detail;  // set where the run knows more than the system's error
    // A walked file is transformed through the handle the walk opened, never
    // through its name, which may stand for something else by now; a walked
    // file that is gone, or no longer the file that was listed, fails here.
    Status done = item.Hold();
    // Held (and locked) from the gate's check until the copy has replaced it.
    FileRecord destinationGuard;
    if (!done) {
    } else if (!copyMode) {
        done = TransformItemInPlace(run, direction, item.ReadPath(), detail);
    } else if (run.copies.Holds(destination)) {
        // Two items of this run map to one copy: replacing it would lose the
        // first one's copy (and the first file for good, once its source is gone).
        done = Failed(ErrorCondition::CopiedInRun);
    } else if (done = ClearCopyItem(run.texts, item, destination, destinationGuard, detail); done) {
        // An existing read-only copy is replaced like any other file, its bits
        // untouched until the copy is complete (and the source itself keeps
        // them when it is named as its own copy). A copy whose source is to be
        // deleted is named at once: it is read back by name before the source goes.
        done = TransformToCopy(run, direction, item.ReadPath(), destination, !host.DeleteSources(), source,
                               paths.destinationFolder, destinationGuard);
    }
    if (destinationGuard.isOpen) static_cast<void>(destinationGuard.Close());  // only read: nothing to lose

    // Sources are deleted only after copies made in copy mode, and only once
    // the copy is on disk and reads back to the source's bytes.
    const bool deleteSource = done && copyMode && host.DeleteSources();
    // A copy that fails the check stays where it is: the source is kept, and
    // when the source itself has become unreadable the copy may be all there is.
    if (deleteSource) done = ConfirmCopy(direction, item.ReadPath(), destination, run.key, kRunBlockWords);
    if (!done) {
        if (detail.empty()) detail = ItemFailureDetail(run.texts, direction, item.ReadPath(), done.Error());
        ReportFailure(run, run.texts.ErrorWhile(direction), source, detail);
        return;
    }
    host.AppendToLog("OK");
    if (deleteSource) DeleteSource(run, direction, item);
    if (run.pendingCopies.Full()) ReportUnnamedCopies(run, direction, run.pendingCopies.NameInBackground());
}

void NameWaitingCopies(BatchRun& run, Direction direction) {
    ReportUnnamedCopies(run, direction, run.pendingCopies.NameAll());
}

void ReportUnreadableEntry(BatchRun& run, Direction direction, const std::string& path, const SystemError& failure) {
    const std::string reason = SystemFailureDetail(run.texts, failure);
    const std::string shown = ShownPath(path);
    run.host.AddLogLine(run.texts.FileLine(direction) + " \"" + shown + "\"... ");
    ReportFailure(run, run.texts.ErrorWhile(direction), shown, reason);
}

}  // namespace tarvoss
