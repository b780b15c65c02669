/*
 * Checks how the localized string table parses a strings file and what lookups return, first on
 * raw input and then through the shared table behind localizedString. The parameterized cases hand
 * parse an explicit byte count and compare the result of find with the expected text, where a null
 * expectation means the key must be absent. The fixture points the resource and data folders at
 * fresh temporary folders and purges the shared table before and after each test, so every test
 * loads its own bundle file. The file tests expect a table that yields entries to stay loaded,
 * while a missing or entry-less file is read again.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/screens/VRKLocalizedStringTable.h"
#include "game/screens/localizedString.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using engine::GEFileUtils;
using engine::PlatformDirectories;
using testsupport::TemporaryFolder;
using VRKLibrary::localizedString;
using VRKLibrary::VRKLocalizedStringTable;

namespace {

// One input file and a lookup into it; what names the case both in failure output and in the
// generated test name.
struct ParseCase {
    const char* what;
    std::string file;
    const char* key;
    const char* expected;  // null: the key is not in the table
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.what;
}

class StringsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StringsParseTest, LooksUpTheExpectedText) {
    const ParseCase& c = GetParam();
    VRKLocalizedStringTable table;
    // The size is passed so a zero byte can sit inside the input; the zero byte case expects
    // parsing to stop there, so "z" after it is never found.
    table.parse(c.file.data(), c.file.size());
    const char* text = table.find(c.key);
    if (c.expected == nullptr) {
        EXPECT_EQ(text, nullptr) << "found \"" << text << "\"";
    } else {
        // ASSERT ends the test here so a null text is never turned into a std::string below.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), c.expected);
    }
}

// Three cases share this line to show that blanks in the lookup key are ignored: " \tPlay \n" and
// "Pl ay" both reach "Play".
const std::string kLocalizedStringLobby = "\"Play\" = \"Start the run\";\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, StringsParseTest,
    ::testing::Values(
        ParseCase{"plain", kLocalizedStringLobby, "Play", "Start the run"},
        ParseCase{"blanks around the key", kLocalizedStringLobby, " \tPlay \n", "Start the run"},
        ParseCase{"blank inside the key", kLocalizedStringLobby, "Pl ay", "Start the run"},
        ParseCase{"blanks in the stored key", "\" Pl ay \"=\"x\";", "Play", "x"},
        ParseCase{"no spacing at all", "\"a\"=\"b\";", "a", "b"},
        ParseCase{"line feed escape", "\"Tip\" = \"Line one\\nLine two\";", "Tip", "Line one\nLine two"},
        ParseCase{"other escapes stay", "\"k\" = \"a\\tb\\\\c\";", "k", "a\\tb\\\\c"},
        ParseCase{"quotes and semicolons inside", "\"Say\" = \"He said \"hi\"; ok\";", "Say", "He said \"hi\"; ok"},
        ParseCase{"equals sign in the text", "\"Sum\" = \"1 + 1 = 2\";", "Sum", "1 + 1 = 2"},
        ParseCase{"first line of a key wins", "\"k\" = \"first\";\n\"k\" = \"second\";\n", "k", "first"},
        ParseCase{"CR LF line ends", "\"a\" = \"one\";\r\n\"b\" = \"two\";\r\n", "b", "two"},
        ParseCase{"empty text", "\"e\" = \"\";", "e", ""},
        ParseCase{"utf-8 text", "\"Hello\" = \"안녕\";", "Hello", "안녕"},
        ParseCase{"text ends at a zero byte", std::string("\"a\" = \"b\";\n\"c\" = \"d\";", 12) + '\0' + "\"z\" = \"y\";",
                  "z", nullptr},
        ParseCase{"last line without a line feed", "\"a\" = \"1\";\n\"b\" = \"2\";", "b", "2"},
        // Malformed lines are skipped, and the lines after them still count.
        ParseCase{"no semicolon", "\"a\" = \"b\"\n\"c\" = \"d\";", "a", nullptr},
        ParseCase{"no closing quote on the text", "\"a\" = \"b;\n", "a", nullptr},
        ParseCase{"one quote on the key", "\"a = \"b\";\n\"c\" = \"d\";", "c", "d"},
        ParseCase{"bare words", "a = b;\n", "a", nullptr},
        ParseCase{"empty key", "\"\" = \"x\";", "", nullptr},
        // Comments never add entries, and comment marks in texts are text.
        ParseCase{"line comment", "// \"Old\" = \"gone\";\n\"New\" = \"here\";", "Old", nullptr},
        ParseCase{"line comment before the real line", "// \"k\" = \"old\";\n\"k\" = \"new\";", "k", "new"},
        ParseCase{"block comment over lines", "/* list\n\"Hidden\" = \"x\";\n*/ \"Shown\" = \"y\";", "Hidden", nullptr},
        ParseCase{"text after a block comment", "/* list\n\"Hidden\" = \"x\";\n*/ \"Shown\" = \"y\";", "Shown", "y"},
        ParseCase{"trailing comment with quotes", "\"a\" = \"b\"; /* \"q\"; */", "a", "b"},
        ParseCase{"comment marks inside a text", "\"Url\" = \"http://a/*b*/\";", "Url", "http://a/*b*/"},
        ParseCase{"escaped quote keeps the text open", "\"k\" = \"a\\\" // b\";", "k", "a\\\" // b"},
        ParseCase{"unclosed comment hides the rest", "\"a\" = \"1\";\n/* \"b\" = \"2\";\n", "b", nullptr}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // gtest names allow only letters, digits and underscores, so each other character becomes
        // '_', e.g. "CR LF line ends" gives "CR_LF_line_ends".
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// The shared table read through the file lookup from a temporary bundle.
class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resource lookups now read the bundle folder, so files written with bundle.write are what
        // localizedString loads.
        PlatformDirectories::setResourceRoot(bundle.path());
        PlatformDirectories::setDataHome(data.path());
        // Without this purge a table loaded by an earlier test would answer instead of this test's
        // file.
        VRKLocalizedStringTable::purgeSharedTable();
    }
    void TearDown() override {
        VRKLocalizedStringTable::purgeSharedTable();
        testsupport::forgetFilesAndStores();
    }

    TemporaryFolder bundle;
    TemporaryFolder data;
};

