#pragma once
// Giving up the unfinished in-place run of a file, for a user who has dealt
// with the file otherwise (`recover --discard`): its journals go and the
// file's mark with them; the file's bytes are not touched. It asks the gate
// like every other use of the file, so a file that a run transforms now is
// refused and the live run keeps its journal.

#include <string>
#include <vector>

#include "platform/SystemError.h"

namespace tarvoss {

// The journals of the file at `path`: by the file's device and inode while a
// file is there and has one, else every whole journal that names the path
// (absolute, through links, as far as the path exists). `path` without a
// final "/" and without "." or ".." parts.
std::vector<std::string> JournalsNamingPath(const std::string& path);

// Drops the journals of the file at `path` and clears its mark; `found` tells
// whether there was anything to drop. Fails with ErrorCondition::Locked while
// a run transforms the file, and with the system's error where a journal or
// the mark cannot be removed (what was dropped before stays dropped).
Status DropUnfinishedRun(const std::string& path, bool& found);

}  // namespace tarvoss
