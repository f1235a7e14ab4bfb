#include "gate/DropUnfinishedRun.h"

#include <algorithm>

#include "gate/FileGate.h"
#include "journal/InPlaceJournal.h"
#include "journal/PendingJournals.h"
#include "platform/FileAttributes.h"
#include "platform/FileMark.h"
#include "platform/PathText.h"

namespace tarvoss {

namespace {

// The full path of `path` with the links of its existing part resolved: a
// file that is gone is named in its folder, resolved as far as that exists.
std::string ResolvedAsFarAsItExists(const std::string& normal) {
    if (EntryExists(normal)) return ResolvedPath(normal);
    const std::string folder = ParentFolder(normal);
    if (folder.empty() || folder == normal) return normal;
    std::string resolved = ResolvedAsFarAsItExists(folder);
    if (resolved.empty() || resolved.back() != '/') resolved += '/';
    return resolved + normal.substr(FolderOfPath(normal).size());
}

}  // namespace

std::vector<std::string> JournalsNamingPath(const std::string& path) {
    FileIdentity identity;
    if (GetFileIdentity(path, identity)) {
        const std::string journal = JournalPathFor(identity);
        if (!journal.empty() && PathIsTaken(journal)) return {journal};
    }
    std::vector<std::string> found;
    // As the journal names it: absolute, through links, as far as there is a path.
    const std::string absolute = ResolvedAsFarAsItExists(path);
    for (const PendingJournal& item : ListPendingJournals())
        if (item.state == JournalState::Pending && item.header.path == absolute) found.push_back(item.journalPath);
    return found;
}

Status DropUnfinishedRun(const std::string& path, bool& found) {
    found = false;
    FileRecord file;
    file.access = FileAccess::Read;
    const Status opened = file.Open(path);
    // A file there that cannot be asked (the gate needs its handle) is not
    // known to be free of a live run: nothing is dropped.
    if (!opened && !FailedWith(opened, ErrorCondition::NotFound)) return opened;
    std::vector<std::string> journals;
    if (opened) {
        const GateAnswer answer = AskGate(file, FileUse::DropJournal, path);
        if (answer.For(FileUse::DropJournal) == GateVerdict::Refuse) {
            if (answer.state == FileState::InUse) return Failed(ErrorCondition::Locked);
            return Failure<SystemError>{answer.error};
        }
        if (!answer.journalPath.empty()) journals.push_back(answer.journalPath);
        found = answer.state != FileState::Clear;
    }
    // A file that is gone, or that stands at the path in another's place:
    // the journals that name the path.
    for (const std::string& journal : JournalsNamingPath(path))
        if (std::find(journals.begin(), journals.end(), journal) == journals.end()) journals.push_back(journal);
    found = found || !journals.empty();
    for (const std::string& journal : journals)
        if (const Status discarded = DiscardJournal(journal); !discarded) return discarded;
    // The mark goes once no journal names the file any more.
    if (!opened) return {};
    if (Status cleared = ClearUnfinishedMark(file); !cleared) return cleared;
    return file.Sync();
}

}  // namespace tarvoss