TEST_F(LocalizedStringTest, TranslatesKnownKeysAndAnswersUnknownKeysWithTheCallersPointer) {
    bundle.write("Localizable.strings", "/* Lobby */\n\"Play\" = \"Start the run\";\n");
    // The blanks are dropped before matching, so this finds the "Play" entry.
    EXPECT_STREQ(localizedString(" Pl ay "), "Start the run");

    const char* unknown = " not a key\n";
    // EXPECT_EQ compares addresses: an unknown key comes back as the caller's own pointer, not as
    // a copy.
    EXPECT_EQ(localizedString(unknown, nullptr), unknown);
    // A null key yields an empty string rather than null.
    EXPECT_STREQ(localizedString(nullptr), "");
}

// The first lookup loads the table, and it stays in use until purged, so the rewritten file is not
// seen.
TEST_F(LocalizedStringTest, LoadedTableIsKeptWhenTheFileChanges) {
    bundle.write("Localizable.strings", "\"Play\" = \"one\";\n");
    EXPECT_STREQ(localizedString("Play"), "one");
    bundle.write("Localizable.strings", "\"Play\" = \"two\";\n");
    EXPECT_STREQ(localizedString("Play"), "one");
}

TEST_F(LocalizedStringTest, FileWithoutEntriesIsReadAgainAtTheNextLookup) {
    const char* key = "Play";
    // Compared by address, the key itself comes back while no file exists. A file with only a
    // comment gives no entries and so is not kept, which lets the third lookup read the file again
    // and find "now".
    EXPECT_EQ(localizedString(key), key);  // no file at all
    bundle.write("Localizable.strings", "// nothing yet\n");
    EXPECT_EQ(localizedString(key), key);
    bundle.write("Localizable.strings", "\"Play\" = \"now\";\n");
    EXPECT_STREQ(localizedString(key), "now");
}

}  // namespace
