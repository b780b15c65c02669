/*
 * Tests the free string helpers: URL-safe base64 in both directions, number printing and comma
 * grouping, clamped text-to-int reading, in-place replaceAll and decodeUrl, splitString and the
 * path helpers. Most tests are tables of cases checked in a loop, with the input streamed into the
 * failure message; the random-bytes base64 test compares against Python's urlsafe_b64encode and is
 * skipped when python3 is missing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "game/foundation/VRKStringUtils.h"

namespace {

// Builds raw bytes from int values so the tables can list bytes like 0xFB or NUL directly.
std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string encode(const std::string& bytes) {
    // encodeBase64 takes a pointer and an int length; passing size() keeps embedded NUL bytes.
    return encodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST(StringUtilsTest, Base64EncodesTheRfcVectorsAndTheUrlSafeValues) {
    const struct Case {
        std::string bytes;
        const char* text;
    } cases[] = {
        // RFC 4648, section 10.
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {"a", "YQ=="},
        // 62 and 63 are '-' and '_', never '+' and '/'.
        {bytesOf({0xFB, 0xFF}), "-_8="},
        {bytesOf({0xFB, 0xEF, 0xBE}), "----"},
        {bytesOf({0xFF, 0xFF, 0xFF}), "____"},
        // NUL bytes are data like any other.
        {bytesOf({0x00, 0x00, 0x00, 0x00}), "AAAAAA=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.bytes), c.text) << testsupport::hexOf(c.bytes);
        // Each case is checked both ways, so decoding must take back its own padded output.
        EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
    }
    // A null pointer or a negative length gives an empty string.
    EXPECT_EQ(encodeBase64(nullptr, 5), "");
    const unsigned char one = 'a';
    EXPECT_EQ(encodeBase64(&one, -1), "");
}

TEST(StringUtilsTest, Base64DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    const struct Case {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"YWI=", "ab"},
        {"YW", "a"},          // a cut group of two gives one byte
        {"YWJ", "ab"},        // of three, two bytes
        {"Y", ""},            // of one, nothing
        {"YWJj+YWJj", "abc"}, // '+' is not in this alphabet
        {"YWJj/YWJj", "abc"},
        {"YWJj=YWJj", "abc"},
        {"YW\nJj", "a"},
        {"=YWJj", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Decoding keeps what it has when it stops: "YWJj+YWJj" gives abc from the first group and
        // ignores the rest, and "YW\nJj" stops after a two-character group, giving one byte.
        EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
    }
}

TEST(StringUtilsTest, Base64AgreesWithPythonOnRandomBytes) {
    if (!testsupport::hasPython()) {
        GTEST_SKIP() << "python3 is not installed";
    }
    // A fixed seed keeps the samples the same on every run.
    std::mt19937 random(20240611);
    std::vector<std::string> samples;
    // Lengths 0 to 39 hit every remainder of three many times, so each padding case is compared.
    for (int length = 0; length < 40; ++length) {
        std::string bytes;
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(random() & 0xFF);
        }
        samples.push_back(bytes);
    }
    std::string arguments;
    for (const std::string& sample : samples) {
        // Hex carries NUL and other raw bytes through the shell; the x prefix, dropped by a[1:],
        // keeps the empty sample as an argument.
        arguments += " x" + testsupport::hexOf(sample);
    }
    std::string output;
    ASSERT_TRUE(testsupport::runCommand(
        "python3 -c 'import base64, sys\nfor a in sys.argv[1:]: "
        "print(base64.urlsafe_b64encode(bytes.fromhex(a[1:])).decode())'" +
            arguments,
        &output));
    std::list<std::string> lines = splitString(output, "\n");
    ASSERT_EQ(lines.size(), samples.size() + 1);  // and the final newline
    auto line = lines.begin();
    for (const std::string& sample : samples) {
        EXPECT_EQ(encode(sample), *line) << testsupport::hexOf(sample);
        // Python pads with '=', which decoding treats as the end of the data.
        EXPECT_EQ(decodeBase64(*line), sample) << *line;
        ++line;
    }
}

TEST(StringUtilsTest, UrlFileNamesTurnThePadsIntoUnderscores) {
    // Pads become '_': one byte gives two characters and two pads, two bytes three characters and
    // one pad.
    EXPECT_EQ(encodeBase64ForUrl("a"), "YQ__");
    EXPECT_EQ(encodeBase64ForUrl("ab"), "YWI_");
    EXPECT_EQ(encodeBase64ForUrl("abc"), "YWJj");
    EXPECT_EQ(encodeBase64ForUrl("http://example.com/a.png?x=1"), "aHR0cDovL2V4YW1wbGUuY29tL2EucG5nP3g9MQ__");
}

TEST(StringUtilsTest, NumbersReadAsTheyArePrinted) {
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(-42), "-42");
    // INT_MIN prints in full even though its magnitude does not fit in an int.
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(int64ToString(INT64_C(9007199254740993)), "9007199254740993");
    EXPECT_EQ(int64ToString(INT64_MIN), "-9223372036854775808");

    const struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1,000"},
        {100000, "100,000"}, {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-1234, "-1,234"},  {-123, "-123"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        // Digits group in threes from the right, and the minus sign sits before the first group.
        EXPECT_EQ(formatNumberWithCommas(c.value), c.text) << c.value;
    }
}

// Texts from outside read as atoi reads them, but a number past the int
// range saturates instead of being undefined.
TEST(StringUtilsTest, ClampedTextsReadAsAtoiWithinTheIntRange) {
    const struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"200", 200},
        {"  -7 apples", -7},
        {"+12.9", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        // "+12.9" gives 12: a leading sign is read and reading stops at the first non-digit, here
        // the dot.
        EXPECT_EQ(clampedTextToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(StringUtilsTest, ReplaceAllChangesTheArgumentAndNeverSearchesInsertedText) {
    const struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a.b.c", ".", "", "abc"},
        {"abab", "ab", "b", "bb"},
        {"xyz", "q", "Q", "xyz"},
        {"", "a", "b", ""},
        {"aaaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},  // an empty pattern changes nothing
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The argument itself is changed and also returned; after each match the search resumes
        // past the inserted text, so "aaa" with a to aa gives six a's, and "aaaa" with aa to a
        // gives aa because matches do not overlap.
        EXPECT_EQ(replaceAll(text, c.from, c.to), c.result) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(StringUtilsTest, SplitKeepsEveryEmptyPiece) {
    using Pieces = std::list<std::string>;
    const struct Case {
        const char* text;
        const char* delimiter;
        Pieces pieces;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"a::b::", "::", {"a", "b", ""}},
        {"/usr/lib/", "/", {"", "usr", "lib", ""}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        // In every case here n delimiters give n + 1 pieces, so an empty text is one empty piece;
        // an empty delimiter leaves the text whole.
        EXPECT_EQ(splitString(c.text, c.delimiter), c.pieces) << c.text;
    }
}

TEST(StringUtilsTest, UrlDecodingDecodesEachOfItsEscapesOnce) {
    const struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"https%3A%2F%2Fexample.com%2Fa%3Fx%3D1%26y%3D2%2C3", "https://example.com/a?x=1&y=2,3"},
        // An escaped percent sign stays a percent sign, whatever follows it.
        {"%2526", "%26"},
        {"%253F", "%3F"},
        {"%252C", "%2C"},
        {"%252F", "%2F"},
        {"%25%26", "%&"},
        // Lower-case hex, other escapes and '+' stay as they are.
        {"%3a%2f", "%3a%2f"},
        {"a%20b+c", "a%20b+c"},
        {"100%", "100%"},
        {"%2", "%2"},
        {"%", "%"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(decodeUrl(text), c.decoded) << c.text;
        // decodeUrl changes its argument and returns it; "%25%26" shows two escapes side by side,
        // each decoded once, giving "%&".
        EXPECT_EQ(text, c.decoded) << c.text;
    }
}

TEST(StringUtilsTest, DirectoryAndExtensionOfAPath) {
    const struct Case {
        const char* path;
        const char* directory;
        const char* extension;
    } cases[] = {
        {"dir/sub/file.png", "dir/sub/", "png"},
        {"file.png", "", "png"},
        {"/file.png", "/", "png"},
        {"dir/sub", "dir/sub/", ""},
        {"dir/sub/", "dir/sub/", ""},
        {"", "/", ""},
        {"/", "/", ""},
        // The dot decides, not the trailing slash.
        {"a/b.c/", "a/", "c/"},
        {"a.b/c", "a.b/c/", "b/c"},
        {"MetaData/hd/table.vkj", "MetaData/hd/", "vkj"},
        {"archive.tar.gz", "", "gz"},
    };
    for (const Case& c : cases) {
        // A path with no dot is taken as a directory: a slash is added unless present, and an
        // empty path gives "/".
        EXPECT_EQ(getDirectoryOfPath(c.path), c.directory) << c.path;
        // The extension is everything after the last dot, slashes included, so archive.tar.gz
        // gives gz and a.b/c gives b/c.
        EXPECT_EQ(getFileExtension(c.path), c.extension) << c.path;
    }
}

}  // namespace
