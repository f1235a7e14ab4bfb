#pragma once
// The entries of one folder, read in one go and sorted by name, so that runs
// and their logs are the same every time. "." and ".." are left out. Links are
// reported as links and never followed here.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SystemError.h"

namespace tarvoss {

enum class EntryKind {
    File,     // a regular file
    Folder,   // a directory
    Link,     // a symbolic link, whatever it points to
    Special,  // FIFO, socket, device: never opened
    // There, but the system would not let it be looked at (a name it does not
    // allow, no permission to search the folder): `error` says why.
    Unreadable,
};

struct DirectoryEntry {
    std::string name;
    EntryKind kind = EntryKind::Special;
    std::uint64_t device = 0;  // with `inode`, identifies the entry on disk
    std::uint64_t inode = 0;
    int error = 0;  // Unreadable: the system's error
};

// Lists `folder` (with or without a final "/"). Fails with the system's error
// when the folder cannot be read. An entry that vanished between the listing
// and the look at it is left out; any other that cannot be looked at is
// listed as Unreadable, never left out in silence.
Status ListDirectory(const std::string& folder, std::vector<DirectoryEntry>& entries);

}  // namespace tarvoss
