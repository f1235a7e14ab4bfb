/*
 * Finds the journals left in the journal folder and judges each without a key. ListPendingJournals
 * gathers paths, and ExamineJournal reads each one's header and slots to mark it Pending, Damaged
 * or NeverStarted. SortInterruptedRuns then uses LocateFileOf to sort the Pending ones by whether
 * their file is still at its path. PendingJournalsNotice turns that sorting into the start notice,
 * and DiscardJournal removes a journal the user is done with.
 */
#include "journal/PendingJournals.h"

#include "layout/WindowPlan.h"
#include "platform/DirectorySearch.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tarvoss {

unsigned PendingJournal::Percent() const {
    // The floor of 1 keeps a zero count from dividing by zero; 3 done of 8 gives 37.
    return static_cast<unsigned>(100 * windowsDone / std::max<std::uint64_t>(1, windowCount));
}

namespace {

bool EndsWith(const std::string& text, std::string_view end) {
    // The size test comes first so the offset subtraction cannot wrap.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A journal in the making is held (locked) by its run until it has its name.
bool HeldByARun(const std::string& path) {
    FileRecord file;
    file.access = FileAccess::Read;
    file.refuseLinks = true;
    // Only a lock refused as Locked counts as held; a file that fails to open counts as not held
    // and is listed.
    return file.Open(path) && FailedWith(file.TryLockExclusive(), ErrorCondition::Locked);
}

}  // namespace

PendingJournal ExamineJournal(const std::string& path) {
    PendingJournal item;
    item.journalPath = path;
    // The name alone decides; the contents of such a journal are never read.
    if (EndsWith(path, kJournalCreationSuffix)) {
        item.state = JournalState::NeverStarted;
        return item;
    }
    InPlaceJournal journal;
    if (const Status opened = journal.Open(path, FileAccess::Read); !opened) {
        item.error = opened.Error();
        return item;
    }
    const JournalHeader& header = journal.Header();
    // The plan is built from the header alone, so the count and the slot checks match the run that
    // wrote it.
    const WindowPlan plan(header.direction, header.layout, static_cast<std::size_t>(header.windowBytes));
    ResumePoint point;
    bool intact = false;
    // The state stays Damaged by default, so each early return reports a damaged journal with its
    // error.
    if (const Status found = journal.FindResumePoint(plan, point, intact); !found) {
        item.error = found.Error();
        return item;
    }
    if (!intact) {
        item.error = SystemError{ErrorCode(ErrorCondition::BadData)};
        return item;
    }
    item.state = JournalState::Pending;
    item.header = header;
    item.windowCount = plan.Count();
    // The newest recorded window may be only partly written.
    item.windowsDone = point.started ? point.newest : 0;
    return item;
}

JournalFile LocateFileOf(const JournalHeader& header) {
    FileRecord file;
    file.access = FileAccess::Read;
    FileIdentity identity;
    FileBirth birth;
    Status looked = file.Open(header.path);
    if (FailedWith(looked, ErrorCondition::NotFound)) return JournalFile::Gone;
    // A folder or another object where the file was: not the journal's file.
    if (FailedWith(looked, ErrorCondition::NotAFile)) return JournalFile::Replaced;
    if (looked) looked = file.Identity(identity);
    if (looked) looked = file.Birth(birth);
    // A file that cannot be looked at may be the journal's: it keeps its journal.
    if (!looked) return JournalFile::Waiting;
    // Birth decides when both sides know it; otherwise the device and inode identity does.
    if (header.birth.known && birth.known) return birth == header.birth ? JournalFile::Waiting : JournalFile::Replaced;
    return identity == header.identity ? JournalFile::Waiting : JournalFile::Replaced;
}

std::vector<PendingJournal> ListPendingJournals() {
    const std::string journalSuffix = ".journal";
    // A creation journal's name is the journal suffix followed by the creation suffix.
    const std::string creationSuffix = journalSuffix + std::string(kJournalCreationSuffix);
    std::vector<std::string> paths;
    const std::string folder = JournalFolder();
    std::vector<DirectoryEntry> entries;
    if (!folder.empty() && ListDirectory(folder, entries))
        for (const DirectoryEntry& entry : entries) {
            // A slash is added only when the folder does not already end in one.
            const std::string path = folder + (folder.back() == '/' ? "" : "/") + entry.name;
            if (EndsWith(path, journalSuffix) || (EndsWith(path, creationSuffix) && !HeldByARun(path)))
                paths.push_back(path);
        }
    std::sort(paths.begin(), paths.end());

    std::vector<PendingJournal> pending;
    for (const std::string& path : paths) pending.push_back(ExamineJournal(path));
    return pending;
}

InterruptedRuns SortInterruptedRuns(const std::vector<PendingJournal>& pending) {
    InterruptedRuns runs;
    for (const PendingJournal& item : pending) {
        // A creation cut short: its file was never changed.
        if (item.state == JournalState::NeverStarted) continue;
        if (item.state == JournalState::Damaged) {
            runs.unreadableJournals.push_back(item.journalPath);
            continue;
        }
        InterruptedFile file{item.header.path, item.journalPath, item.header.direction, item.Percent()};
        // Only Pending items reach here, the only ones whose header was filled.
        switch (LocateFileOf(item.header)) {
        case JournalFile::Waiting: runs.waiting.push_back(std::move(file)); break;
        case JournalFile::Replaced: runs.replaced.push_back(std::move(file)); break;
        case JournalFile::Gone: runs.gone.push_back(std::move(file)); break;
        }
    }
    return runs;
}

std::string PendingJournalsNotice(const InterruptedRuns& runs, const InterruptedRunTexts& texts) {
    // Gone and replaced files are not part of the notice.
    if (runs.waiting.empty() && runs.unreadableJournals.empty()) return {};
    std::string notice;
    if (!runs.waiting.empty()) {
        notice += texts.head + "\r\n";
        for (const InterruptedFile& file : runs.waiting)
            notice += "\"" + file.path + "\" (" +
                      (file.direction == Direction::Encrypt ? texts.encryption : texts.decryption) + ", " +
                      std::to_string(file.percent) + " %)\r\n";
    }
    for (const std::string& journal : runs.unreadableJournals)
        notice += texts.unreadableJournal + " \"" + journal + "\"\r\n";
    return notice + texts.howToFinish;
}

Status DiscardJournal(const std::string& journalPath) {
    // The folder is flushed only after a successful removal, so that the removal lasts through a
    // crash.
    if (Status deleted = DeleteFile(journalPath); !deleted) return deleted;
    return SyncDirectory(ParentFolder(journalPath));
}

}  // namespace tarvoss
