/*
 * Reports a transform's failure to the user only when the caller passed a report; a file not in
 * encrypted format gets its own box.
 */
#include "transforms/TransformFailure.h"

#include "report/ErrorReport.h"
#include "report/MessageBoxes.h"
#include "transforms/FileTransforms.h"

namespace tarvoss {

void ReportTransformFailure(const ErrorReport* report, const std::string& path, const SystemError& failure) {
    if (report == nullptr) return;
    // The format box names the path instead of showing the system error.
    if (failure.code == kNotEncryptedFile)
        report->Boxes().ShowError("The specified file has an invalid format:\r\n" + path, "Error");
    else
        report->Report(failure);
}

}  // namespace tarvoss
