#include "copies/CopyDestination.h"

#include "copies/PendingCopies.h"
#include "copies/TemporaryCopies.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"

#include <memory>
#include <utility>

namespace tarvoss {

namespace {

constexpr int kNameAttempts = 16;

}  // namespace

Status NameFinishedCopy(FileRecord& file, const FolderHandle& folder, const std::string& name,
                        const RunCopies* written) {
    Status linked = file.LinkAt(folder, name);
    if (linked) {
        Status closed = file.Close();
        // Nothing had the name before: the copy goes with its failure. Should
        // it not go, it stays whole under its name (it was on the disk before
        // it was named), and the failure of the close is reported.
        if (!closed) static_cast<void>(folder.RemoveFile(name));
        return closed;
    }
    if (!FailedWith(linked, ErrorCondition::Exists)) return linked;
    // The folder took the name for one a copy of this run has (the same name
    // from two sources, or two that differ only in case where case is ignored).
    if (written != nullptr && written->HoldsEntry(folder, name)) return Failed(ErrorCondition::CopiedInRun);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = TemporaryCopyName(name);
        linked = file.LinkAt(folder, temporary);
        if (FailedWith(linked, ErrorCondition::Exists)) continue;
        if (!linked) return linked;
        // Locked while it has the temporary name, so that no clean-up takes
        // it for a leftover. Once renamed, the file it replaced is gone and
        // the copy, whole and on the disk, stays even when its close fails.
        Status renamed = file.TryLockExclusive();
        if (renamed) renamed = folder.Rename(temporary, name);
        if (renamed) return file.Close();
        // A temporary name that stays is removed by the next run in the
        // folder (it is unlocked once the file closes); the failure is the rename's.
        static_cast<void>(folder.RemoveFile(temporary));
        return renamed;
    }
    return linked;
}

CopyDestination::CopyDestination(std::string destination)
    : destination_(std::move(destination)),
      folder_(FolderOfPath(destination_)),
      name_(destination_.substr(folder_.size())) {
    // A bare name lies in the current folder.
    if (folder_.empty()) folder_ = "./";
    file_.access = FileAccess::ReadWrite;
    file_.createDisposition = Disposition::CreateNew;
}

CopyDestination::~CopyDestination() { Discard(); }

Status CopyDestination::Create(bool replacing, std::uint64_t length) {
    length_ = length;
    RemoveTemporaryCopiesOnce(folder_);
    // A new copy is written without a name and named once complete: a killed
    // run leaves nothing behind, and no rename is needed.
    if (!replacing) {
        const Status created = file_.CreateUnnamed(folder_);
        if (created) {
            unnamed_ = true;
            pending_ = true;
            return file_.AllocateIfCheap(length_);
        }
        if (!FailedWith(created, ErrorCondition::NoUnnamedFiles)) return created;
    }
    return CreateNamed();
}

Status CopyDestination::CreateNamed() {
    Status created = Failed(ErrorCondition::Exists);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        written_ = TemporaryCopyName(destination_);
        created = file_.Create(written_);
        if (created) {
            pending_ = true;
            // Held while the copy is written, so that no clean-up takes it for a leftover.
            Status held = file_.TryLockExclusive();
            if (held) held = file_.AllocateIfCheap(length_);
            return held;
        }
        if (!FailedWith(created, ErrorCondition::Exists)) return created;
    }
    return created;
}

Status CopyDestination::Commit(const DeferredName* deferred) {
    if (unnamed_ && deferred != nullptr && Defer(*deferred)) return {};
    // Every copy is on the disk before it takes its name, so that a power cut
    // cannot leave a name without its bytes, nor an older file replaced by
    // less than the whole copy.
    Status named = file_.DataSync();
    if (named && unnamed_) {
        FolderHandle folder;
        named = folder.Open(folder_);
        if (named) named = NameFinishedCopy(file_, folder, name_);
    } else if (named) {
        // Closed first: the older file is kept should the close fail.
        named = file_.Close();
        // Whoever held the older file since its check lets go of it now: a
        // file open elsewhere cannot be replaced on every system.
        if (named && replaced_ != nullptr && replaced_->isOpen) named = replaced_->Close();
        if (named) named = ReplaceDestination();
    }
    if (!named) {
        Discard();
        return named;
    }
    pending_ = false;
    return {};
}

Status CopyDestination::ReplaceDestination() {
    Status renamed = RenameFile(written_, destination_);
    if (!FailedWith(renamed, ErrorCondition::AccessDenied)) return renamed;
    // Where a read-only file cannot be replaced (Windows), it becomes
    // writable only now, with the copy that replaces it complete; should the
    // rename still fail, it gets its bits back (the failure is the rename's).
    FileAttributes before;
    if (!GetFileAttributes(destination_, before) || !before.ReadOnly() || !SetEntryAttributesNormal(destination_))
        return renamed;
    renamed = RenameFile(written_, destination_);
    if (!renamed) static_cast<void>(RestoreFileAttributes(destination_, before));
    return renamed;
}

bool CopyDestination::Defer(const DeferredName& deferred) {
    std::shared_ptr<const FolderHandle> handle = deferred.folder;
    if (handle == nullptr) {
        auto opened = std::make_shared<FolderHandle>();
        if (!opened->Open(folder_)) return false;
        handle = std::move(opened);
    }
    deferred.copies.Add(std::move(file_), std::move(handle), name_, length_, deferred.label);
    pending_ = false;
    return true;
}

void CopyDestination::Discard() {
    if (!pending_) return;
    // The failure of a step here is not the copy's: the caller keeps that. A
    // partial copy under its temporary name that cannot be removed now is
    // never taken for the copy (it never gets the destination's name), and
    // the next run in the folder removes it.
    if (file_.isOpen) static_cast<void>(file_.Close());
    if (!unnamed_) static_cast<void>(DeleteFile(written_));
    pending_ = false;
}

}  // namespace tarvoss
