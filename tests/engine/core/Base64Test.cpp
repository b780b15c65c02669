/*
 * Checks the engine's base64 decoder three ways: a table of inputs that must decode or be refused,
 * the buffer-filling core that reports partial output on error, and round trips of line-wrapped
 * text from Python's encoder. base64Decode hands back a buffer that the tests own and free with
 * delete[], while base64DecodeInto writes into a buffer the caller supplies.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/base64.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

struct DecodeCase {
    const char* input;
    bool ok;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.input));
}

class Base64DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeTest, DecodesOrRefuses) {
    const DecodeCase& c = GetParam();
    const std::string input = c.input;
    // Starts as a non-null junk pointer so a refused input must actively set it to nullptr; a null
    // start would let the check below pass without the decoder touching it.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    const int length =
        base64Decode(reinterpret_cast<const unsigned char*>(input.data()), static_cast<unsigned int>(input.size()), &out);
    if (!c.ok) {
        EXPECT_EQ(length, 0);
        EXPECT_EQ(out, nullptr);
        return;
    }
    // Accepted input, even the empty string, must come back as a non-null buffer.
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), c.expected);
    delete[] out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Base64DecodeTest,
    ::testing::Values(DecodeCase{"QUJD", true, "ABC"}, DecodeCase{"QUI=", true, "AB"}, DecodeCase{"QQ==", true, "A"},
                      DecodeCase{"Q===", false, ""}, DecodeCase{"QUJDQ===", false, ""},
                      // Bytes outside the alphabet are skipped.
                      DecodeCase{" QU\r\nJ\tD\n", true, "ABC"}, DecodeCase{"Q*U#I=", true, "AB"},
                      // Without "=" an incomplete last group is dropped.
                      DecodeCase{"QUJDQUI", true, "ABC"}, DecodeCase{"QUJDQ", true, "ABC"},
                      // "=" ends the data wherever it is.
                      DecodeCase{"QUJD=QUJD", true, "ABC"}, DecodeCase{"", true, ""},
                      DecodeCase{"+/+/", true, "\xfb\xff\xbf"}));

// One full group decodes to ABC, then a lone character before the padding makes the next group
// invalid, so the call returns 1 yet still reports the 3 bytes already written, overwriting the
// 99.
TEST(Base64Core, ReportsBytesWrittenEvenOnError) {
    const std::string input = "QUJDQ=";
    unsigned char out[8] = {};
    unsigned int written = 99;
    EXPECT_EQ(base64DecodeInto(reinterpret_cast<const unsigned char*>(input.data()),
                               static_cast<unsigned int>(input.size()), out, &written),
              1);
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "ABC");
}

// Line-wrapped output of Python's encoder, as embedded images carry it.
TEST(Base64Decode, MatchesPythonEncoderOnWrappedData) {
    if (!testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    testsupport::TemporaryFolder folder;
    ASSERT_TRUE(folder.valid());
    // Sizes 0 to 3 cover every remainder of a three-byte group, while 1000 and 4097 give output
    // that encodebytes breaks into several newline-ended lines.
    for (int size : {0, 1, 2, 3, 1000, 4097}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(folder.run("python3 -c \"import base64,sys; d=bytes((i*131+7)%256 for i in range(" +
                               std::to_string(size) +
                               ")); open('raw','wb').write(d); open('b64','wb').write(base64.encodebytes(d))\""));
        const std::string raw = folder.read("raw");
        const std::string encoded = folder.read("b64");
        unsigned char* out = nullptr;
        const int length = base64Decode(reinterpret_cast<const unsigned char*>(encoded.data()),
                                        static_cast<unsigned int>(encoded.size()), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), raw);
        delete[] out;
    }
}

}  // namespace
