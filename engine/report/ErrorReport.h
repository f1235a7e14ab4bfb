#pragma once
// The one reaction to a failing system call: its error is described in the
// system's words, appended to "Errors.log" in the current directory (in the
// user's state folder where the current one cannot take it), and shown in an
// error box captioned "Error". Nothing happens for code 0.
//
// Each front end makes one report over its message boxes at start-up and
// hands it to the code that reports failures.

#include <cstdint>
#include <string>

#include "platform/SystemError.h"

namespace tarvoss {

class MessageBoxes;

class ErrorReport {
public:
    // `boxes` (not owned) must outlive the report.
    explicit ErrorReport(MessageBoxes& boxes) : boxes_(boxes) {}

    // Reports `error`, as above.
    void Report(const SystemError& error) const;

    // Appends one entry for `code` with `description` to "Errors.log".
    // Failures of the writer's own steps are shown in an error box but never
    // written to the log again, so a log that cannot be opened does not report
    // itself forever. Entries of several threads are written one after the other.
    void WriteErrorLog(std::uint32_t code, const std::string& description) const;

    // The boxes the report shows its errors in.
    MessageBoxes& Boxes() const { return boxes_; }

private:
    MessageBoxes& boxes_;
};

// The six pieces of one log entry, joined: exposed for the tests.
std::string FormatErrorLogEntry(std::uint32_t code, const std::string& description);

}  // namespace tarvoss
