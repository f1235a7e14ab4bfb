#pragma once
// The key's line as --key-stdin reads it from a file or a pipe: what editors
// and shells put around a key is not part of it, and a text key saved in the
// Western European code page (what Notepad calls "ANSI") is read as such.

#include <string>

namespace tarvoss::cli {

enum class KeyLineEncoding {
    Ascii,         // nothing beyond ASCII: every encoding reads it alike
    Utf8,          // UTF-8
    Utf8WithMark,  // UTF-8 after a byte-order mark
    Windows1252,   // not UTF-8: Windows-1252, one byte a character
};

// Makes `line`, as read from standard input, the key's text in UTF-8, in
// place: a byte-order mark at its start and a carriage return at its end are
// dropped, and a line that is not valid UTF-8 is taken as Windows-1252 (left
// as it is when it is not that either, for the key's check to refuse).
KeyLineEncoding ReadKeyLineText(std::string& line);

// The words that say how a text key's line was read; empty when it was ASCII.
std::string KeyLineNote(KeyLineEncoding encoding);

}  // namespace tarvoss::cli
