#pragma once
// Turns the key the user entered (key type, key length and the part texts)
// into the four cipher key words.

#include "cipher/CipherKey.h"
#include "keys/KeyRules.h"
#include "platform/Result.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace tarvoss {

// The key as the lists and fields hold it; the lists' entries are the values
// of KeyType and KeyLength (KeyRules.h), -1 when nothing is selected.
struct KeyEntry {
    int keyType = 0;                               // any entry but Text counts as Numerical
    int keyLength = 0;                             // ignored by a text key
    std::array<std::string, kKeyPartCount> parts;  // the part texts, UTF-8
};

// Why a key as typed gives no key words, and the part the user is to look at.
struct KeyProblem {
    enum class Kind {
        OutsideCodePage,  // a text key with a character the code page lacks (TextKeyBytes.h)
        Incomplete,       // a text key of the wrong length, or an empty part
        Unusable,         // a 96- or 64-bit part that is not a signed 32-bit decimal number
    };
    Kind kind;
    int part;  // the part to mark, 1 to 5; 0 when no one part is to blame
};

// Checks the key as typed and makes its key words, in one pass over it:
// - a text key: its bytes by the code page, made once and wiped; each
//   character is one byte, so a selected length counts characters and bytes
//   alike; at most 16 bytes are taken, little-endian four to a word;
// - a numerical key: parts 1 to the length's part count must not be empty (a
//   key without a selected length has the parts of 128 bit and all-zero key
//   words); then the words as AssembleNumericalKey makes them.
// The first problem found, in that order, is the failure.
Result<CipherKey, KeyProblem> ReadKeyEntry(const KeyEntry& entry);

// The two halves of ReadKeyEntry for a caller that holds the key in its own
// form and checks it itself (the command line). A text key from its code-page bytes (see
// TextKeyBytes.h): at most 16 bytes are taken, little-endian four to a word,
// and the rest of the key is zero.
CipherKey TextKey(const std::string& bytes);
// A numerical key from its parts (a part beyond `parts` counts as empty):
// 128 bit joins the parts and cuts the digits into groups of ten; 96 and 64
// bit take parts 1 to 4 as one word each and refuse (false, `key` unchanged)
// a part that is not a signed 32-bit decimal number. Without a length `key`
// keeps its words and the result is true.
bool AssembleNumericalKey(std::optional<KeyLength> length, std::span<const std::string> parts, CipherKey& key);

}  // namespace tarvoss
