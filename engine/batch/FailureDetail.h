#pragma once
// The detail line under a file that failed in a run.

#include <string>
#include <string_view>

#include "batch/RunTexts.h"
#include "transforms/FileTransforms.h"

namespace tarvoss {

// Called right after the transform of `source` failed with `failure`, and
// named after what it says: a file too large for the encrypted layout; a
// file being decrypted that does not have the layout ("Read error. Maybe the
// file was never encrypted."); a read that failed ("Read error:" and the
// system's reason); any other system error in the system's own words; and
// "System error has occurred." only where the system gave no code.
std::string ItemFailureDetail(const RunTexts& texts, Direction direction, const std::string& source,
                              const SystemError& failure);

// The system's description of `failure` (ending in CR LF), marked as a read
// where it was one; "System error has occurred." for code 0; the run's own
// words for a copy refused because the run copied another item to its name.
std::string SystemFailureDetail(const RunTexts& texts, const SystemError& failure);

}  // namespace tarvoss
