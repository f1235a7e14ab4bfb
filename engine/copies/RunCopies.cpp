#include "copies/RunCopies.h"

namespace tarvoss {

void RunCopies::Add(const FileIdentity& identity) {
    const std::lock_guard lock(mutex_);
    copies_.emplace(identity.device, identity.inode);
}

bool RunCopies::Contains(const FileIdentity& identity) const {
    const std::lock_guard lock(mutex_);
    return copies_.contains({identity.device, identity.inode});
}

// A copy whose identity cannot be read is not remembered: the run goes on as
// before for it, and the failure is its writer's to see.
void RunCopies::Add(FileRecord& file) {
    FileIdentity identity;
    if (file.Identity(identity)) Add(identity);
}

void RunCopies::Add(const std::string& path) {
    FileIdentity identity;
    if (GetFileIdentity(path, identity)) Add(identity);
}

bool RunCopies::Holds(const std::string& path) const {
    FileIdentity identity;
    return GetFileIdentity(path, identity) && Contains(identity);
}

bool RunCopies::HoldsEntry(const FolderHandle& folder, const std::string& name) const {
    DirectoryEntry entry;
    return folder.Identify(name, entry) && Contains({entry.device, entry.inode});
}

}  // namespace tarvoss
