#pragma once

#include <vector>

namespace engine {

// Number of characters in NUL-terminated UTF-8 text, stepping from lead byte
// to lead byte. A sequence cut short by the end of the text counts as one.
int utf8CharCount(const char* text);

// The text as 16-bit character codes in a new array ending in 0 (free it with
// delete[]). Malformed sequences and sequences cut short by the end of the
// text become 0xFFFF; characters above U+FFFF keep only their low 16 bits.
unsigned short* utf8ToUtf16(const char* text);

// Units before the first 0.
int utf16Length(const unsigned short* units);

bool isUnicodeSpace(unsigned short c);

// Removes the run of whitespace at the end.
void trimTrailingSpaces(std::vector<unsigned short>& text);

// Index of the last character that is not a blank (0x20), or -1.
int lastNonSpaceIndex(const std::vector<unsigned short>& text);

}  // namespace engine
