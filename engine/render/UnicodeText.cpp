/*
 * Converts NUL-terminated UTF-8 into 16-bit units, and offers whitespace helpers over unit
 * vectors. sequenceLength reads a length from a lead byte, availableLength cuts that length short
 * at the terminator, and decodeSequence assembles the value. utf8CharCount and utf8ToUtf16 both
 * step with availableLength, so the array sized from the count gets exactly one unit per step.
 */
#include "engine/render/UnicodeText.h"

#include <cstdint>

namespace engine {

namespace {

// This value is returned for stray, malformed or truncated sequences.
constexpr unsigned short kReplacementUnit = 0xFFFF;

// Sequence length announced by a lead byte; continuation bytes and 0xFE/0xFF
// count as one so that a walk always moves on.
int sequenceLength(unsigned char lead) {
    // Bytes below 0xC0 are ASCII or continuation bytes (0x80 to 0xBF), and both step by one.
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    if (lead < 0xF8) {
        return 4;
    }
    if (lead < 0xFC) {
        return 5;
    }
    if (lead < 0xFE) {
        return 6;
    }
    return 1;
}

// The announced length, shortened when the terminating NUL comes first.
int availableLength(const unsigned char* p) {
    const int announced = sequenceLength(*p);
    int length = 1;
    // Stopping at NUL keeps the walk from passing the terminator; for example, E2 82 followed by
    // NUL gives 2 rather than 3.
    while (length < announced && p[length] != 0) {
        ++length;
    }
    return length;
}

unsigned short decodeSequence(const unsigned char* p, int available) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return lead;
    }
    const int announced = sequenceLength(lead);
    // An announced length of 1 with a lead byte of 0x80 or more means a stray continuation byte,
    // or 0xFE or 0xFF.
    if (announced == 1 || available < announced) {
        return kReplacementUnit;
    }
    // The lead byte keeps 7 - length bits of the value.
    std::uint32_t value = lead & (0x7Fu >> announced);
    // For E2 82 AC the mask gives 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    for (int i = 1; i < announced; ++i) {
        // Each following byte must have the form 10xxxxxx, or the whole sequence becomes the
        // replacement unit.
        if ((p[i] & 0xC0u) != 0x80u) {
            return kReplacementUnit;
        }
        value = (value << 6) | (p[i] & 0x3Fu);
    }
    return static_cast<unsigned short>(value & 0xFFFFu);
}

}  // namespace

int utf8CharCount(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int count = 0;
    while (*p != 0) {
        // availableLength always returns at least 1, so the loop always reaches the terminator.
        p += availableLength(p);
        ++count;
    }
    return count;
}

unsigned short* utf8ToUtf16(const char* text) {
    const int count = utf8CharCount(text);
    // The +1 is for the terminating 0; for null text the count is 0, so the result holds only that
    // 0.
    auto* units = new unsigned short[static_cast<unsigned int>(count) + 1];
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < count; ++i) {
        const int available = availableLength(p);
        units[i] = decodeSequence(p, available);
        p += available;
    }
    units[count] = 0;
    return units;
}

int utf16Length(const unsigned short* units) {
    if (units == nullptr) {
        return 0;
    }
    int length = 0;
    while (units[length] != 0) {
        ++length;
    }
    return length;
}

bool isUnicodeSpace(unsigned short c) {
    // Tab through carriage return, space, NEL, no-break space and the Unicode space separators.
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

void trimTrailingSpaces(std::vector<unsigned short>& text) {
    while (!text.empty() && isUnicodeSpace(text.back())) {
        text.pop_back();
    }
}

// Only 0x20 counts as blank here, unlike isUnicodeSpace, so {'a', ' ', '\t'} gives 2.
int lastNonSpaceIndex(const std::vector<unsigned short>& text) {
    for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i) {
        if (text[static_cast<unsigned int>(i)] != 0x20) {
            return i;
        }
    }
    return -1;
}

}  // namespace engine
