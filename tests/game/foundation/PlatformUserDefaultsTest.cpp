/*
 * Checks the game's user defaults as the game sees them. Values set through the userDefaults
 * functions or the NSUserDefaults singleton stay in memory until synchronized, are written as one
 * text file under the data home, and are read back after restart() drops the singleton. Each test
 * points the data home at its own temporary folder, so at first there is no file and every getter
 * falls back. Damaged, unreadable or oversized files must be put aside under a numbered name,
 * never written over. The file format is also checked through parse and serialize directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/PlatformUserDefaults.h"

using engine::PlatformDirectories;
using testsupport::TemporaryFolder;

namespace {

namespace fs = std::filesystem;

class PlatformUserDefaultsTest : public ::testing::Test {
protected:
    // Every test gets a fresh data home, so the file that file() names starts absent.
    void SetUp() override { PlatformDirectories::setDataHome(data.path()); }
    void TearDown() override {
        testsupport::forgetGameFilesAndStores();
    }

    // Another run of the program: the defaults come from the file again.
    static void restart() { NSUserDefaults::resetStandardUserDefaults(); }
    // Path of the defaults file in this test's folder; tests inspect it on disk or put links and
    // folders in its place.
    std::string file() const { return data / NSUserDefaults::kFileName; }

    TemporaryFolder data;
};

TEST_F(PlatformUserDefaultsTest, NumbersComeBackAfterARestart) {
    // Before anything is written, each getter hands back the caller's fallback.
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), -1);
    EXPECT_EQ(userDefaultsGetDouble("LastTimeShowiOS7AccoutNoticePopup", 0.5), 0.5);

    userDefaultsSetInt("UserMemberSeq", 123456);
    // An integer plus one eighth is exactly representable as a double, so exact equality after the
    // trip through the file is a fair check.
    userDefaultsSetDouble("LastTimeShowiOS7AccoutNoticePopup", 1718000000.125);
    userDefaultsSynchronize();
    restart();
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), 123456);
    EXPECT_EQ(userDefaultsGetDouble("LastTimeShowiOS7AccoutNoticePopup", 0.0), 1718000000.125);
    // A key never set still falls back after a restart.
    EXPECT_EQ(userDefaultsGetInt("NeverWritten", 77), 77);
}

TEST_F(PlatformUserDefaultsTest, ValuesReadBackAsTheAskedKind) {
    // Each stored double and the int a getter must give for it: fractions are cut toward zero
    // (3.99 to 3, -2.5 to -2), values beyond int are clamped to INT_MAX or INT_MIN, and NaN reads
    // as 0.
    const struct Case {
        double stored;
        int asInt;
    } cases[] = {
        {3.99, 3}, {-2.5, -2}, {0.0, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        userDefaultsSetDouble("number", c.stored);
        EXPECT_EQ(userDefaultsGetInt("number", 42), c.asInt) << c.stored;
    }
    userDefaultsSetInt("count", -17);
    EXPECT_EQ(userDefaultsGetDouble("count", 1.0), -17.0);

    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject("  250 apples", "text");
    // Text read as a number takes the leading number after skipping spaces and ignores the rest,
    // so "  250 apples" gives 250 both as int and as double.
    EXPECT_EQ(defaults->integerForKey("text"), 250);
    EXPECT_EQ(defaults->doubleForKey("text"), 250.0);
    defaults->setInteger(9, "nine");
    // Numbers read as text come back in their shortest form, 0.1 rather than a long decimal
    // expansion.
    EXPECT_EQ(defaults->stringForKey("nine"), "9");
    defaults->setDouble(0.1, "tenth");
    EXPECT_EQ(defaults->stringForKey("tenth"), "0.1");
    // A missing key gives empty text; only hasObjectForKey tells that apart from a stored empty
    // string.
    EXPECT_EQ(defaults->stringForKey("absent"), "");
    EXPECT_FALSE(defaults->hasObjectForKey("absent"));
    defaults->removeObjectForKey("nine");
    EXPECT_FALSE(defaults->hasObjectForKey("nine"));
}

TEST_F(PlatformUserDefaultsTest, SettersWriteNothingUntilSynchronized) {
    userDefaultsSetInt("UserMemberSeq", 5);
    EXPECT_FALSE(fs::exists(file()));
    userDefaultsSynchronize();
    EXPECT_TRUE(fs::exists(file()));
    // The engine's store is another file and stays untouched.
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getIntegerForKey("UserMemberSeq", -1), -1);
    // Nothing but the defaults themselves is left beside them.
    int entries = 0;
    // rfind(name, 0) == 0 is a prefix test, so a leftover temporary or backup copy beside the file
    // would push the count past one.
    for (const auto& entry : fs::directory_iterator(data.path())) {
        entries += entry.path().filename().string().rfind(NSUserDefaults::kFileName, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(PlatformUserDefaultsTest, AnyTextSurvivesTheFile) {
    // Each text holds something a line-based format could lose: line breaks and tabs, percent
    // signs that look like escapes, an embedded NUL (given with its length so it is not cut
    // there), multi-byte text and the empty string.
    const std::string texts[] = {
        "8c1f6a0e-4d2b-4f7a-9e3c-5b2d1a0f9e87",
        "two words\nand a line\r\tand a tab",
        "100% sure %41",
        std::string("nul\0byte", 8),
        "\xED\x95\x9C\xEA\xB8\x80",  // UTF-8
        "",
    };
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    int index = 0;
    for (const std::string& text : texts) {
        // Keys carry a space, a percent sign and a newline too, so keys must survive escaping as
        // well as values.
        defaults->setObject(text, "key " + std::to_string(index++) + " %\n");
    }
    // The checks after the restart mean nothing if the write failed.
    ASSERT_TRUE(defaults->synchronize());
    restart();
    defaults = NSUserDefaults::standardUserDefaults();
    index = 0;
    for (const std::string& text : texts) {
        const std::string key = "key " + std::to_string(index++) + " %\n";
        EXPECT_TRUE(defaults->hasObjectForKey(key)) << key;
        EXPECT_EQ(defaults->stringForKey(key), text) << key;
    }
}

TEST_F(PlatformUserDefaultsTest, AResetKeepsChangesThatWereNotSynchronized) {
    userDefaultsSetInt("UserMemberSeq", 8);
    // No synchronize before this restart, yet the value must still be there, so dropping the
    // singleton does not drop unsaved changes.
    restart();
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), 8);
}

TEST_F(PlatformUserDefaultsTest, DamagedLinesAreLeftOutAndTheFileIsKept) {
    // A header and good int, double and string lines mixed with bad ones: junk after a number, an
    // unknown kind, a bad percent escape, an integer too large even for 64 bits, a one-word line,
    // and a last line with no newline.
    const std::string damaged =
        "# platform user defaults\n"
        "int UserMemberSeq 31\n"
        "int Broken 12abc\n"
        "double Half 0.5\n"
        "colour Sky blue\n"
        "string Bad%zz value\n"
        "int Huge 99999999999999999999999\n"
        "lonely\n"
        "string VendorId abc%2Ddef\n"
        "int NoNewline 4";
    data.write(NSUserDefaults::kFileName, damaged);

    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), 31);
    EXPECT_EQ(userDefaultsGetDouble("Half", 0.0), 0.5);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("VendorId"), "abc-def");
    EXPECT_EQ(userDefaultsGetInt("NoNewline", -1), 4);
    // Bad lines are skipped one by one; the good lines around them still load.
    EXPECT_EQ(userDefaultsGetInt("Broken", -1), -1);
    EXPECT_EQ(userDefaultsGetInt("Huge", -1), -1);
    // Reading alone copies the damaged file aside, byte for byte, under the first numbered name.
    EXPECT_EQ(data.read(std::string(NSUserDefaults::kFileName) + ".damaged-1"), damaged);

    // The next write keeps what was read.
    userDefaultsSynchronize();
    restart();
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), 31);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("VendorId"), "abc-def");
}

// A file that is there but cannot be opened is never written over: it is
// moved aside, or, when it cannot be moved, nothing is saved this run.
TEST_F(PlatformUserDefaultsTest, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    // A link to itself cannot be opened by anyone, root included.
    ASSERT_EQ(::symlink(NSUserDefaults::kFileName, file().c_str()), 0);
    // The move aside is reported on standard output, captured here to check the message and the
    // new name.
    testing::internal::CaptureStdout();
    userDefaultsSetInt("UserMemberSeq", 3);
    userDefaultsSynchronize();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("cannot be read; kept it as " + file() + ".unreadable-1"), std::string::npos) << log;
    // The link itself is renamed, not followed.
    EXPECT_TRUE(fs::is_symlink(file() + ".unreadable-1"));
    restart();
    // With the path free, the value set in the same run was saved.
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), 3);

    // A fresh singleton, so the next access looks at the path again.
    restart();
    fs::remove(file());
    // A folder in the file's place: it must stay as it is and nothing may be saved.
    fs::create_directory(file());
    testing::internal::CaptureStdout();
    userDefaultsSetInt("UserMemberSeq", 4);
    userDefaultsSynchronize();
    userDefaultsSynchronize();
    log = testing::internal::GetCapturedStdout();
    // The complaint's first appearance is also the last word "cannot" in the log, so two
    // synchronizes report it once.
    EXPECT_EQ(log.find("cannot be read; starting empty, and nothing is saved this run"), log.rfind("cannot")) << log;
    EXPECT_NE(log.find("nothing is saved"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PlatformUserDefaultsTest, AFileTooLargeToBeOursIsPutAside) {
    // One byte over the limit.
    const std::string large(NSUserDefaults::kMaxFileSize + 1, 'x');
    data.write(NSUserDefaults::kFileName, large);
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), -1);
    // Put aside whole, its size unchanged.
    EXPECT_EQ(fs::file_size(data / (std::string(NSUserDefaults::kFileName) + ".damaged-1")), large.size());
    userDefaultsSetInt("UserMemberSeq", 3);
    userDefaultsSynchronize();
    restart();
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), 3);
}

TEST_F(PlatformUserDefaultsTest, TheFileFormatReadsBackWhatItWrote) {
    // Values built by hand, i inserted before d, to check the format without any file.
    NSUserDefaults::Values values;
    values["i"].kind = NSUserDefaults::Kind::Integer;
    values["i"].integer = INT64_MIN;
    values["d"].kind = NSUserDefaults::Kind::Double;
    values["d"].number = 1.0 / 3.0;
    values["s"].kind = NSUserDefaults::Kind::Text;
    values["s"].text = "a b";
    // Starts at -1 so the check below proves parse set it.
    int badLines = -1;
    const NSUserDefaults::Values read = NSUserDefaults::parse(NSUserDefaults::serialize(values), &badLines);
    EXPECT_EQ(badLines, 0);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read.at("i").integer, INT64_MIN);
    // One third written with 16 significant digits reads back to the same double.
    EXPECT_EQ(read.at("d").number, 1.0 / 3.0);
    EXPECT_EQ(read.at("s").text, "a b");
    // Lines come out in key order d, i, s whatever the insertion order, after a header line, with
    // the space of "a b" written as %20.
    EXPECT_EQ(NSUserDefaults::serialize(values),
              "# platform user defaults\n"
              "double d 0.3333333333333333\n"
              "int i -9223372036854775808\n"
              "string s a%20b\n");
}

TEST_F(PlatformUserDefaultsTest, ANewDataHomeHasItsOwnDefaults) {
    userDefaultsSetInt("UserMemberSeq", 1);
    userDefaultsSynchronize();
    TemporaryFolder other;
    // Moving the data home and restarting must read the new folder, not the old file.
    PlatformDirectories::setDataHome(other.path());
    restart();
    EXPECT_EQ(userDefaultsGetInt("UserMemberSeq", -1), -1);
}

}  // namespace
