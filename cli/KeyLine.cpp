/*
 * Turns a key line read from standard input into UTF-8 text and says how it was read.
 * ReadKeyLineText strips a leading byte-order mark and a trailing carriage return, then sorts the
 * line into one of four cases and converts a non-UTF-8 line from Windows-1252 in place.
 * KeyLineNote turns that case into the note shown for a text key.
 */
#include "KeyLine.h"

#include <optional>
#include <string_view>
#include <utility>

#include "common/Wipe.h"
#include "keys/TextKeyBytes.h"

namespace tarvoss::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

KeyLineEncoding ReadKeyLineText(std::string& line) {
    // Moved within the line's own buffer, which is wiped with it.
    const bool marked = line.starts_with(kByteOrderMark);
    if (marked) line.erase(0, kByteOrderMark.size());
    // Dropped after the mark, so "\xEF\xBB\xBFkey\r" ends as "key".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (marked) return KeyLineEncoding::Utf8WithMark;
    if (IsAscii(line)) return KeyLineEncoding::Ascii;
    if (IsUtf8(line)) return KeyLineEncoding::Utf8;
    std::optional<std::string> text = Utf8OfWindows1252(line);
    if (!text) return KeyLineEncoding::Windows1252;
    // The non-UTF-8 bytes are wiped before the converted text takes the string's place, so no
    // second copy of the key is left behind.
    WipeText(line);
    line = std::move(*text);
    return KeyLineEncoding::Windows1252;
}

std::string KeyLineNote(KeyLineEncoding encoding) {
    switch (encoding) {
    case KeyLineEncoding::Ascii: return {};
    case KeyLineEncoding::Utf8: return "the key on standard input was read as UTF-8";
    case KeyLineEncoding::Utf8WithMark:
        return "the key on standard input was read as UTF-8 (its byte-order mark is not part of it)";
    case KeyLineEncoding::Windows1252: return "the key on standard input is not UTF-8: it was read as Windows-1252";
    }
    return {};
}

}  // namespace tarvoss::cli
