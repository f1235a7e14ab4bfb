#include "batch/FolderWalk.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "batch/EndRunOnStop.h"
#include "batch/ItemProcessor.h"
#include "batch/RunState.h"
#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"
#include "platform/SystemError.h"

namespace tarvoss {
namespace {

std::function<void(const std::string&)>& ListedHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool HoldsCopies(const BatchRun& run, const DirectoryEntry& entry) {
    const FileIdentity identity{entry.device, entry.inode};
    return std::find(run.copyFolders.begin(), run.copyFolders.end(), identity) != run.copyFolders.end();
}

bool RemovesEmptiedFolders(BatchRun& run) {
    return run.host.Mode() == ProcessingMode::Copy && run.host.DeleteSources();
}

// Where one level of a copy walk writes its copies. The destination folder is
// held open and copies are written through it, so a link put in the place of
// a mirrored folder cannot send them elsewhere. When it could not be opened,
// its path stands in, and the copies of its files fail as they are made.
struct Target {
    // Shared with the copies that wait to be named in it (PendingCopies).
    std::shared_ptr<FolderHandle> folder = std::make_shared<FolderHandle>();
    std::string path;  // ending in "/"
    std::string ForCopies() const { return folder->IsOpen() ? folder->PinnedPath() : path; }
    std::shared_ptr<const FolderHandle> OpenFolder() const { return folder->IsOpen() ? folder : nullptr; }
};

// The mirror of the sub-folder `name` below `parent`, made when missing.
// Fails when something other than a folder (a link, a file) has its name:
// it is never followed, and the sub-folder is not walked.
Status MirrorFolder(BatchRun& run, const Target& parent, const std::string& name, Target& child) {
    child.path = parent.path + name + '/';
    if (run.host.Mode() != ProcessingMode::Copy) return {};
    if (!parent.folder->IsOpen()) {
        // Fails like the parent; its files' copies report it.
        static_cast<void>(CreateDirectory(child.path));
        return {};
    }
    const Status opened = parent.folder->OpenOrMakeChild(name, *child.folder);
    if (FailedWith(opened, ErrorCondition::Loop) || FailedWith(opened, ErrorCondition::NotFolder)) return opened;
    return {};
}

// Walks the open folder `folder`, whose path is `source` (ending in "/").
// Sub-folders and files are reached only through this handle.
void WalkOpenFolder(BatchRun& run, Direction direction, const FolderHandle& folder, const std::string& source,
                    const Target& target) {
    std::vector<DirectoryEntry> entries;
    if (const Status listed = folder.List(entries); !listed) {
        ReportUnreadableEntry(run, direction, source, listed.Error());
        return;
    }
    if (ListedHook()) ListedHook()(source);

    for (const DirectoryEntry& entry : entries) {
        if (run.state.StopRequested) EndRunOnStop(run, direction);
        switch (entry.kind) {
        case EntryKind::Folder: {
            if (HoldsCopies(run, entry)) break;
            const std::string path = source + entry.name + '/';
            FolderHandle child;
            Target childTarget;
            // A folder that exists already in the destination is simply used.
            Status opened = folder.OpenChild(entry, child);
            if (opened) opened = MirrorFolder(run, target, entry.name, childTarget);
            if (!opened) {
                ReportUnreadableEntry(run, direction, path, opened.Error());
                break;
            }
            WalkOpenFolder(run, direction, child, path, childTarget);
            // Succeeds only when every file was deleted and every sub-folder
            // removed; a folder that keeps a file is meant to stay.
            if (RemovesEmptiedFolders(run)) static_cast<void>(folder.RemoveFolder(entry.name));
            break;
        }
        case EntryKind::File: {
            const WalkedFile walked{folder, entry};
            ProcessItem(run, direction, {source + entry.name, target.ForCopies(), &walked, target.OpenFolder()});
            break;
        }
        case EntryKind::Unreadable:
            ReportUnreadableEntry(run, direction, source + entry.name, SystemError{entry.error});
            break;
        case EntryKind::Link:     // never followed, never transformed
        case EntryKind::Special:  // FIFOs, sockets, devices: never opened
            break;
        }
    }
}

}  // namespace

void WalkFolder(BatchRun& run, Direction direction, const std::string& folder, const std::string& destination) {
    const std::string source = folder + '/';
    FolderHandle handle;
    if (const Status opened = handle.Open(folder); !opened) {
        ReportUnreadableEntry(run, direction, source, opened.Error());
        return;
    }
    Target target;
    target.path = destination + '/';
    // The row's destination folder is taken as named (the user chose it).
    // Where it cannot be opened, each copy into it fails with the reason.
    if (run.host.Mode() == ProcessingMode::Copy) static_cast<void>(target.folder->Open(destination));
    WalkOpenFolder(run, direction, handle, source, target);
    // Succeeds only when every file was deleted and every sub-folder
    // removed; a folder that keeps a file is meant to stay.
    if (RemovesEmptiedFolders(run)) static_cast<void>(RemoveDirectory(source));
}

void SetWalkListedHook(std::function<void(const std::string& folder)> hook) { ListedHook() = std::move(hook); }

}  // namespace tarvoss
