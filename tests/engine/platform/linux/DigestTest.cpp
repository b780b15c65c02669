/*
 * Checks the engine's SHA-256, HMAC-SHA-256, hex encoding and constant-time text comparison
 * against fixed expected digests and small edge cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Digest.h"

using engine::Digest;

namespace {

// Published test vectors (FIPS 180-2, RFC 4231), keys longer than a block included.
TEST(DigestTest, DigestsMatchThePublishedVectors) {
    EXPECT_EQ(Digest::hex(Digest::sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The empty message still yields a full-length digest, and only its size is checked here.
    EXPECT_EQ(Digest::sha256("").size(), Digest::kSha256Size);
    struct HmacCase {
        std::string key;
        std::string message;
        const char* hex;
    };
    // The 131-byte key is longer than the 64-byte SHA-256 block, so the HMAC must hash that key
    // first; the last case has an empty key and an empty message.
    const std::vector<HmacCase> cases = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const HmacCase& c : cases) {
        // Labels any failure with the message, so the failing case can be told apart.
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Digest::hex(Digest::hmacSha256(c.key, c.message)), c.hex);
    }
}

TEST(DigestTest, ConstantTimeEqualityComparesWholeTexts) {
    EXPECT_TRUE(Digest::equalInConstantTime("", ""));
    // Embedded NUL bytes take part in the comparison, so texts are compared by their full length
    // and not up to the first NUL.
    EXPECT_TRUE(Digest::equalInConstantTime(std::string("a\0b", 3), std::string("a\0b", 3)));
    EXPECT_FALSE(Digest::equalInConstantTime(std::string("a\0b", 3), std::string("a\0c", 3)));
    EXPECT_FALSE(Digest::equalInConstantTime("abc", "abd"));
    // Texts of unequal length compare unequal even when one is a prefix of the other.
    EXPECT_FALSE(Digest::equalInConstantTime("abc", "ab"));
    EXPECT_FALSE(Digest::equalInConstantTime("", "a"));
}

}  // namespace
