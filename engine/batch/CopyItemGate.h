#pragma once
// Both files of a copy asked at the gate (gate/FileGate.h) before anything is
// read or replaced: the source, held and locked by its ItemSource until the
// item ends (so its deletion after the copy happens under the same lock), and
// an existing destination, held and locked by `destinationGuard` until the
// copy has taken its name. A file that an in-place run left half done, or
// transforms now, is neither copied, nor replaced, nor deleted.

#include <string>

#include "batch/ItemSource.h"
#include "batch/RunTexts.h"
#include "platform/FileRecord.h"

namespace tarvoss {

// Fails, with `detail` the line the user reads, where either file may not be
// touched now; nothing of either has changed then.
Status ClearCopyItem(const RunTexts& texts, ItemSource& source, const std::string& destination,
                     FileRecord& destinationGuard, std::string& detail);

}  // namespace tarvoss
