/*
 * Checks sha256Hex against fixed digests and, when python3 is installed, against Python's hashlib
 * for every input length from 0 to 130 bytes of random data.
 */
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "game/foundation/Sha256.h"
#include "game/foundation/VRKStringUtils.h"

namespace {

TEST(Sha256Test, TheStandardsVectors) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Every length around the block edges (55, 56, 63, 64 bytes ...), NUL bytes included.
TEST(Sha256Test, AgreesWithPythonAcrossTheBlockEdges) {
    if (!testsupport::hasPython()) {
        GTEST_SKIP() << "python3 is not installed";
    }
    // The fixed seed makes the samples, and so any failure, repeat on every run.
    std::mt19937 random(7);
    std::vector<std::string> samples;
    for (int length = 0; length <= 130; ++length) {
        std::string bytes;
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(random() & 0xFF);
        }
        samples.push_back(bytes);
    }
    std::string arguments;
    for (const std::string& sample : samples) {
        // Samples travel as hex so NUL and other raw bytes survive the command line; the x prefix,
        // dropped by a[1:], keeps an empty sample from being an empty, lost argument.
        arguments += " x" + testsupport::hexOf(sample);
    }
    std::string output;
    ASSERT_TRUE(testsupport::runCommand(
        "python3 -c 'import hashlib, sys\nfor a in sys.argv[1:]: "
        "print(hashlib.sha256(bytes.fromhex(a[1:])).hexdigest())'" +
            arguments,
        &output));
    std::list<std::string> lines = splitString(output, "\n");
    // The output ends in a newline, which splitString turns into a final empty piece.
    ASSERT_EQ(lines.size(), samples.size() + 1);
    auto line = lines.begin();
    for (const std::string& sample : samples) {
        EXPECT_EQ(sha256Hex(sample), *line) << sample.size() << " bytes";
        ++line;
    }
}

}  // namespace
