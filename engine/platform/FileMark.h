#pragma once
// The mark a file carries while an in-place run has it half done: a short text
// kept with the file itself (an extended attribute), naming the run's journal
// and the user who made it. The journal is found by the file's device and inode
// in the state folder of the user who runs; the mark goes with the file
// wherever it is reached from: another device number after the disk came back,
// another state folder, another user. So a half-done file is known as such even
// where its journal cannot be reached, and is never transformed a second time.
//
// Where the file system keeps no such attributes, each call fails with
// ErrorCondition::NotSupported and the file carries no mark.

#include <optional>
#include <string>

#include "platform/SystemError.h"

namespace tarvoss {

class FileRecord;

// The mark's text for a run whose journal is `journalPath`: that path and the
// name of the user running.
std::string UnfinishedMarkText(const std::string& journalPath);

// The mark's text naming `journalPath` and `user`.
std::string MarkTextOf(const std::string& journalPath, const std::string& user);
// The journal path a mark's text names; empty for a text this program did not write.
std::string JournalOfMark(const std::string& mark);
// The user a mark's text names.
std::string UserOfMark(const std::string& mark);

// The open file's mark, or none.
SystemResult<std::optional<std::string>> ReadUnfinishedMark(const FileRecord& file);
// Sets the open file's mark; it is on the disk with the file's next full flush (Sync).
Status SetUnfinishedMark(const FileRecord& file, const std::string& text);
// Removes the open file's mark; succeeds when it has none. A read-only file
// gets owner-write for the moment of the removal.
Status ClearUnfinishedMark(const FileRecord& file);

}  // namespace tarvoss
