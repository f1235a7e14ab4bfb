/*
 * String helpers: space-only trimming, number appending through std::to_string, and an error
 * description with a fallback for code 0.
 */
#include "common/Strings.h"

#include "platform/ErrorText.h"

namespace tarvoss {

std::string TrimLeftSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Empty or all-space text gives npos, so an empty string.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRightSpaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    // last + 1 keeps the last non-space: "ab  " gives "ab".
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string AppendNumber(std::string_view text, std::int64_t value) {
    return std::string(text) + std::to_string(value);
}

std::string ErrorTextOr(const SystemError& error, std::string_view fallback) {
    return error.code == 0 ? std::string(fallback) : DescribeError(error.code);
}

}  // namespace tarvoss
