#pragma once
// The copies one run has written, known by what they are on the disk (device
// and inode; on Windows the volume's serial number and the file's index), not
// by their names: a destination folder may take two names for one ("Foo.txt"
// and "foo.txt" where case is ignored, one name in two Unicode forms where
// names are normalised), and only the file itself tells. A later item of the
// run never replaces one of them, so no copy of the run is lost to another.

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/FileRecord.h"
#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"

namespace tarvoss {

class RunCopies {
public:
    // Remembers the copy open in `file`, or the one named `path` now.
    void Add(FileRecord& file);
    void Add(const std::string& path);
    // Whether `path` names one of the copies (links followed).
    bool Holds(const std::string& path) const;
    // Whether the entry `name` of `folder` is one of the copies.
    bool HoldsEntry(const FolderHandle& folder, const std::string& name) const;

private:
    void Add(const FileIdentity& identity);
    bool Contains(const FileIdentity& identity) const;

    // Copies named in the background are added and looked for there too.
    mutable std::mutex mutex_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> copies_;
};

}  // namespace tarvoss
