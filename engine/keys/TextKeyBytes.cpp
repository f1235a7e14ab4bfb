/*
 * Converts between UTF-8 text and the single-byte code page of text keys. To get key bytes,
 * NextCodePoint walks the text one code point at a time and rejects malformed UTF-8, and ByteOf
 * maps each code point to one byte: code points below 0x80 and from 0xA0 to 0xFF stand for
 * themselves, and other code points have a byte only through kHighControls. Utf8OfWindows1252 goes
 * the other way and encodes each byte's code point. A zero entry in the table marks a byte with no
 * character, and such a byte makes the conversion fail.
 */
#include "keys/TextKeyBytes.h"

#include <array>
#include <cstdint>

#include "common/Wipe.h"

namespace tarvoss {
namespace {

// Bytes 0x80 to 0x9F; 0 where the code page defines no character. Every other
// byte stands for the code point of its own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// The next code point of `text` from `at`, moving `at` past it; nothing for
// bytes that are not valid UTF-8 (also overlong forms and surrogates).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    // The caller must have at below text.size(); every caller loops only while that holds.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t point = 0;
    // Two-byte form: for "é" (C3 A9), C3 gives extra 1 and point 3, and the loop then gives (3 <<
    // 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        point = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        // A sequence cut short by the end of the text fails here, so nothing is read beyond the
        // text.
        if (at >= text.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(text[at++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    // The smallest code point for each length. Anything below it is overlong: C0 80 decodes to 0
    // with extra 1, which is under 0x80 and so rejected.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return point;
}

std::optional<unsigned char> ByteOf(char32_t point) {
    // Code points 0x80 to 0x9F are not in this range, so they go on to the table, which has no
    // entry for any of them.
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<unsigned char>(point);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == point) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Writes at most three bytes. The points it gets come from single bytes or from kHighControls, and
// all of them are below 0x10000.
void AppendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (!NextCodePoint(text, at)) return false;
    return true;
}

std::optional<std::string> Utf8OfWindows1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);  // the most a character of the code page takes
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t point = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
        // Byte 0 maps to code point 0 and is kept, while an empty table entry has no character.
        // The text built so far is wiped before the call fails.
        if (point == 0 && byte != 0) {
            WipeText(text);
            return std::nullopt;
        }
        AppendUtf8(text, point);
    }
    return text;
}

// Each code point becomes exactly one byte, so the result's size is the number of characters. An
// empty text gives an empty string, not a failure.
std::optional<std::string> TextKeyBytes(std::string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> point = NextCodePoint(text, at);
        if (!point) return std::nullopt;
        const std::optional<unsigned char> byte = ByteOf(*point);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

}  // namespace tarvoss
