#include "gate/FileGate.h"

#include <optional>

#include "journal/InPlaceJournal.h"
#include "journal/PendingJournals.h"
#include "platform/FileAttributes.h"
#include "platform/FileMark.h"

namespace tarvoss {

namespace {

GateAnswer Unreadable(GateAnswer answer, const SystemError& error) {
    answer.state = FileState::JournalUnreadable;
    answer.error = error;
    return answer;
}

// What the journal at `journalPath`, known to be there, says of its file.
GateAnswer FromJournal(GateAnswer answer, const std::string& journalPath) {
    const PendingJournal journal = ExamineJournal(journalPath);
    answer.journalPath = journalPath;
    if (journal.state == JournalState::Pending) {
        answer.state = FileState::Unfinished;
    } else if (IsError(journal.error.code, ErrorCondition::BadData)) {
        answer.state = FileState::JournalDamaged;
    } else {
        return Unreadable(std::move(answer), journal.error);
    }
    return answer;
}

// A whole journal of this user that names the file by its path and was made
// for a file of its birth: the file's device number or inode changed since.
// Without a birth, nothing proves the file to be the journal's.
std::optional<std::string> JournalByPathAndBirth(const std::string& path, const FileBirth& birth) {
    if (!birth.known) return std::nullopt;
    const std::string resolved = ResolvedPath(path);
    for (const PendingJournal& journal : ListPendingJournals())
        if (journal.state == JournalState::Pending && journal.header.path == resolved && journal.header.birth == birth)
            return journal.journalPath;
    return std::nullopt;
}

Status LockFor(FileRecord& file, FileUse use) {
    const bool alone = use == FileUse::TransformInPlace || use == FileUse::DropJournal;
    return alone ? file.TryLockExclusive() : file.TryLockShared();
}

}  // namespace

GateVerdict VerdictFor(FileUse use, FileState state) {
    switch (state) {
    case FileState::Clear: return GateVerdict::Go;
    case FileState::Unfinished:
        if (use == FileUse::TransformInPlace) return GateVerdict::FinishFirst;
        return use == FileUse::DropJournal ? GateVerdict::Go : GateVerdict::Refuse;
    case FileState::JournalDamaged:
    case FileState::JournalElsewhere: return use == FileUse::DropJournal ? GateVerdict::Go : GateVerdict::Refuse;
    case FileState::InUse:
    case FileState::JournalUnreadable: return GateVerdict::Refuse;
    }
    return GateVerdict::Refuse;
}

GateAnswer AskGate(FileRecord& file, FileUse use, const std::string& path) {
    GateAnswer answer;
    if (const Status locked = LockFor(file, use); !locked) {
        if (!FailedWith(locked, ErrorCondition::Locked)) return Unreadable(std::move(answer), locked.Error());
        answer.state = FileState::InUse;
        answer.error = locked.Error();
        return answer;
    }
    // The birth is read where it is needed: for a run in place, which keeps
    // it in its journal, and for the look-up by path below; a copy needs none.
    Status looked = file.Identity(answer.identity);
    if (looked && use == FileUse::TransformInPlace) looked = file.Birth(answer.birth);
    if (!looked) return Unreadable(std::move(answer), looked.Error());

    // By device and inode: one look at a name.
    const std::string journalPath = JournalPathFor(answer.identity);
    if (!journalPath.empty()) {
        const Status exists = EntryExists(journalPath);
        if (exists) return FromJournal(std::move(answer), journalPath);
        // A missing name, or a state folder that is no folder at all, holds no journal.
        if (!FailedWith(exists, ErrorCondition::NotFound) && !FailedWith(exists, ErrorCondition::NotFolder))
            return Unreadable(std::move(answer), exists.Error());
    }

    // By the file's mark: a half-done file carries one wherever it is reached.
    const SystemResult<std::optional<std::string>> mark = ReadUnfinishedMark(file);
    if (!mark && !IsError(mark.Error().code, ErrorCondition::NotSupported))
        return Unreadable(std::move(answer), mark.Error());
    const bool marked = mark && mark.Value().has_value();
    // Unmarked on a file system that keeps marks: no run left it half done.
    if (mark && !marked) return answer;
    // Marked, or where files carry no marks: a journal of this user that
    // names the file's path and birth is the file's.
    if (use != FileUse::TransformInPlace)
        if (const Status born = file.Birth(answer.birth); !born) return Unreadable(std::move(answer), born.Error());
    if (const std::optional<std::string> found = JournalByPathAndBirth(path, answer.birth)) {
        answer = FromJournal(std::move(answer), *found);
        answer.foundByPath = true;
        return answer;
    }
    if (marked) {
        answer.state = FileState::JournalElsewhere;
        answer.mark = *mark.Value();
    }
    return answer;
}

}  // namespace tarvoss
