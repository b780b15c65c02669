/*
 * Checks how the engine reads XML property lists into GEDictionary, GEArray and GEString. Files
 * come either from Python's plistlib, as an independent writer and reader, or are written by hand
 * into a temporary bundle that serves as the resource root. Scalars arrive as strings, and dates
 * and data are dropped. Broken files give an empty dictionary and a logged line naming the path.
 * An unreadable number drops only its own value. Nesting beyond PropertyListReader::kMaxDepth is
 * refused. The tests also cover ownership and lookup of names through ResourceDirectoryList, and
 * the details of hand-written XML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/PropertyListReader.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Relative names such as "anim.plist" resolve inside this test's own folder.
        PlatformDirectories::setResourceRoot(bundle.path());
        // The directory list is a shared singleton; it is cleared so that a directory added by
        // another test does not change lookups here.
        ResourceDirectoryList::getInstance()->clear();
    }
    void TearDown() override { testsupport::forgetFilesAndStores(); }

    // Writes a plist with Python's plistlib from a Python expression.
    std::string writeWithPlistlib(const std::string& name, const std::string& expression,
                                  const char* format = "FMT_XML") {
        // The script evaluates the expression and dumps it with the plistlib format named by
        // format, "FMT_XML" by default or "FMT_BINARY".
        const std::string script = bundle.write(
            name + ".py", "import plistlib, datetime, sys\nvalue = " + expression +
                              "\nwith open(sys.argv[1], 'wb') as f:\n    plistlib.dump(value, f, fmt=plistlib." +
                              format + ")\n");
        const std::string out = bundle / name;
        const std::string command = "python3 '" + script + "' '" + out + "'";
        // This check is not fatal, so the path is returned even if Python failed, and the later
        // read shows the failure.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }

    GEDictionary* read(const std::string& path) {
        // The dictionary comes from the autorelease pool, so callers of read do not release it.
        GEDictionary* dictionary = GEDictionary::createWithContentsOfFile(path.c_str());
        EXPECT_NE(dictionary, nullptr);
        return dictionary;
    }

    static std::string text(GEDictionary* dictionary, const std::string& key) {
        auto* value = dynamic_cast<GEString*>(dictionary->objectForKey(key));
        // "<absent>" marks a key that is missing or holds something other than a GEString, so each
        // check fits in one EXPECT_EQ.
        return value != nullptr ? value->getString() : "<absent>";
    }

    static std::vector<std::string> keys(GEDictionary* dictionary) {
        std::vector<std::string> result;
        // The tests rely on this walk listing keys in the order the file gives them.
        for (GEDictionaryElement* element : *dictionary) {
            result.push_back(element->getStrKey());
        }
        return result;
    }

    TemporaryFolder bundle;
};

TEST_F(PropertyListTest, IndependentWriterReadsIntoEngineContainers) {
    if (!testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const std::string path = writeWithPlistlib("frames.plist", R"({
        'name': 'h\u00e9ro & <friends>',
        'count': 42,
        'negative': -7,
        'big': 9000000000,
        'half': 0.5,
        'one': 1.0,
        'huge': 1e20,
        'yes': True,
        'no': False,
        'born': datetime.datetime(2013, 5, 1, 12, 0, 0),
        'blob': b'\x00\x01binary',
        'empty': '',
        'frames': {'a.png': {'offset': '{0,0}', 'rotated': False}, 'b.png': {}},
        'list': ['x', 3, datetime.datetime(2013, 5, 1), [1.25, 'y'], {'k': 'v'}, b'zz'],
    })");
    GEDictionary* root = read(path);

    // The UTF-8 bytes of é come through, and plistlib's escaping of & and < > is undone.
    EXPECT_EQ(text(root, "name"), "h\xc3\xa9ro & <friends>");
    EXPECT_EQ(text(root, "count"), "42");
    EXPECT_EQ(text(root, "negative"), "-7");
    EXPECT_EQ(text(root, "big"), "9000000000");
    EXPECT_EQ(text(root, "half"), "0.5");
    // Reals come back in their shortest form: 1.0 gives "1" and 1e20 gives "1e+20". Booleans give
    // "1" and "0".
    EXPECT_EQ(text(root, "one"), "1");
    EXPECT_EQ(text(root, "huge"), "1e+20");
    EXPECT_EQ(text(root, "yes"), "1");
    EXPECT_EQ(text(root, "no"), "0");
    EXPECT_EQ(text(root, "empty"), "");
    EXPECT_EQ(root->objectForKey("born"), nullptr);
    EXPECT_EQ(root->objectForKey("blob"), nullptr);
    // 14 keys were written; the date and the data are dropped, which leaves 12.
    EXPECT_EQ(root->count(), 12u);

    auto* frames = dynamic_cast<GEDictionary*>(root->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(keys(frames), (std::vector<std::string>{"a.png", "b.png"}));
    auto* a = dynamic_cast<GEDictionary*>(frames->objectForKey("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(text(a, "offset"), "{0,0}");
    EXPECT_EQ(text(a, "rotated"), "0");
    auto* b = dynamic_cast<GEDictionary*>(frames->objectForKey("b.png"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->count(), 0u);

    auto* list = dynamic_cast<GEArray*>(root->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4u);  // the date and the data are left out
    EXPECT_EQ(static_cast<GEString*>(list->objectAtIndex(0))->getString(), "x");
    // After the date is dropped, the indices shift: the inner array is now at 2 and the nested
    // dictionary at 3.
    EXPECT_EQ(static_cast<GEString*>(list->objectAtIndex(1))->getString(), "3");
    auto* inner = dynamic_cast<GEArray*>(list->objectAtIndex(2));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->count(), 2u);
    EXPECT_EQ(static_cast<GEString*>(inner->objectAtIndex(0))->getString(), "1.25");
    EXPECT_EQ(static_cast<GEString*>(inner->objectAtIndex(1))->getString(), "y");
    auto* nested = dynamic_cast<GEDictionary*>(list->objectAtIndex(3));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(text(nested, "k"), "v");

    // The containers hold the only references to what they hold.
    EXPECT_EQ(frames->retainCount(), 1u);
    // A retain count of 1 shows that reading took no extra references.
    EXPECT_EQ(list->objectAtIndex(0)->retainCount(), 1u);
}

TEST_F(PropertyListTest, NamesAreLookedUpThroughTheResourceDirectories) {
    ResourceDirectoryList::getInstance()->add("hd");
    bundle.write("hd/anim.plist",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>delay</key><real>0.1</real></dict></plist>");
    // The plain name is found as resourceRoot/hd/anim.plist through the added "hd" directory.
    GEDictionary* dictionary = read("anim.plist");
    EXPECT_EQ(text(dictionary, "delay"), "0.1");
    // Cleared here so the added directory does not outlast the test; SetUp clears it again anyway.
    ResourceDirectoryList::getInstance()->clear();
}

TEST_F(PropertyListTest, UnpooledDictionaryBelongsToTheCaller) {
    const std::string path = bundle.write("p.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    GEDictionary* owned = GEDictionary::createWithContentsOfFileUnpooled(path.c_str());
    EXPECT_FALSE(owned->isInAutoreleasePool());
    // The unpooled dictionary starts with one reference, which the caller gives up with release.
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(text(owned, "k"), "v");
    owned->release();

    // The pooled copy is not released here because it sits in the autorelease pool.
    GEDictionary* pooled = GEDictionary::createWithContentsOfFile(path.c_str());
    EXPECT_TRUE(pooled->isInAutoreleasePool());
    EXPECT_EQ(text(pooled, "k"), "v");
}

TEST_F(PropertyListTest, BrokenFilesGiveAnEmptyDictionaryAndALoggedError) {
    const std::string good =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>a</key><string>x</string><key>b</key><array><integer>1</integer></array></dict></plist>\n";
    // 200 arrays that never close make a file that is both too deep and truncated.
    std::string deep = "<plist><dict><key>k</key>";
    for (int i = 0; i < 200; ++i) {
        deep += "<array>";
    }
    const struct Case {
        const char* name;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the root closes", good.substr(0, good.find("</plist>"))},
        {"not xml", "{\"a\": 1}"},
        {"binary", std::string("bplist00\xd1\x01\x02", 11)},
        {"array root", "<plist><array><string>x</string></array></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><string>c</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>"},
        {"the only value unreadable", "<plist><integer>0xZZ</integer></plist>"},
        {"element inside a string", "<plist><dict><key>a</key><string>x<b/></string></dict></plist>"},
        {"stray text", "<plist><dict>junk<key>a</key><string>x</string></dict></plist>"},
        {"two values in plist", "<plist><dict/><dict/></plist>"},
        {"absurd nesting", deep},
        {"entity expansion",
         "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<plist><dict><key>k</key><string>&b;&b;&b;</string></dict></plist>"},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same broken.plist, so the path in the log is always the same.
        const std::string path = bundle.write("broken.plist", c.contents);
        testing::internal::CaptureStdout();
        // dictionaryWithContentsOfFile returns a dictionary even for a broken file, and the caller
        // releases it.
        GEDictionary* dictionary = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(path.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(dictionary, nullptr) << c.name;
        EXPECT_EQ(dictionary->count(), 0u) << c.name;
        EXPECT_NE(log.find("Engine: "), std::string::npos) << c.name;
        // The logged line names the failing file.
        EXPECT_NE(log.find(path), std::string::npos) << c.name << ": " << log;
        dictionary->release();
    }

    GEDictionary* missing = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile("nowhere.plist");
    // A missing file also gives an empty dictionary; its log is not checked.
    EXPECT_EQ(missing->count(), 0u);
    missing->release();
}

TEST_F(PropertyListTest, NestingUpToTheLimitIsRead) {
    // The dictionary, the arrays and the string together make the depth.
    auto nested = [](int levels) {
        std::string text = "<plist><dict><key>k</key>";
        for (int i = 0; i < levels; ++i) {
            text += "<array>";
        }
        text += "<string>deep</string>";
        for (int i = 0; i < levels; ++i) {
            text += "</array>";
        }
        return text + "</dict></plist>";
    };
    // With `levels` arrays, the depth is levels + 2, so this input just reaches kMaxDepth and one
    // more array goes past it.
    const int levels = PropertyListReader::kMaxDepth - 2;
    const std::string within = nested(levels);
    const std::string beyond = nested(levels + 1);
    PropertyListValue value;
    std::string error;
    // parse reports false and fills error, instead of returning a dictionary.
    ASSERT_TRUE(PropertyListReader::parse(within.data(), within.size(), value, error)) << error;
    EXPECT_FALSE(PropertyListReader::parse(beyond.data(), beyond.size(), value, error));

    GEDictionary* dictionary = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(
        bundle.write("deep.plist", within).c_str());
    GEObject* walk = dictionary->objectForKey("k");
    // Each level must be an array holding exactly one element, ending at the "deep" string.
    for (int i = 0; i < levels; ++i) {
        auto* array = dynamic_cast<GEArray*>(walk);
        ASSERT_NE(array, nullptr) << "level " << i;
        ASSERT_EQ(array->count(), 1u);
        walk = array->objectAtIndex(0);
    }
    auto* leaf = dynamic_cast<GEString*>(walk);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->getString(), "deep");
    dictionary->release();
}

TEST_F(PropertyListTest, HandWrittenDetailsOfTheFormat) {
    const std::string contents =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <!-- a comment between entries -->\n"
        "  <key>cdata</key><string><![CDATA[<raw & text>]]></string>\n"
        "  <key>refs</key><string>&lt;&#65;&amp;&#x263A;&gt;</string>\n"
        "  <key>spaced</key><integer> 12 </integer>\n"
        "  <key>unsigned</key><integer>18446744073709551615</integer>\n"
        "  <key>short</key><string/>\n"
        "  <key>reals</key><array><real>100.0</real><real>-0.25</real><real>0.00001</real>"
        "<real>1e16</real><real>.1</real><real>-0</real></array>\n"
        "  <key>dup</key><string>first</string>\n"
        "  <key>dup</key><string>second</string>\n"
        "</dict>\n</plist>\n";
    // The public DOCTYPE is accepted here, unlike the entity definitions refused above; the
    // comment between entries is skipped.
    GEDictionary* dictionary = read(bundle.write("details.plist", contents));
    EXPECT_EQ(text(dictionary, "cdata"), "<raw & text>");
    // Decimal and hexadecimal character references are written out as UTF-8, so &#x263A; becomes
    // three bytes.
    EXPECT_EQ(text(dictionary, "refs"), "<A&\xe2\x98\xba>");
    EXPECT_EQ(text(dictionary, "spaced"), "12");
    // The largest unsigned 64-bit value is kept as digits, and the spaces around 12 are trimmed.
    EXPECT_EQ(text(dictionary, "unsigned"), "18446744073709551615");
    EXPECT_EQ(text(dictionary, "short"), "");
    std::vector<std::string> reals;
    for (GEObject* real : *static_cast<GEArray*>(dictionary->objectForKey("reals"))) {
        reals.push_back(static_cast<GEString*>(real)->getString());
    }
    // Reals are rewritten: "100.0" becomes "100", ".1" becomes "0.1", small and large values use
    // exponents, and the sign of "-0" is kept.
    EXPECT_EQ(reals, (std::vector<std::string>{"100", "-0.25", "1e-05", "1e+16", "0.1", "-0"}));
    // For a repeated key, the later value wins.
    EXPECT_EQ(text(dictionary, "dup"), "second");
    EXPECT_EQ(keys(dictionary).back(), "dup");
}

// Hexadecimal integers as Python's plistlib reads them: the values it finds
// are the values the engine's strings give.
TEST_F(PropertyListTest, HexadecimalIntegersReadAsTheIndependentReaderReadsThem) {
    if (!testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const std::string path = bundle.write("hex.plist",
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                                          "<key>small</key><integer>0x1F</integer>\n"
                                          "<key>upper</key><integer>0XfF</integer>\n"
                                          "<key>zero</key><integer>0x0</integer>\n"
                                          "<key>widest</key><integer>0xFFFFFFFFFFFFFFFF</integer>\n"
                                          "<key>decimal</key><integer>31</integer>\n"
                                          "</dict></plist>\n");
    const std::string script = bundle.write(
        "dump.py", "import plistlib, sys\nfor k, v in plistlib.load(open(sys.argv[1], 'rb')).items():\n"
                   "    print(k, v)\n");
    std::string expected;
    // The Python script prints "key value" per line in file order, which the loop below reproduces
    // from the engine's dictionary.
    ASSERT_TRUE(testsupport::runCommand("python3 '" + script + "' '" + path + "'", &expected)) << expected;

    GEDictionary* dictionary = read(path);
    std::string ours;
    for (GEDictionaryElement* element : *dictionary) {
        ours += std::string(element->getStrKey()) + " " + text(dictionary, element->getStrKey()) + "\n";
    }
    // A match means that 0x1F gives 31, 0XfF gives 255 and the widest value gives
    // 18446744073709551615, exactly as plistlib reads them.
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(dictionary->valueForKey("small")->intValue(), 31);
    EXPECT_EQ(dictionary->valueForKey("widest")->getString(), "18446744073709551615");
}

// A number that cannot be read leaves out that value alone, with one logged
// line each; everything else of the file is kept.
TEST_F(PropertyListTest, AnUnreadableNumberDropsOnlyItsValue) {
    const std::string contents =
        "<plist><dict>\n"
        "<key>before</key><string>kept</string>\n"
        "<key>beyond64</key><integer>18446744073709551616</integer>\n"
        "<key>hexBeyond64</key><integer>0x10000000000000000</integer>\n"
        "<key>belowSigned</key><integer>-9223372036854775809</integer>\n"
        "<key>lowest</key><integer>-9223372036854775808</integer>\n"
        "<key>negativeHex</key><integer>-0x10</integer>\n"
        "<key>suffix</key><integer>12abc</integer>\n"
        "<key>badHex</key><integer>0x1G</integer>\n"
        "<key>bareHexPrefix</key><integer>0x</integer>\n"
        "<key>twoSigns</key><integer>--5</integer>\n"
        "<key>empty</key><integer/>\n"
        "<key>half</key><real>half</real>\n"
        "<key>list</key><array><integer>1</integer><integer>one</integer><integer>3</integer></array>\n"
        "<key>after</key><integer>7</integer>\n"
        "</dict></plist>\n";
    const std::string path = bundle.write("numbers.plist", contents);
    testing::internal::CaptureStdout();
    GEDictionary* dictionary = read(path);
    const std::string log = testing::internal::GetCapturedStdout();

    // Only values that fit a signed or unsigned 64-bit range and are fully numeric survive; -0x10
    // is accepted as -16.
    EXPECT_EQ(keys(dictionary), (std::vector<std::string>{"before", "lowest", "negativeHex", "list", "after"}));
    EXPECT_EQ(text(dictionary, "before"), "kept");
    EXPECT_EQ(text(dictionary, "lowest"), "-9223372036854775808");
    EXPECT_EQ(text(dictionary, "negativeHex"), "-16");
    EXPECT_EQ(text(dictionary, "after"), "7");
    auto* list = dynamic_cast<GEArray*>(dictionary->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    // "one" is dropped from the list, so 3 moves to index 1.
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(static_cast<GEString*>(list->objectAtIndex(1))->getString(), "3");

    // One line for each value left out, naming it and its line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 10) << log;
    for (const char* shown : {"'18446744073709551616' (line 3)", "'12abc' (line 8)", "'half' (line 13)",
                              "'one' (line 14)"}) {
        EXPECT_NE(log.find(shown), std::string::npos) << shown << "\n" << log;
    }
}

TEST_F(PropertyListTest, BinaryListsFromTheIndependentWriterAreRefused) {
    if (!testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const std::string path = writeWithPlistlib("binary.plist", "{'a': 'b'}", "FMT_BINARY");
    testing::internal::CaptureStdout();
    GEDictionary* dictionary = read(path);
    const std::string log = testing::internal::GetCapturedStdout();
    // A binary file from plistlib gives an empty dictionary and a log line that names binary lists
    // as unsupported.
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_NE(log.find("binary property lists are not supported"), std::string::npos) << log;
}

}  // namespace
