#pragma once
// The in-place transforms that are waiting to be finished: one per journal in
// the user's journal folder. Reading them needs no key and changes nothing.

#include "journal/InPlaceJournal.h"
#include "layout/Direction.h"
#include "platform/SystemError.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvoss {

enum class JournalState {
    Pending,       // whole: its file waits to be finished
    Damaged,       // fails a check or cannot be read (`error`): kept, its file left alone
    NeverStarted,  // a creation cut short, before the first change of its file: of no use
};

struct PendingJournal {
    std::string journalPath;
    JournalState state = JournalState::Damaged;
    SystemError error;              // Damaged: the system's error reading it, or BadData for a failed check
    JournalHeader header;           // Pending only
    std::uint64_t windowsDone = 0;  // windows known to be on disk in the file
    std::uint64_t windowCount = 1;

    // How far the transform got, 0 to 100.
    unsigned Percent() const;
};

// Every journal in the journal folder, in name order; empty when there is
// no folder. A journal that a run is making at this moment is left out.
std::vector<PendingJournal> ListPendingJournals();

// What the journal at `path` holds: whole (Pending), damaged, or a creation
// cut short (by its name).
PendingJournal ExamineJournal(const std::string& path);

// How the file at a whole journal's path stands to the journal. Every answer
// to "is it the journal's file?" is this one: the listing, the window's
// notice and offer, and recover's finishing of all that waits.
enum class JournalFile {
    Waiting,   // the journal's own file is there: the same device and inode, or the same birth
    Replaced,  // another file stands at the path now
    Gone,      // nothing is at the path
};
JournalFile LocateFileOf(const JournalHeader& header);

// The interrupted runs as the user deals with them: files that wait at their
// path, files whose journal outlived them (nothing, or another file, is at
// their path now), and journals that cannot be read.
struct InterruptedFile {
    std::string path;
    std::string journalPath;
    Direction direction = Direction::Encrypt;
    unsigned percent = 0;
};
struct InterruptedRuns {
    std::vector<InterruptedFile> waiting;
    std::vector<InterruptedFile> gone;
    std::vector<InterruptedFile> replaced;
    std::vector<std::string> unreadableJournals;

    bool empty() const { return waiting.empty() && gone.empty() && replaced.empty() && unreadableJournals.empty(); }
};
InterruptedRuns SortInterruptedRuns(const std::vector<PendingJournal>& pending);

// The words of the start notice; the window replaces them by the language's.
struct InterruptedRunTexts {
    std::string head = "An in-place run was interrupted and left these files partly transformed:";
    std::string encryption = "encryption";
    std::string decryption = "decryption";
    std::string unreadableJournal = "A damaged journal, whose file is left alone:";
    std::string howToFinish =
        "To finish a file, run it again in place (\"Encrypt/decrypt files\"), in the direction shown, with the "
        "same key type, key length and key. Any later run that reaches the file finishes it first, and so does "
        "\"tarvoss-cli recover\".";
};

// What the window tells the user at start: the files left partly
// transformed, the journals that cannot be read, and how the files get
// finished. Empty when neither waits.
std::string PendingJournalsNotice(const InterruptedRuns& runs, const InterruptedRunTexts& texts = {});

// Drops the journal at `journalPath` for a file the user has dealt with, or a
// creation cut short: the journal is removed and its folder flushed; the file
// it served is not touched. Fails with the system's error when it cannot be
// removed.
Status DiscardJournal(const std::string& journalPath);

}  // namespace tarvoss
