#include "journal/InterruptedInPlaceRun.h"

#include <string>

#include "journal/InPlaceJournal.h"
#include "platform/FileAttributes.h"

namespace tarvoss {

bool InPlaceRunInterrupted(const FileIdentity& identity) {
    const std::string journal = JournalPathFor(identity);
    if (journal.empty()) return false;  // no home folder: no journal was ever written
    const Status exists = EntryExists(journal);
    // A missing name, or a state folder that is no folder at all, holds no journal.
    return exists || (!FailedWith(exists, ErrorCondition::NotFound) && !FailedWith(exists, ErrorCondition::NotFolder));
}

}  // namespace tarvoss
