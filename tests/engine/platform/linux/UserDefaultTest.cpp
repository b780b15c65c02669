/*
 * Checks GEUserDefault, the engine's key and value store, kept as UserDefault.xml under the data
 * home that PlatformDirectories points at. Each test points the data home at its own temporary
 * folder and reaches the store through the shared instance. purgeSharedUserDefault followed by
 * sharedUserDefault reads the file again, as a new run would. The tests cover typed values and
 * their text forms, escaping, refused keys and values, failed writes, and damaged, unreadable or
 * foreign-encoded files. They also cover a second process, spawned from this binary, that writes
 * and checks the same folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

// The process environment, which runChild copies and edits to start the helper process.
extern char** environ;

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

// Set to "write" or "check" in the helper's environment. When it is absent, UserDefaultChild
// skips, as it does in a normal run.
constexpr const char* kChildModeVariable = "GE_USER_DEFAULT_CHILD";

class UserDefaultTest : public ::testing::Test {
protected:
    // Every test gets a fresh data home, so the store file lies inside its own temporary folder.
    void SetUp() override { PlatformDirectories::setDataHome(folder.path()); }
    void TearDown() override { testsupport::forgetFilesAndStores(); }

    GEUserDefault* store() { return GEUserDefault::sharedUserDefault(); }
    // Drops the store without writing and reads the file again, as a new run would.
    GEUserDefault* restart() {
        GEUserDefault::purgeSharedUserDefault();
        return GEUserDefault::sharedUserDefault();
    }
    // The path the store is expected at, which the first test checks against getXMLFilePath.
    std::string file() const { return folder / "UserDefault.xml"; }
    std::string fileText() const { return TemporaryFolder::readFile(file()); }

    // xmllint exits 0 only for well-formed XML. Tests call this only after finding the program
    // installed.
    static bool passesXmllint(const std::string& path) {
        return std::system(("xmllint --noout '" + path + "'").c_str()) == 0;
    }

    // Lists the folder so a test can show that no extra or leftover file sits beside the store.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TemporaryFolder folder;
};

TEST_F(UserDefaultTest, FirstUseCreatesAnEmptyStoreAndGettersGiveDefaults) {
    GEUserDefault* defaults = store();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(GEUserDefault::getXMLFilePath(), file());
    EXPECT_TRUE(GEUserDefault::isXMLFileExist());
    // First use writes an empty root element at once, so the file exists before any value is set.
    EXPECT_NE(fileText().find("<userDefaultRoot/>"), std::string::npos) << fileText();
    EXPECT_TRUE(defaults->getBoolForKey("sound", true));
    EXPECT_EQ(defaults->getIntegerForKey("score", 5), 5);
    EXPECT_EQ(defaults->getDoubleForKey("volume", 0.25), 0.25);
    EXPECT_EQ(defaults->getStringForKey("name", "none"), "none");
    if (testsupport::hasProgram("xmllint")) {
        EXPECT_TRUE(passesXmllint(file()));
    }
}

TEST_F(UserDefaultTest, ValuesSurviveFlushAndRestartInTheirTextForms) {
    GEUserDefault* defaults = store();
    defaults->setIntegerForKey("score", 7);
    defaults->setBoolForKey("sound", true);
    defaults->setBoolForKey("music", false);
    defaults->setDoubleForKey("volume", 1.5);
    defaults->setStringForKey("name", "runner");
    defaults->setStringForKey("blank", "");
    EXPECT_EQ(defaults->getIntegerForKey("score", 0), 7);
    ASSERT_TRUE(defaults->flush());

    // Values appear in setting order as elements named by their keys: booleans as true and false,
    // doubles with six decimals, and the empty string as an empty element.
    EXPECT_NE(fileText().find("<userDefaultRoot><score>7</score><sound>true</sound><music>false</music>"
                              "<volume>1.500000</volume><name>runner</name><blank></blank></userDefaultRoot>"),
              std::string::npos)
        << fileText();

    defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("score", 0), 7);
    EXPECT_TRUE(defaults->getBoolForKey("sound", false));
    EXPECT_FALSE(defaults->getBoolForKey("music", true));
    EXPECT_DOUBLE_EQ(defaults->getDoubleForKey("volume", 0), 1.5);
    EXPECT_EQ(defaults->getStringForKey("name", ""), "runner");
    // An element with empty text is the empty value, never the default.
    EXPECT_EQ(defaults->getStringForKey("blank", "default"), "");
    // Empty text converts to 0 and false for the other getters.
    EXPECT_EQ(defaults->getIntegerForKey("blank", 3), 0);
    EXPECT_FALSE(defaults->getBoolForKey("blank", true));
}

TEST_F(UserDefaultTest, TextsAreReadAsTheDesignedConversions) {
    GEUserDefault* defaults = store();
    // Only the exact lowercase text "true" reads as true. Integer and double reads take a leading
    // number, skipping leading space and stopping at the first other character, so "12.7" gives 12
    // and 12.7, " -4x" gives -4, and text that starts with no number gives 0.
    const struct Case {
        const char* text;
        bool asBool;
        int asInteger;
        double asDouble;
    } cases[] = {
        {"true", true, 0, 0.0}, {"True", false, 0, 0.0},    {"1", false, 1, 1.0},
        {"12.7", false, 12, 12.7}, {"abc", false, 0, 0.0}, {" -4x", false, -4, -4.0},
    };
    for (const Case& c : cases) {
        defaults->setStringForKey("value", c.text);
        // The bool default is the opposite of the expected value, so a getter that fell back to
        // its default fails.
        EXPECT_EQ(defaults->getBoolForKey("value", !c.asBool), c.asBool) << c.text;
        // 99 is never an expected result, so a default returned in place of a conversion shows up.
        EXPECT_EQ(defaults->getIntegerForKey("value", 99), c.asInteger) << c.text;
        EXPECT_DOUBLE_EQ(defaults->getDoubleForKey("value", 99), c.asDouble) << c.text;
    }
}

TEST_F(UserDefaultTest, SettingAnExistingKeyChangesItInPlace) {
    GEUserDefault* defaults = store();
    defaults->setIntegerForKey("a", 1);
    defaults->setIntegerForKey("b", 2);
    defaults->setIntegerForKey("c", 3);
    // Setting a again replaces its element where it stands, so it is not moved to the end.
    defaults->setIntegerForKey("a", 9);
    ASSERT_TRUE(defaults->flush());
    EXPECT_NE(fileText().find("<userDefaultRoot><a>9</a><b>2</b><c>3</c></userDefaultRoot>"), std::string::npos)
        << fileText();
}

TEST_F(UserDefaultTest, AwkwardValuesReadBackExactlyAndKeepTheFileValid) {
    // These strings need escaping, look like markup, references or CDATA ends, carry whitespace
    // and line breaks, or hold multi-byte UTF-8.
    const std::vector<std::string> values = {
        "a & b",      "<tag attr=\"x\">",  "&amp; stays literal", "]]> end of cdata", "'quotes\"",
        "line\nbreak", "carriage\r\nreturn", "  padded  ",          "\t",               "h\xc3\xa9ro \xe2\x98\xba",
        "&#65;",      "{\"json\": [1, 2]}",
    };
    GEUserDefault* defaults = store();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "value" + std::to_string(i);
        defaults->setStringForKey(key.c_str(), "first");
        defaults->setStringForKey(key.c_str(), values[i]);  // the replacing path
        defaults->setStringForKey(("fresh" + std::to_string(i)).c_str(), values[i]);  // the appending path
        EXPECT_EQ(defaults->getStringForKey(key.c_str()), values[i]);
    }
    ASSERT_TRUE(defaults->flush());
    if (testsupport::hasProgram("xmllint")) {
        EXPECT_TRUE(passesXmllint(file())) << fileText();
    }
    // After a restart, both the replaced and the appended copy must read back byte for byte.
    defaults = restart();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(defaults->getStringForKey(("value" + std::to_string(i)).c_str(), "?"), values[i]) << i;
        EXPECT_EQ(defaults->getStringForKey(("fresh" + std::to_string(i)).c_str(), "?"), values[i]) << i;
    }
}

TEST_F(UserDefaultTest, KeysThatAreNotElementNamesAreRefusedWithALog) {
    GEUserDefault* defaults = store();
    // None of these keys is a valid XML element name. Each is empty, starts with a digit or dash,
    // or holds a space, <, &, :, / or a quote. Each set logs and stores nothing.
    for (const char* key : {"", "1st", "two words", "a<b", "a&b", "a:b", "-dash", "x/y", "k\"q"}) {
        testing::internal::CaptureStdout();
        defaults->setStringForKey(key, "v");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("Engine: "), std::string::npos) << key;
        EXPECT_EQ(defaults->getStringForKey(key, "default"), "default") << key;
    }
    // Letters, digits, underscore, dash and dot are accepted after a letter, and the file stays
    // valid.
    defaults->setStringForKey("fine_key-2.b", "v");
    EXPECT_EQ(defaults->getStringForKey("fine_key-2.b"), "v");
    ASSERT_TRUE(defaults->flush());
    if (testsupport::hasProgram("xmllint")) {
        EXPECT_TRUE(passesXmllint(file())) << fileText();
    }
    EXPECT_EQ(restart()->getStringForKey("fine_key-2.b"), "v");
}

TEST_F(UserDefaultTest, ValuesXmlCannotCarryAreRefusedAndTheOldValueKept) {
    GEUserDefault* defaults = store();
    defaults->setStringForKey("record", "good");
    // Each value holds bytes XML cannot carry, or invalid UTF-8. The explicit length of 10 keeps
    // the NUL inside the first string.
    const std::vector<std::string> bad = {std::string("nul\0inside", 10), "bell\x07", "\xff\xfe", "cut \xe2\x98",
                                          "overlong \xc0\xaf", "surrogate \xed\xa0\x80"};
    for (const std::string& value : bad) {
        testing::internal::CaptureStdout();
        defaults->setStringForKey("record", value);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Engine: "), std::string::npos);
        // A refused set keeps the previous value, not the getter's default.
        EXPECT_EQ(defaults->getStringForKey("record"), "good");
    }
}

TEST_F(UserDefaultTest, FailedWriteIsReportedAndLeavesTheOldFileWhole) {
    GEUserDefault* defaults = store();
    defaults->setStringForKey("record", "kept");
    ASSERT_TRUE(defaults->flush());
    const std::string before = fileText();

    // A 4096-byte value makes the file far larger than the 512-byte limit set next.
    defaults->setStringForKey("record", std::string(4096, 'x'));
    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 512;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error, instead of killing the
    // process.
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    testing::internal::CaptureStdout();
    const bool written = defaults->flush();
    const std::string log = testing::internal::GetCapturedStdout();
    // The limit and the handler are restored before the checks below, so a failing check cannot
    // leave them tight.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(log.find("Engine: UserDefault: cannot write"), std::string::npos) << log;
    EXPECT_EQ(fileText(), before);
    // The old file is unchanged and nothing else is in the folder, so a failed write leaves
    // neither a cut store nor a leftover file.
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"UserDefault.xml"}));

    // Once the disk has room again, the next flush writes everything.
    ASSERT_TRUE(defaults->flush());
    EXPECT_EQ(restart()->getStringForKey("record"), std::string(4096, 'x'));
}

TEST_F(UserDefaultTest, FileDeletedWhileRunningIsWrittenWholeAgain) {
    GEUserDefault* defaults = store();
    defaults->setIntegerForKey("lives", 4);
    ASSERT_TRUE(defaults->flush());
    // With the file removed between flushes, the next flush must write every value, lives
    // included, not just the new one.
    std::filesystem::remove(file());
    defaults->setIntegerForKey("coins", 10);
    ASSERT_TRUE(defaults->flush());
    defaults = restart();
    EXPECT_EQ(defaults->getIntegerForKey("lives", 0), 4);
    EXPECT_EQ(defaults->getIntegerForKey("coins", 0), 10);
}

TEST_F(UserDefaultTest, UnwritableFolderGivesDefaultsAndFailingFlushes) {
    // The data home is a regular file, so no store file can exist under it.
    const std::string notAFolder = folder.write("occupied", "a file where the folder should be");
    GEUserDefault::purgeSharedUserDefault();
    PlatformDirectories::setDataHome(notAFolder);
    testing::internal::CaptureStdout();
    GEUserDefault* defaults = store();
    ASSERT_NE(defaults, nullptr);
    defaults->setIntegerForKey("score", 3);
    // A value set there is not kept even in memory, so the getter returns its default.
    EXPECT_EQ(defaults->getIntegerForKey("score", -1), -1);
    EXPECT_FALSE(defaults->flush());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Engine: "), std::string::npos);
}

TEST_F(UserDefaultTest, DamagedFileKeepsWhatCanBeSalvaged) {
    // The file breaks off after <c>3 with no element closed. The a and b values come before the
    // break.
    folder.write("UserDefault.xml", "<?xml version=\"1.0\"?>\n<userDefaultRoot><a>1</a><b>two</b><c>3");
    testing::internal::CaptureStdout();
    GEUserDefault* defaults = store();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("damaged"), std::string::npos);
    EXPECT_EQ(defaults->getIntegerForKey("a", 0), 1);
    EXPECT_EQ(defaults->getStringForKey("b"), "two");
    ASSERT_TRUE(defaults->flush());
    if (testsupport::hasProgram("xmllint")) {
        EXPECT_TRUE(passesXmllint(file())) << fileText();
    }
    // The original bytes were kept before the repaired store was written, once.
    EXPECT_EQ(TemporaryFolder::readFile(folder / "UserDefault.xml.damaged-1"),
              "<?xml version=\"1.0\"?>\n<userDefaultRoot><a>1</a><b>two</b><c>3");
    // Two more restarts of the repaired store make no second backup, so the damaged bytes are kept
    // only once.
    restart();
    restart();
    EXPECT_FALSE(std::filesystem::exists(folder / "UserDefault.xml.damaged-2"));

    // Dropped without a flush or a change, the repaired store is written all the same.
    GEUserDefault::purgeSharedUserDefault();
    std::filesystem::remove(folder / "UserDefault.xml.damaged-1");
    // A new damaged file is loaded and dropped without a change or a flush. The later restarts
    // still find a readable file and make no second backup.
    folder.write("UserDefault.xml", "<?xml version=\"1.0\"?>\n<userDefaultRoot><a>1</a><b>two");
    testing::internal::CaptureStdout();
    store();
    restart();
    restart();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(folder / "UserDefault.xml.damaged-1"));
    EXPECT_FALSE(std::filesystem::exists(folder / "UserDefault.xml.damaged-2"));
    EXPECT_EQ(store()->getStringForKey("b"), "two");
}

// A store that is there but cannot be opened is never replaced by an empty one.
TEST_F(UserDefaultTest, AFileThatCannotBeOpenedIsSetAsideNeverWrittenOver) {
    GEUserDefault::purgeSharedUserDefault();
    // A link to itself cannot be opened by anyone, root included.
    ASSERT_EQ(::symlink("UserDefault.xml", file().c_str()), 0);
    EXPECT_TRUE(GEUserDefault::isXMLFileExist()) << "there, though it cannot be opened";
    testing::internal::CaptureStdout();
    // The set and flush move the link aside under the .unreadable-1 name and write a new store in
    // its place.
    store()->setIntegerForKey("a", 1);
    EXPECT_TRUE(store()->flush());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("kept as " + file() + ".unreadable-1"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "UserDefault.xml.unreadable-1"));
    EXPECT_EQ(restart()->getIntegerForKey("a", 0), 1);

    // One that cannot be moved either (a folder): nothing is written this run, said once.
    GEUserDefault::purgeSharedUserDefault();
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    testing::internal::CaptureStdout();
    store()->setIntegerForKey("a", 2);
    EXPECT_FALSE(store()->flush());
    // Both flushes fail, yet across them and the purge the refusal is logged as a single line.
    EXPECT_FALSE(store()->flush());
    GEUserDefault::purgeSharedUserDefault();
    const std::string refusals = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(refusals.begin(), refusals.end(), '\n'), 1) << refusals;
    EXPECT_NE(refusals.find("values will not be kept this run"), std::string::npos) << refusals;
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

// Dropping the store writes only when something changed since the last write,
// so a process that only read never puts its old copy over another's values.
TEST_F(UserDefaultTest, APurgeWritesOnlyWhatChanged) {
    store()->setIntegerForKey("mine", 1);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("mine", 1);  // the same value is no change
    store()->getIntegerForKey("mine");
    // Another process writes the same store meanwhile.
    folder.write("UserDefault.xml", "<?xml version=\"1.0\"?>\n<userDefaultRoot><theirs>2</theirs></userDefaultRoot>\n");
    GEUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(store()->getIntegerForKey("theirs", 0), 2);

    // A real change is written at the purge.
    store()->setIntegerForKey("mine", 3);
    // The store reloaded after the last purge already holds theirs, so this purge writes both
    // values.
    GEUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(store()->getIntegerForKey("mine", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("theirs", 0), 2);
}

// A file nothing can be read from is kept under a name of its own; a fresh
// store takes its place and saving works from then on.
TEST_F(UserDefaultTest, UnreadableFileIsKeptAsideAndAFreshStoreStarts) {
    // An empty file, a binary one and a comment-only one each have no root element to read.
    const struct Case {
        const char* name;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string("\x01\x02 not xml at all \xff\x00", 20)},
        {"only a comment", "<?xml version=\"1.0\"?>\n<!-- nothing else -->\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no store and no kept copy, so each expects the first name,
        // .unreadable-1.
        GEUserDefault::purgeSharedUserDefault();
        std::filesystem::remove(folder / "UserDefault.xml.unreadable-1");
        folder.write("UserDefault.xml", c.contents);
        testing::internal::CaptureStdout();
        GEUserDefault* defaults = store();
        defaults->setIntegerForKey("a", 1);
        EXPECT_EQ(defaults->getIntegerForKey("a", 5), 1);
        EXPECT_TRUE(defaults->flush());
        const std::string log = testing::internal::GetCapturedStdout();
        // Exactly one log line names where the unreadable file was kept, and the kept bytes are
        // unchanged.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("UserDefault.xml.unreadable-1"), std::string::npos) << log;
        EXPECT_EQ(TemporaryFolder::readFile(folder / "UserDefault.xml.unreadable-1"), c.contents);

        // The next start reads the new file without a word.
        testing::internal::CaptureStdout();
        EXPECT_EQ(restart()->getIntegerForKey("a", 5), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    // A second unreadable file does not replace the first one kept.
    GEUserDefault::purgeSharedUserDefault();
    folder.write("UserDefault.xml", "junk two");
    testing::internal::CaptureStdout();
    store();
    testing::internal::GetCapturedStdout();
    // The copy kept from the last case stays, and the new unreadable file takes the next number,
    // 2.
    EXPECT_EQ(TemporaryFolder::readFile(folder / "UserDefault.xml.unreadable-1"), "<?xml version=\"1.0\"?>\n<!-- nothing else -->\n");
    EXPECT_EQ(TemporaryFolder::readFile(folder / "UserDefault.xml.unreadable-2"), "junk two");
}

// Files written by another XML writer in other encodings: a byte-order mark
// or a declared encoding is read as such.
TEST_F(UserDefaultTest, EncodingsAnotherWriterUsesAreRead) {
    if (!testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    // The Python script writes the same two elements in the form named by its first argument. The
    // forms are UTF-8 with a byte-order mark, UTF-16 with a declaration and the mark Python's
    // utf-16 codec adds, UTF-16 little-endian with a mark but no declaration, or ElementTree's own
    // writer for any other encoding name.
    const std::string script = folder.write(
        "write.py",
        "import sys, xml.etree.ElementTree as ET\n"
        "root = ET.Element('userDefaultRoot')\n"
        "ET.SubElement(root, 'name').text = 'h\\u00e9ros \\u2603'\n"
        "ET.SubElement(root, 'score').text = '42'\n"
        "text = ET.tostring(root, encoding='unicode')\n"
        "kind, out = sys.argv[1], sys.argv[2]\n"
        "if kind == 'utf-8-bom':\n"
        "    data = ('<?xml version=\"1.0\"?>\\n' + text).encode('utf-8-sig')\n"
        "elif kind == 'utf-16-declared':\n"
        "    data = ('<?xml version=\"1.0\" encoding=\"UTF-16\"?>\\n' + text).encode('utf-16')\n"
        "elif kind == 'utf-16le-bom':\n"
        "    data = '\\ufeff'.encode('utf-16-le') + ('<?xml version=\"1.0\"?>\\n' + text).encode('utf-16-le')\n"
        "else:\n"
        "    ET.ElementTree(root).write(out, encoding=kind, xml_declaration=True)\n"
        "    sys.exit(0)\n"
        "open(out, 'wb').write(data)\n");
    for (const char* kind : {"utf-8-bom", "utf-16-declared", "utf-16le-bom", "iso-8859-15"}) {
        SCOPED_TRACE(kind);
        GEUserDefault::purgeSharedUserDefault();
        std::string output;
        // The store file's path is the script's output path.
        ASSERT_TRUE(testsupport::runCommand("python3 '" + script + "' " + kind + " '" + file() + "'", &output))
            << output;
        testing::internal::CaptureStdout();
        GEUserDefault* defaults = store();
        const std::string log = testing::internal::GetCapturedStdout();
        // The Latin-9 writer stores the snowman as a character reference.
        EXPECT_EQ(defaults->getStringForKey("name"), "h\xc3\xa9ros \xe2\x98\x83");
        EXPECT_EQ(defaults->getIntegerForKey("score", 0), 42);
        // A foreign encoding that can be read logs nothing, and the file is not set aside as
        // unreadable.
        EXPECT_EQ(log, "");
        // Saved back as UTF-8, and read again the same.
        ASSERT_TRUE(defaults->flush());
        EXPECT_EQ(restart()->getIntegerForKey("score", 0), 42);
        EXPECT_FALSE(std::filesystem::exists(folder / "UserDefault.xml.unreadable-1"));
    }
}

TEST_F(UserDefaultTest, AnyRootServesItsElementChildrenOnly) {
    // The root is named preferences rather than userDefaultRoot, and blank text and a comment sit
    // among the elements.
    folder.write("UserDefault.xml",
                 "<?xml version=\"1.0\"?>\n<preferences>\n  <volume>3</volume>\n  <!-- note -->\n</preferences>\n");
    GEUserDefault* defaults = store();
    EXPECT_EQ(defaults->getIntegerForKey("volume", 0), 3);
    // libxml2 names blank text nodes "text" and comments "comment": neither is a key.
    EXPECT_EQ(defaults->getStringForKey("text", "default"), "default");
    EXPECT_EQ(defaults->getStringForKey("comment", "default"), "default");
    // A key named text can still be set and read, because only element children are keys.
    defaults->setStringForKey("text", "now a key");
    EXPECT_EQ(defaults->getStringForKey("text"), "now a key");
}

// Runs this test binary again as a second process on the same data folder.
int runChild(const std::string& mode, const std::string& dataHome) {
    // The running binary's path comes from /proc/self/exe. readlink adds no terminating zero, so
    // the buffer starts zeroed with one byte kept free.
    char self[4096] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return -1;
    }
    std::vector<std::string> environment;
    // Copies the environment without any existing mode or data-home variable, so the child gets
    // exactly the two values appended below.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable = *entry;
        if (variable.rfind(std::string(kChildModeVariable) + "=", 0) != 0 &&
            variable.rfind(std::string(PlatformDirectories::kDataDirVariable) + "=", 0) != 0) {
            environment.push_back(variable);
        }
    }
    environment.push_back(std::string(kChildModeVariable) + "=" + mode);
    environment.push_back(std::string(PlatformDirectories::kDataDirVariable) + "=" + dataHome);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    // Only the helper suite runs in the child, not the whole binary again.
    std::string filter = "--gtest_filter=UserDefaultChild.*";
    std::vector<char*> argv = {self, filter.data(), nullptr};
    pid_t child = 0;
    // argv and envp point into self, filter and environment, which must outlive the spawn call.
    if (posix_spawn(&child, self, nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    const int status = testsupport::waitForChild(child, "the UserDefaultChild run");
    // The child's exit code, or -1 when spawning, waiting or a normal exit fails.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(UserDefaultTest, AnotherProcessReadsWhatWasFlushed) {
    // The store is dropped first, so this process loads the file only after the child has written
    // it.
    GEUserDefault::purgeSharedUserDefault();
    ASSERT_EQ(runChild("write", folder.path()), 0);

    GEUserDefault* defaults = store();
    EXPECT_EQ(defaults->getIntegerForKey("highScore", 0), 123456);
    EXPECT_EQ(defaults->getStringForKey("record"), "a & <b>");
    // The child set unflushed after its last flush and ended without a purge, so the value never
    // reached the file.
    EXPECT_EQ(defaults->getStringForKey("unflushed", "never written"), "never written");
    if (testsupport::hasProgram("xmllint")) {
        EXPECT_TRUE(passesXmllint(file())) << fileText();
    }

    defaults->setDoubleForKey("offset", -2.25);
    ASSERT_TRUE(defaults->flush());
    // Dropping the store here means the later store() call loads the file after the check run has
    // written its mark.
    GEUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(runChild("check", folder.path()), 0);
    // The helper marks the store, so a helper that ran no check cannot pass.
    EXPECT_EQ(store()->getStringForKey("checkedBy"), "child");
}

// The second process of the test above; skipped in a normal run.
TEST(UserDefaultChild, WritesOrChecksWhenAsked) {
    const char* mode = std::getenv(kChildModeVariable);
    if (mode == nullptr) {
        GTEST_SKIP() << "runs only as the helper process of AnotherProcessReadsWhatWasFlushed";
    }
    GEUserDefault* defaults = GEUserDefault::sharedUserDefault();
    ASSERT_NE(defaults, nullptr);
    if (std::string(mode) == "write") {
        defaults->setIntegerForKey("highScore", 123456);
        defaults->setStringForKey("record", "a & <b>");
        ASSERT_TRUE(defaults->flush());
        // Set after the flush and never flushed: the process ends without a purge.
        defaults->setStringForKey("unflushed", "lost");
    } else {
        EXPECT_EQ(defaults->getIntegerForKey("highScore", 0), 123456);
        EXPECT_DOUBLE_EQ(defaults->getDoubleForKey("offset", 0), -2.25);
        // The mark is set only when every check passed. The purge then writes it for the parent to
        // read.
        if (!HasFailure()) {
            defaults->setStringForKey("checkedBy", "child");
        }
        GEUserDefault::purgeSharedUserDefault();
    }
}

}  // namespace
