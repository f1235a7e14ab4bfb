/*
 * Turns what happened to an in-place run into a report and into the sentence the user reads.
 * RefusalReport maps the gate's answer to an outcome. InPlaceFailureText picks the text for each
 * outcome. Where a text holds "%reason%", the system's description of the report's error is put in
 * its place. For a journal that cannot be reached, the journal path and user are read from the
 * file's mark and filled in instead.
 */
#include "transforms/InPlaceOutcome.h"

#include "platform/ErrorText.h"
#include "platform/FileMark.h"

#include <string_view>

namespace tarvoss {
namespace {

std::string Reason(int code) {
    // Trailing CR and LF characters are trimmed so the description can sit inside a sentence.
    std::string text = DescribeError(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// `text` with its "%reason%" replaced by the system's description of `code`.
std::string Replaced(std::string text, std::string_view placeholder, const std::string& value) {
    // Only the first occurrence is replaced; a text without the placeholder comes back unchanged.
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// A reason that a sentence ends after is given without its own full stop
// (the system's texts end in one on some systems, not on others).
std::string WithReason(std::string text, int code) {
    static constexpr std::string_view kReason = "%reason%";
    std::string reason = Reason(code);
    const std::size_t at = text.find(kReason);
    // For example, "%reason%. The file is only partly transformed" with the reason "Access
    // denied." yields "Access denied. The file…" rather than a doubled full stop.
    if (at != std::string::npos && text.compare(at + kReason.size(), 1, ".") == 0)
        while (!reason.empty() && reason.back() == '.') reason.pop_back();
    return Replaced(std::move(text), kReason, reason);
}

}  // namespace

InPlaceReport RefusalReport(const GateAnswer& answer) {
    InPlaceReport report;
    report.error = answer.error;
    switch (answer.state) {
    case FileState::InUse: report.outcome = InPlaceOutcome::Locked; break;
    case FileState::JournalUnreadable: report.outcome = InPlaceOutcome::JournalUnreadable; break;
    case FileState::JournalElsewhere:
        report.outcome = InPlaceOutcome::JournalElsewhere;
        report.mark = answer.mark;
        break;
    // Every other gate state is reported as a damaged journal.
    default: report.outcome = InPlaceOutcome::JournalDamaged; break;
    }
    // Only Locked and JournalUnreadable keep the gate's own error; every other refusal carries
    // BadData.
    if (report.outcome != InPlaceOutcome::Locked && report.outcome != InPlaceOutcome::JournalUnreadable)
        report.error = SystemError{ErrorCode(ErrorCondition::BadData)};
    return report;
}

std::string InPlaceFailureText(const InPlaceReport& report, const InPlaceTexts& texts) {
    // The pending direction only matters for WrongKey and FinishedOtherWay.
    const bool encryption = report.pending == Direction::Encrypt;
    switch (report.outcome) {
    case InPlaceOutcome::Done: return {};
    case InPlaceOutcome::Locked: return texts.inPlaceLocked;
    case InPlaceOutcome::JournalUnwritable: return WithReason(texts.inPlaceJournalUnwritable, report.error.code);
    case InPlaceOutcome::JournalUnreadable: return WithReason(texts.inPlaceJournalUnreadable, report.error.code);
    case InPlaceOutcome::WrongKey:
        return encryption ? texts.inPlaceWrongKeyEncryption : texts.inPlaceWrongKeyDecryption;
    case InPlaceOutcome::FinishedOtherWay:
        return encryption ? texts.inPlaceFinishedEncryption : texts.inPlaceFinishedDecryption;
    case InPlaceOutcome::Unfinished: return WithReason(texts.inPlaceUnfinished, report.error.code);
    case InPlaceOutcome::JournalDamaged: return texts.inPlaceJournalDamaged;
    case InPlaceOutcome::FileChanged: return texts.inPlaceFileChanged;
    case InPlaceOutcome::LengthChanged: return texts.inPlaceLengthChanged;
    // This text has no placeholder, so the reason follows after a space.
    case InPlaceOutcome::JournalNotRemoved: return texts.inPlaceJournalNotRemoved + " " + Reason(report.error.code);
    case InPlaceOutcome::JournalElsewhere: {
        const std::string user = UserOfMark(report.mark);
        return Replaced(Replaced(texts.inPlaceJournalElsewhere, "%journal%", JournalOfMark(report.mark)), "%user%",
                        user.empty() ? "?" : user);
    }
    }
    // Reached only for a value outside the named outcomes, since the switch returns for each of
    // them.
    return {};
}

}  // namespace tarvoss
