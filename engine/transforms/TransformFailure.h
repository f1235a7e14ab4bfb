#pragma once
// How a transform that was handed a report reports its failure.

#include <string>

#include "platform/SystemError.h"

namespace tarvoss {

class ErrorReport;

// With a `report`, reports `failure`: a file that is not an encrypted file in
// the error box "The specified file has an invalid format:" with `path`, any
// other failure as a system error.
void ReportTransformFailure(const ErrorReport* report, const std::string& path, const SystemError& failure);

}  // namespace tarvoss
