#include "platform/FileMark.h"

#include "platform/FileRecord.h"

namespace tarvoss {

// Files on Windows carry no mark yet: a half-done file is found by its
// journal alone (by its volume and file index, or by its path and birth).
std::string UnfinishedMarkText(const std::string& journalPath) { return MarkTextOf(journalPath, {}); }

SystemResult<std::optional<std::string>> ReadUnfinishedMark(const FileRecord&) {
    return Failed(ErrorCondition::NotSupported);
}

Status SetUnfinishedMark(const FileRecord&, const std::string&) { return Failed(ErrorCondition::NotSupported); }

Status ClearUnfinishedMark(const FileRecord&) { return {}; }

}  // namespace tarvoss
