/*
 * Turns the key option's text into a CipherKey by the key rule for the chosen type and length. A
 * text key is converted to one byte per character and must have exactly the rule's number of
 * characters; a numerical key is trimmed of spaces and tabs, split on "-", and each group checked
 * for length and allowed characters before AssembleNumericalKey builds the key. Copies of key
 * material made on the way are held by WipedAtExit objects, and no error message repeats the key.
 */
#include "KeyArgument.h"

#include "keys/KeyWipe.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "keys/KeyRules.h"
#include "keys/TextKeyBytes.h"

namespace tarvoss::cli {
namespace {

// The separator count plus one is exactly the number of parts, so the reserve covers them:
// "12-34-5" has 2 separators and gives 3 parts. An empty text gives one empty part, and "1--2"
// gives three with the middle one empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    // Sized up front: growth would leave copies of the key's groups behind.
    std::vector<std::string> parts;
    parts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    parts.emplace_back();
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

bool ReadKey(const std::string& type, const std::string& length, const std::string& text, CipherKey& key,
             std::string& error) {
    const std::optional<KeyLength> keyLength = KeyLengthNamed(length);
    if (!keyLength) {
        error = "unknown key length \"" + length + "\"";
        return false;
    }
    // An unknown type name falls back to numerical here.
    const KeyType keyType = KeyTypeNamed(type).value_or(KeyType::Numerical);
    const KeyRule& rule = KeyRuleFor(keyType, *keyLength);
    const std::string bits = std::string(rule.bits) + " bit";

    if (keyType == KeyType::Text) {
        // One byte per character, so the length counts both alike.
        std::optional<std::string> bytes = TextKeyBytes(text);
        if (!bytes) {
            error = std::string(kTextKeyOutsideCodePage);
            return false;
        }
        const WipedAtExit<std::string> wipeBytes(*bytes);
        const std::size_t count = bytes->size();
        // For a text key partCharacters is the whole key's length; for a numerical key it is the
        // most digits one group may have.
        if (count != static_cast<std::size_t>(rule.partCharacters)) {
            error = "a " + bits + " text key must have exactly " + std::to_string(rule.partCharacters) +
                    " characters; this one has " + std::to_string(count);
            return false;
        }
        key = TextKey(*bytes);
        return true;
    }
    // Spaces and tabs around a numerical key are not part of it (cmd keeps
    // the one before a pipe: "echo KEY | tarvoss-cli ...").
    std::string_view groups = text;
    while (!groups.empty() && (groups.front() == ' ' || groups.front() == '\t')) groups.remove_prefix(1);
    while (!groups.empty() && (groups.back() == ' ' || groups.back() == '\t')) groups.remove_suffix(1);
    // "1-2-3-4-5" gives five groups; an empty key gives one empty group, which fails the count for
    // any rule with more than one part.
    std::vector<std::string> parts = Split(groups, '-');
    const WipedAtExit<std::vector<std::string>> wipeParts(parts);
    if (parts.size() != static_cast<std::size_t>(rule.parts)) {
        error = "a " + bits + " numerical key is " + std::to_string(rule.parts) +
                " groups of digits joined by \"-\"; this one has " + std::to_string(parts.size());
        return false;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t digits = static_cast<std::size_t>(rule.partCharacters);
        // Rejects an empty group, one longer than the rule allows, or one with characters outside
        // the rule's set.
        if (parts[i].empty() || parts[i].size() > digits || !AllowedKeyText(rule.characters, parts[i])) {
            // Names the group and the rule, never what was typed.
            error = "group " + std::to_string(i + 1) + " of the key must be 1 to " +
                    std::to_string(rule.partCharacters) + " digits";
            return false;
        }
    }
    // The groups passed every check above, and a key the assembly still refuses gets a message
    // that says nothing of its contents.
    if (!AssembleNumericalKey(*keyLength, parts, key)) {
        error = "the key cannot be used";
        return false;
    }
    return true;
}

}  // namespace tarvoss::cli
