/*
 * Builds and parses the mark text: a journal= line followed by a user= line.
 */
#include "platform/FileMark.h"

#include <string_view>

namespace tarvoss {

namespace {

// The mark's first line: the journal's path; its second: the user.
constexpr std::string_view kJournalLine = "journal=";
constexpr std::string_view kUserLine = "\nuser=";

}  // namespace

std::string JournalOfMark(const std::string& mark) {
    if (mark.rfind(kJournalLine, 0) != 0) return {};
    // The journal path ends where the user line starts, or at the end when there is none:
    // "journal=/j\nuser=u" gives "/j".
    const std::size_t end = mark.find(kUserLine);
    return mark.substr(kJournalLine.size(), end == std::string::npos ? std::string::npos : end - kJournalLine.size());
}

std::string UserOfMark(const std::string& mark) {
    // Everything after the first user line is the user; a mark without a user line gives an empty
    // user.
    const std::size_t at = mark.find(kUserLine);
    return at == std::string::npos ? std::string() : mark.substr(at + kUserLine.size());
}

std::string MarkTextOf(const std::string& journalPath, const std::string& user) {
    return std::string(kJournalLine) + journalPath + std::string(kUserLine) + user;
}

}  // namespace tarvoss
