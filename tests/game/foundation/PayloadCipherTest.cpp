/*
 * Checks the payload cipher: encryptPayload and decryptPayload, and the tagged forms that join a
 * 20-character tag, a '^' and the payload and report tampering. Keys come from GameSettings, which
 * the fixture makes read two environment variables with no settings file present. The last test
 * covers the keys used without those variables and the keys read from a settings file. One test
 * compares output with a Python one-liner that XORs each byte with the repeating key and URL-safe
 * Base64 encodes the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PayloadCipher.h"

using testsupport::TemporaryFolder;

namespace {

constexpr char kPayloadKey[] = "0123456789abcdefghijklmno";
constexpr char kTagKey[] = "ABCDEFGHIJKLMNO";

// Known keys from the environment, and a data home without a settings file.
class PayloadCipherTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformDirectories::setDataHome(data.path());
        ::setenv("RUNNER_PAYLOAD_KEY", kPayloadKey, 1);
        ::setenv("RUNNER_TAG_KEY", kTagKey, 1);
        // reload is called after setenv so the settings pick up these keys before any test
        // enciphers.
        GameSettings::getInstance()->reload();
    }
    void TearDown() override {
        ::unsetenv("RUNNER_PAYLOAD_KEY");
        ::unsetenv("RUNNER_TAG_KEY");
        testsupport::forgetGameFilesAndStores();
    }

    TemporaryFolder data;
};

// Lengths 1, 2 and 3 cover each padding case. The 11-byte text carries NULs through an explicit
// length, and the 1000-byte text is longer than the 25-character key, so the key repeats.
const std::vector<std::string> kTexts = {
    "a",
    "ab",
    "abc",
    "{\"responseCode\":\"200\"}",
    std::string("nul\0inside\0", 11),
    "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80 UTF-8",
    std::string(1000, 'x'),
};

TEST_F(PayloadCipherTest, RoundTripsEveryByteAndNeverLooksPlain) {
    for (const std::string& text : kTexts) {
        // Only the first 16 bytes, as hex, name the case, so NULs and long texts stay readable in
        // failures.
        SCOPED_TRACE(testsupport::hexOf(text.substr(0, 16)));
        const std::string enciphered = encryptPayload(text);
        EXPECT_EQ(decryptPayload(enciphered), text);
        ASSERT_FALSE(enciphered.empty());
        // decryptPayload passes text that starts with '{' through unchanged, as a later test
        // shows, so enciphered text starting with it would come back undeciphered.
        EXPECT_NE(enciphered[0], '{');
        // Four output characters per started group of three input bytes: 1 byte gives 4, 11 bytes
        // give 16 and 1000 bytes give 1336.
        EXPECT_EQ(enciphered.size(), (text.size() + 2) / 3 * 4);
        EXPECT_EQ(enciphered.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_="),
                  std::string::npos);
    }
    EXPECT_EQ(encryptPayload(""), "");
    EXPECT_EQ(decryptPayload(""), "");
}

TEST_F(PayloadCipherTest, MatchesAnIndependentImplementation) {
    if (!testsupport::hasPython()) {
        GTEST_SKIP() << "python3 is needed";
    }
    for (const std::string& text : kTexts) {
        std::string expected;
        ASSERT_TRUE(testsupport::runCommand(
            "python3 -c 'import base64, sys; k = sys.argv[1].encode(); d = bytes.fromhex(sys.argv[2]); "
            "print(base64.urlsafe_b64encode(bytes(b ^ k[i % len(k)] for i, b in enumerate(d))).decode(), end=\"\")' " +
                testsupport::quoted(kPayloadKey) + " " + testsupport::hexOf(text),
            &expected));
        EXPECT_EQ(encryptPayload(text), expected);
    }
}

TEST_F(PayloadCipherTest, PaddingFollowsTheLastGroup) {
    // One input byte leaves two '=' after two data characters; two bytes leave one '=' in the last
    // place.
    EXPECT_EQ(encryptPayload("a").substr(2), "==");
    EXPECT_NE(encryptPayload("ab")[2], '=');
    EXPECT_EQ(encryptPayload("ab")[3], '=');
    EXPECT_EQ(encryptPayload("abc").find('='), std::string::npos);
}

TEST_F(PayloadCipherTest, DecipheringStopsAtTheFirstForeignCharacter) {
    // Only a leading '{' is passed through; '[' or a space as the first character is foreign and
    // gives empty output.
    EXPECT_EQ(decryptPayload("{\"plain\":1}"), "{\"plain\":1}");
    EXPECT_EQ(decryptPayload("[1,2]"), "");
    EXPECT_EQ(decryptPayload(" " + encryptPayload("{}")), "");
    const std::string text = "abcdefghijkl";
    std::string cut = encryptPayload(text);
    cut.insert(8, "\n");
    // The 12 bytes encode to 16 characters. A newline after the eighth stops decoding there, and
    // those eight characters give the first 6 bytes.
    EXPECT_EQ(decryptPayload(cut), text.substr(0, 6));
    // A URL-safe alphabet only: the standard one's '+' and '/' stop it too.
    std::string standard = encryptPayload(text);
    standard.insert(4, "+");
    // The '+' after four characters leaves one whole group, so 3 bytes come back.
    EXPECT_EQ(decryptPayload(standard), text.substr(0, 3));
}

TEST_F(PayloadCipherTest, TaggedRecordsRoundTripAndTellWhenAltered) {
    for (const std::string& text : kTexts) {
        const std::string record = encryptPayloadWithTag(text);
        ASSERT_GT(record.size(), 21U);
        EXPECT_EQ(record.find('^'), 20U);  // the tag is always 20 characters
        bool tampered = true;
        EXPECT_EQ(decryptPayloadWithTag(record, &tampered), text);
        EXPECT_FALSE(tampered);
        EXPECT_EQ(decryptPayloadWithTag(record, nullptr), text);
    }
    // A 1-byte text gives 20 tag characters, the '^' and 4 payload characters: 25 in all.
    EXPECT_EQ(encryptPayloadWithTag("a").size(), 25U);

    const std::string text = "{\"coins\":\"100\"}";
    const std::string record = encryptPayloadWithTag(text);
    struct Alteration {
        const char* what;
        std::string record;
    };
    std::string payloadChanged = record;
    // The 15-byte text gives a 20-character payload starting at index 21, so index 24 lies inside
    // it, while index 3 lies in the tag.
    payloadChanged[24] = payloadChanged[24] == 'A' ? 'B' : 'A';
    std::string tagChanged = record;
    tagChanged[3] = tagChanged[3] == 'A' ? 'B' : 'A';
    // The tag must be exactly 20 characters followed by '^' and must match the payload; each
    // alteration breaks one of these.
    const std::vector<Alteration> alterations = {
        {"payload", payloadChanged},
        {"tag", tagChanged},
        {"no caret", record.substr(21)},
        {"short tag", record.substr(0, 16) + record.substr(20)},
        {"long tag", record.substr(0, 20) + "AAAA" + record.substr(20)},
    };
    for (const Alteration& alteration : alterations) {
        SCOPED_TRACE(alteration.what);
        bool tampered = false;
        decryptPayloadWithTag(alteration.record, &tampered);
        EXPECT_TRUE(tampered);
    }
    // The payload is deciphered whatever the tag says.
    bool tampered = false;
    EXPECT_EQ(decryptPayloadWithTag(tagChanged, &tampered), text);
    EXPECT_TRUE(tampered);

    tampered = true;
    // Empty input on either side gives an empty string, and the flag, set true beforehand, is not
    // written.
    EXPECT_EQ(encryptPayloadWithTag(""), "");
    EXPECT_EQ(decryptPayloadWithTag("", &tampered), "");
    EXPECT_TRUE(tampered);  // untouched
}

TEST_F(PayloadCipherTest, TheKeysComeFromTheSettings) {
    const std::string text = "{\"a\":\"b\"}";
    const std::string withTestKeys = encryptPayload(text);
    const std::string recordWithTestKeys = encryptPayloadWithTag(text);

    ::unsetenv("RUNNER_PAYLOAD_KEY");
    ::unsetenv("RUNNER_TAG_KEY");
    // With the variables unset, reload yields other keys, so text enciphered with the test keys
    // neither deciphers nor passes the tag check.
    GameSettings::getInstance()->reload();
    const std::string withDefaults = encryptPayload(text);
    EXPECT_NE(withDefaults, withTestKeys);
    EXPECT_NE(decryptPayload(withTestKeys), text);
    bool tampered = false;
    decryptPayloadWithTag(recordWithTestKeys, &tampered);
    EXPECT_TRUE(tampered);

    // The settings file gives the same result as the environment did.
    data.write(GameSettings::kFileName, std::string("# keys\npayload_key = ") + kPayloadKey + "\ntag_key=" + kTagKey + "\n");
    GameSettings::getInstance()->reload();
    EXPECT_EQ(encryptPayload(text), withTestKeys);
    EXPECT_EQ(encryptPayloadWithTag(text), recordWithTestKeys);
}

}  // namespace
