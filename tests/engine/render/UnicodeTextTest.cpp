/*
 * Checks the UTF-8 to UTF-16 decoder, its character count and UTF-16 length, the whitespace test
 * and trailing-space trimming. Each test runs a table of cases, and SCOPED_TRACE labels a failure
 * with its case. Every input is copied into a block of exactly its own size, so a decoder that
 * reads past the NUL trips the sanitizer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/UnicodeText.h"

using namespace engine;

namespace {

using Units = std::vector<unsigned short>;

// The text in a heap block of exactly its length plus the NUL, so that a read
// past the terminator is caught by the address sanitizer.
std::unique_ptr<char[]> exactCopy(const std::string& bytes) {
    // The block holds size + 1 chars. The empty case gets a one-byte block that holds only the
    // NUL.
    std::unique_ptr<char[]> copy(new char[bytes.size() + 1]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    return copy;
}

TEST(Utf8ToUtf16, DecodesAndReplacesMalformedSequences) {
    struct Case {
        const char* what;
        std::string bytes;
        Units units;
    };
    // Each case's units give both the count utf8CharCount must return and the decoded output. A
    // malformed or cut-off sequence still yields one 0xFFFF unit, so "\x41\xC3" counts 2 and
    // decodes to 0x0041, 0xFFFF.
    const Case cases[] = {
        {"empty", "", {}},
        {"ASCII and a two-byte letter", "\x41\xC3\xA9", {0x0041, 0x00E9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes keep their low 16 bits", "\xF0\x9F\x98\x80", {0xF600}},
        {"five bytes (U+200042)", "\xF8\x88\x80\x81\x82", {0x0042}},
        {"stray continuation byte", "\x80\x41", {0xFFFF, 0x0041}},
        {"0xFE and 0xFF", "\xFE\xFF\x41", {0xFFFF, 0xFFFF, 0x0041}},
        {"the step swallows a byte that is no continuation", "\xE2\x82\x41", {0xFFFF}},
        {"two-byte lead cut by the end", "\x41\xC3", {0x0041, 0xFFFF}},
        {"three-byte lead cut by the end", "\xE2\x82", {0xFFFF}},
        {"six-byte lead cut by the end", "\x41\xFC\x80\x80", {0x0041, 0xFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<char[]> text = exactCopy(c.bytes);
        EXPECT_EQ(utf8CharCount(text.get()), static_cast<int>(c.units.size()));
        const std::unique_ptr<unsigned short[]> units(utf8ToUtf16(text.get()));
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(utf16Length(units.get()), static_cast<int>(c.units.size()));
        // Compares size + 1 units so that the terminating 0 is checked too. The "three bytes" case
        // reads {0x20AC, 0}.
        EXPECT_EQ(Units(units.get(), units.get() + c.units.size() + 1),
                  [&] {
                      Units expected = c.units;
                      expected.push_back(0);
                      return expected;
                  }());
    }
}

// A null text counts 0 characters, has length 0 and still decodes to a non-null array whose first
// unit is the terminator.
TEST(Utf8ToUtf16, NullTextIsEmpty) {
    EXPECT_EQ(utf8CharCount(nullptr), 0);
    const std::unique_ptr<unsigned short[]> units(utf8ToUtf16(nullptr));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units[0], 0);
    EXPECT_EQ(utf16Length(nullptr), 0);
}

TEST(UnicodeSpace, MatchesTheWhitespaceSet) {
    const Units spaces = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2005,
                          0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    // Most of these sit right beside a space, such as 0x1FFF and 0x200B around 0x2000 and 0x200A,
    // so a range bound that is off by one fails.
    const Units others = {0x00, 0x08, 0x0E, 0x1F, 0x21, 0x41, 0x84, 0x86, 0x9F, 0x167F, 0x1681,
                          0x1FFF, 0x200B, 0x2027, 0x202A, 0x202E, 0x2030, 0x205E, 0x2060, 0x2FFF, 0x3001, 0xFEFF,
                          0xFFFF};
    for (unsigned short c : spaces) {
        EXPECT_TRUE(isUnicodeSpace(c)) << std::hex << c;
    }
    for (unsigned short c : others) {
        EXPECT_FALSE(isUnicodeSpace(c)) << std::hex << c;
    }
}

TEST(TrailingSpaces, TrimAndLastNonBlank) {
    struct Case {
        Units text;
        Units trimmed;
        int lastNonBlank;
    };
    const Case cases[] = {
        {{}, {}, -1},
        {{'a', 'b', ' ', '\n'}, {'a', 'b'}, 3},
        {{' ', ' ', ' '}, {}, -1},
        {{'a', 'b', '\n', ' '}, {'a', 'b'}, 2},
        {{'a', ' ', 'b'}, {'a', ' ', 'b'}, 2},
        {{'a', 0x3000, 0x00A0}, {'a'}, 2},
        {{' ', 'a'}, {' ', 'a'}, 1},
    };
    for (const Case& c : cases) {
        // Trimming works on a copy, so c.text stays whole for the lastNonSpaceIndex check. Both
        // the empty and the all-blank text give -1.
        Units text = c.text;
        trimTrailingSpaces(text);
        EXPECT_EQ(text, c.trimmed);
        // Only the blank itself counts for the index.
        EXPECT_EQ(lastNonSpaceIndex(c.text), c.lastNonBlank);
    }
}

}  // namespace
