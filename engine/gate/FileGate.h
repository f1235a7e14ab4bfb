#pragma once
// The one place that decides whether a user's file may be read, replaced or
// transformed now. In place, copy sources, copy destinations, the deletion of
// sources (which keeps the lock of the source's check), `recover` and its
// --discard, and the window's notice of interrupted runs all ask it, on the
// file's open handle and under the file's lock, before anything of the file
// changes.
//
// What it finds, asked in this order:
//   InUse              the lock of the use cannot be had: another run
//                      transforms the file in place now (or, for in place,
//                      another run reads or replaces it).
//   Unfinished         an in-place run on the file waits to be finished: its
//                      journal is whole. Found by the file's device and inode
//                      in this user's journal folder; or, when the device
//                      number or inode changed (a disk plugged in again), by
//                      the path the journal names and the file's birth.
//   JournalDamaged     a journal of the file fails its checks.
//   JournalUnreadable  a journal of the file, or the place where it would be,
//                      cannot be read: it may be there, so nothing may go on.
//   JournalElsewhere   the file carries the mark of a half-done in-place run
//                      (see FileMark.h) whose journal this run cannot reach:
//                      another user's, another state folder's, or lost.
//   Clear              none of these.
//
// And what each use may then do:
//                      in place       copy source   copy destination   drop journal
//   Clear              go             go            go                 go (nothing to drop)
//   InUse              refuse         refuse        refuse             refuse
//   Unfinished         finish first   refuse        refuse             go
//   JournalDamaged     refuse         refuse        refuse             go
//   JournalUnreadable  refuse         refuse        refuse             refuse
//   JournalElsewhere   refuse         refuse        refuse             go (clears the mark)
// A refused file is left exactly as it was, its bits included.

#include <string>

#include "platform/FileRecord.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

namespace tarvoss {

enum class FileUse {
    TransformInPlace,  // changed where it lies, by a run or by recover: the file's lock alone
    ReadForCopy,       // read whole into a copy, and deleted after it when asked: a shared lock
    ReplaceByCopy,     // an existing file whose name a copy takes: a shared lock
    DropJournal,       // the user gives up its unfinished run: the file's lock alone
};

enum class FileState { Clear, InUse, Unfinished, JournalDamaged, JournalUnreadable, JournalElsewhere };

enum class GateVerdict { Go, FinishFirst, Refuse };

// The table above.
GateVerdict VerdictFor(FileUse use, FileState state);

struct GateAnswer {
    FileState state = FileState::Clear;
    std::string journalPath;   // Unfinished, JournalDamaged: the journal found
    bool foundByPath = false;  // Unfinished: found by path and birth, not by device and inode
    SystemError error;         // JournalUnreadable, and InUse: the system's error met
    std::string mark;          // JournalElsewhere: the mark the file carries (see FileMark.h)
    FileIdentity identity;     // of the file held
    FileBirth birth;           // of the file held, read for in place and for the look-up by path

    GateVerdict For(FileUse use) const { return VerdictFor(use, state); }
};

// Takes the lock of `use` on `file` (open; the lock stays with the handle)
// and says in what state the file is. `path` is how the caller reached it,
// for the look-up by path; a failure of the file's own calls is
// JournalUnreadable with the system's error, so nothing goes on.
GateAnswer AskGate(FileRecord& file, FileUse use, const std::string& path);

}  // namespace tarvoss
