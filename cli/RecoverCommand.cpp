/*
 * Runs the recover command in one of three ways: it lists the in-place journals that are waiting,
 * drops the journals of the given paths, or finishes interrupted in-place transforms with a key.
 * RunRecover picks the way from the options. Only finishing reads the key. Finishing goes either
 * through every pending journal (FinishAll) or through the named paths (Finish), and all files
 * share one FileProgress. Each outcome becomes an exit code: 0 when everything is finished, 1 when
 * anything is left, and 2 when the key is refused before any file is touched.
 */
#include "RecoverCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "KeyArgument.h"
#include "batch/InPlaceItem.h"
#include "batch/ListedPath.h"
#include "batch/RunTexts.h"
#include "common/ShownName.h"
#include "copies/TemporaryCopies.h"
#include "gate/DropUnfinishedRun.h"
#include "journal/PendingJournals.h"
#include "keys/KeyWipe.h"
#include "platform/ErrorText.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "transforms/InPlaceOutcome.h"
#include "transforms/InPlaceTransform.h"

namespace tarvoss::cli {
namespace {

constexpr int kAllFinished = 0;
constexpr int kSomethingLeft = 1;
constexpr int kBadKey = 2;

const char* Noun(Direction direction) { return direction == Direction::Encrypt ? "encryption" : "decryption"; }

// DescribeError's text can end in a line break; it is trimmed so the reason fits inside the printf
// lines below.
std::string Reason(int code) {
    std::string text = DescribeError(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// What the listing adds to a journal whose file does not wait at its path.
const char* NotWaiting(JournalFile file) {
    switch (file) {
    case JournalFile::Waiting: return "";
    case JournalFile::Replaced: return ": another file now stands at this path";
    case JournalFile::Gone: return ": the file is no longer at this path";
    }
    return "";
}

// Always returns 0, even when journals are damaged or unreadable. When every journal is
// NeverStarted, it prints the same line as an empty list.
int List() {
    const std::vector<PendingJournal> pending = ListPendingJournals();
    if (pending.empty()) {
        std::puts("No in-place transform is waiting to be finished.");
        return kAllFinished;
    }
    bool any = false;
    for (const PendingJournal& item : pending) {
        // A creation cut short: its file was never changed.
        if (item.state == JournalState::NeverStarted) continue;
        any = true;
        if (item.state == JournalState::Pending)
            std::printf("%s %3u%% \"%s\" (journal \"%s\")%s\n", Noun(item.header.direction), item.Percent(),
                        ShownPath(item.header.path).c_str(), ShownPath(item.journalPath).c_str(),
                        NotWaiting(LocateFileOf(item.header)));
        else if (IsError(item.error.code, ErrorCondition::BadData))
            std::printf("damaged journal \"%s\": it fails its checks, so its file is left alone\n",
                        ShownPath(item.journalPath).c_str());
        else
            std::printf("unreadable journal \"%s\": %s\n", ShownPath(item.journalPath).c_str(),
                        Reason(item.error.code).c_str());
    }
    if (!any) std::puts("No in-place transform is waiting to be finished.");
    return kAllFinished;
}

// Finishes one file; prints its line and, on failure, the reason.
bool Finish(FileProgress& progress, const std::string& path, const CipherKey& key) {
    std::printf("- Finishing \"%s\"... ", ShownPath(path).c_str());
    std::fflush(stdout);
    bool wasPending = false;
    // FinishPendingInPlace sets wasPending when a journal for this path was found and finished.
    // Success with it false means nothing was waiting at this path's current file.
    const InPlaceResult finished = FinishPendingInPlace(progress, path, key, wasPending);
    // A journal that names the path, of a file that is not the one there now.
    if (finished && !wasPending)
        if (const std::vector<std::string> journals = JournalsNamingPath(path); !journals.empty()) {
            std::printf(
                "Error:\nAnother file now stands at this path; its journal \"%s\" is kept (\"recover "
                "--discard\" drops it).\n",
                ShownPath(journals.front()).c_str());
            // Counted as a failure, so the exit code is 1 while that journal remains.
            return false;
        }
    if (finished) {
        std::puts(wasPending ? "OK" : "nothing to finish");
        // The folder's temporary copies are removed only after a successful finish.
        RemoveTemporaryCopies(FolderOfPath(path));
        return true;
    }
    std::string detail = InPlaceFailureText(finished.Error());
    // InPlaceFailureText may have no words for the failure; the system's description is used then.
    if (detail.empty()) detail = Reason(finished.Error().error.code);
    std::printf("Error:\n%s\n", detail.c_str());
    return false;
}

// The files of every journal; a journal whose file is gone or replaced is
// reported and left for the user to decide.
bool FinishAll(FileProgress& progress, const CipherKey& key) {
    bool all = true;
    // The journals are listed afresh on each call; a failed item does not stop the loop.
    for (const PendingJournal& item : ListPendingJournals()) {
        if (item.state == JournalState::NeverStarted) {
            // Of no use: its file was never changed. One that cannot be
            // dropped now is never taken for a journal, and is tried again.
            static_cast<void>(DiscardJournal(item.journalPath));
            continue;
        }
        if (item.state == JournalState::Damaged) {
            std::printf("- Journal \"%s\"... Error:\n%s\n", ShownPath(item.journalPath).c_str(),
                        IsError(item.error.code, ErrorCondition::BadData) ? RunTexts{}.inPlaceJournalDamaged.c_str()
                                                                          : Reason(item.error.code).c_str());
            all = false;
            continue;
        }
        // A file that is gone or replaced is not finished. Its journal is reported and kept, and
        // the run ends with 1.
        if (const JournalFile file = LocateFileOf(item.header); file != JournalFile::Waiting) {
            std::printf(
                "- Finishing \"%s\"... Error:\n%s; its journal \"%s\" is kept (\"recover --discard\" drops "
                "it).\n",
                ShownPath(item.header.path).c_str(),
                file == JournalFile::Gone ? "The file is no longer at this path"
                                          : "Another file now stands at this path",
                ShownPath(item.journalPath).c_str());
            all = false;
            continue;
        }
        // Finish is written first so it runs for every journal even after an earlier failure; "all
        // && Finish(...)" would skip the rest once all was false.
        all = Finish(progress, item.header.path, key) && all;
    }
    return all;
}

// Drops the journals of the files; their files' bytes are not touched.
int Discard(const std::vector<std::string>& paths) {
    bool all = true;
    for (const std::string& given : paths) {
        const std::string path = NormalisePath(given);
        std::printf("- Dropping the journal of \"%s\"... ", ShownPath(path).c_str());
        bool found = false;
        // found stays false when the path has no journal, and that still counts as success.
        const Status dropped = DropUnfinishedRun(path, found);
        if (dropped) {
            std::puts(found ? "OK" : "no journal");
        } else if (FailedWith(dropped, ErrorCondition::Locked)) {
            std::puts("Error:\nThe file is being transformed by another run; its journal is in use and was kept.");
        } else {
            std::printf("Error:\n%s\n", Reason(dropped.Error().code).c_str());
        }
        // A Locked refusal counts as a failure too, giving exit code 1.
        all = all && static_cast<bool>(dropped);
    }
    return all ? kAllFinished : kSomethingLeft;
}

}  // namespace

int RunRecover(const CliOptions& options) {
    // Both return before any key is read, so neither needs a key.
    if (options.list) return List();
    if (options.discard) return Discard(options.paths);
    std::string error;
    CipherKey key;
    if (!ReadKey(options.keyType, options.keyLength, options.key, key, error)) {
        std::fprintf(stderr, "tarvoss-cli: %s\n", error.c_str());
        return kBadKey;
    }
    // One progress value is shared by every file finished in this call.
    FileProgress progress{0};
    bool all = true;
    // With no paths given, every pending journal is handled; otherwise only the named paths are,
    // each normalised first.
    if (options.paths.empty()) {
        all = FinishAll(progress, key);
    } else {
        for (const std::string& path : options.paths) all = Finish(progress, NormalisePath(path), key) && all;
    }
    return all ? kAllFinished : kSomethingLeft;
}

}  // namespace tarvoss::cli
