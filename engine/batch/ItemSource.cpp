#include "batch/ItemSource.h"

#include <utility>

#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "platform/Trash.h"

namespace tarvoss {

ItemSource::ItemSource(std::string path, const WalkedFile* walked)
    : path_(std::move(path)), nameAt_(FolderOfPath(path_).size()), walked_(walked) {}

Status ItemSource::Hold() {
    if (walked_ == nullptr || held_.isOpen) return {};
    return walked_->folder.OpenFile(walked_->entry, FileAccess::Read, held_);
}

Status ItemSource::HoldForCopy() {
    if (walked_ != nullptr || held_.isOpen) return Hold();
    held_.access = FileAccess::Read;
    held_.openDisposition = Disposition::OpenExisting;
    return held_.Open(path_);
}

std::string ItemSource::ReadPath() const {
    if (walked_ == nullptr) return path_;
    return held_.PinnedPath();
}

Status ItemSource::Identify(FileIdentity& identity) const {
    if (walked_ == nullptr) return GetFileIdentity(path_, identity);
    identity = {walked_->entry.device, walked_->entry.inode};
    return {};
}

SystemResult<SourceRemoval> ItemSource::Remove(Direction direction) {
    if (walked_ != nullptr) {
        // Only the file that was transformed is removed: a name that now
        // stands for something else stays.
        DirectoryEntry now;
        if (const Status identified = walked_->folder.Identify(walked_->entry.name, now); !identified)
            return Failure<SystemError>{identified.Error()};
        if (now.kind != EntryKind::File || now.device != walked_->entry.device || now.inode != walked_->entry.inode)
            return SystemFailure(kEntryChanged);
        return RemoveFrom(walked_->folder, walked_->entry.name, direction);
    }
    // A file row: the name in its folder, as the user listed it.
    const std::string_view folderPath = std::string_view(path_).substr(0, nameAt_);
    FolderHandle folder;
    if (const Status opened = folder.Open(folderPath.empty() ? "." : std::string(folderPath)); !opened)
        return Failure<SystemError>{opened.Error()};
    // A read-only plain source is deleted like any other; where its bit
    // cannot be changed, the removal says why.
    if (direction == Direction::Encrypt) static_cast<void>(SetFileAttributesNormal(path_));
    return RemoveFrom(folder, std::string(Name()), direction);
}

SystemResult<SourceRemoval> ItemSource::RemoveFrom(const FolderHandle& folder, const std::string& name,
                                                   Direction direction) {
    if (direction == Direction::Decrypt) {
        // Never deleted for good: where no trash can take it, it stays.
        const SystemResult<TrashOutcome> trashed = MoveToTrash(folder, name, path_);
        if (!trashed) return Failure<SystemError>{trashed.Error()};
        switch (trashed.Value()) {
        case TrashOutcome::Trashed: return SourceRemoval::Removed;
        case TrashOutcome::NoTrash: return SourceRemoval::NoTrash;
        }
    }
    if (const Status removed = folder.RemoveFile(name); !removed) return Failure<SystemError>{removed.Error()};
    return SourceRemoval::Removed;
}

}  // namespace tarvoss
