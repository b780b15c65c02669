/*
 * Tests VRKJsonManager against real files in temporary folders: loadDataFile reads plain or
 * enciphered tables into a TableMap, prefers a downloaded copy under the data home, and on failure
 * logs the file name and leaves the caller's map alone. Other tests cover turning JSON answers
 * into RecordMaps and engine containers, writing request bodies with dictionaryToJsonText, and
 * walking stored documents by path. The fixture points the platform directories at the folders,
 * installs the game's file resolver with "hd" as the only resource directory, exports the payload
 * key and reloads GameSettings. TearDown removes the environment switches and forgets cached files
 * and stores, so no test sees another's tables or documents.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKJsonManager.h"

using engine::GEArray;
using engine::GEDictionary;
using engine::GEFileUtils;
using engine::GEString;
using engine::PlatformDirectories;
using testsupport::TemporaryFolder;
using VRKLibrary::RecordMap;
using VRKLibrary::TableMap;
using VRKLibrary::VRKJsonManager;

namespace {

// SetUp exports this as RUNNER_PAYLOAD_KEY; encryptPayload and the external tool must agree with
// the game on it for the enciphered tables here to load.
constexpr char kManagerPayloadKey[] = "Test-Payload-Key-25-chars";

// A stage-like table with every kind of field the loader meets.
// The first byte is '{': anything else marks an enciphered table.
constexpr char kTable[] =
    "{\n"
    "  // stages\n"
    "  \"1\" : { \"Name\" : \"first\", \"Speed\" : 12.50, \"Hex\" : 0x1F, \"On\" : true, \"Off\" : false,\n"
    "          \"None\" : null, \"List\" : [1, 2], \"Obj\" : {\"x\" : 1},\n"
    "          \"Text\" : \"caf\\u00e9 \\\"q\\\"\" },\n"
    "  # a record of its own\n"
    "  \"2\" : { \"Name\" : \"second\" },\n"
    "  \"3\" : 7,\n"
    "  \"4\" : [\"a\", \"b\"],\n"
    "  \"1\" : { \"Extra\" : \"merged\" }\n"
    "}\n";

// Each top-level member whose value is an object becomes a record of member names to source text.
// Numbers and literals keep their spelling ("12.50", "0x1F"), strings are unescaped, and nested
// arrays and objects give empty strings. The plain value "3" : 7 gives an empty record. The array
// "4" gives one field under the empty name holding "b", because elements share that name and the
// later one wins. The repeated "1" merges its "Extra" into the first record instead of replacing
// it.
const TableMap kExpectedTable = {
    {"1",
     {{"Name", "first"},
      {"Speed", "12.50"},
      {"Hex", "0x1F"},
      {"On", "true"},
      {"Off", "false"},
      {"None", "null"},
      {"List", ""},
      {"Obj", ""},
      {"Text", "caf\xC3\xA9 \"q\""},
      {"Extra", "merged"}}},
    {"2", {{"Name", "second"}}},
    {"3", {}},
    {"4", {{"", "b"}}},
};

// A bundle and a data home in temporary folders, the game's file lookup and a
// known payload key.
class JsonManagerTest : public ::testing::Test {
protected:
    // The directories and resource list are set before the resolver is installed, and the settings
    // are reloaded after the key is exported, because the key is read when settings reload.
    void SetUp() override {
        PlatformDirectories::setResourceRoot(bundle.path());
        PlatformDirectories::setDataHome(data.path());
        engine::ResourceDirectoryList::getInstance()->clear();
        engine::ResourceDirectoryList::getInstance()->add("hd");
        GEFileUtils::setPopupNotify(false);
        GEFileUtils::setFileResolver(VRKLibrary::VRKFileUtils::getInstance());
        ::setenv("RUNNER_PAYLOAD_KEY", kManagerPayloadKey, 1);
        GameSettings::getInstance()->reload();
    }
    void TearDown() override {
        ::unsetenv("RUNNER_PAYLOAD_KEY");
        ::unsetenv("RUNNER_DEBUG_PAYLOADS");
        // Clears cached game files and stored documents, so a table shipped or a document stored
        // by one test is not found by the next.
        testsupport::forgetGameFilesAndStores();
    }

    // Enciphers a file with the tool that content builders use.
    static void encipherWithTool(const std::string& from, const std::string& to) {
        // Collects the command's output so that it is shown if the tool fails.
        std::string output;
        // The cipher tool lives in the source tree, found through the build's PROJECT_SOURCE_DIR.
        const std::string tool = std::string(PROJECT_SOURCE_DIR) + "/tools/payload_cipher.py";
        ASSERT_TRUE(testsupport::runCommand("python3 " + testsupport::quoted(tool) + " encrypt " +
                                                testsupport::quoted(from) + " " + testsupport::quoted(to),
                                            &output))
            << output;
    }

    // A table shipped with the game.
    std::string ship(const std::string& name, const std::string& contents) const {
        // Shipped tables go under "hd/" because that is the one resource directory added in SetUp;
        // the written path is returned.
        return bundle.write("hd/" + name, contents);
    }

    // The manager is a singleton shared by every test, which is why TearDown forgets its stores.
    VRKJsonManager* manager = VRKJsonManager::getInstance();
    TemporaryFolder bundle;
    TemporaryFolder data;
};

TEST_F(JsonManagerTest, PlainAndEncipheredTablesGiveTheSameMap) {
    // The enciphered file is made by the external Python tool, so the test cannot run without
    // python3.
    if (!testsupport::hasPython()) {
        GTEST_SKIP() << "python3 is needed";
    }
    const std::string plain = ship("Stages.vkj", kTable);
    encipherWithTool(plain, bundle / "hd/StagesEnciphered.vkj");
    // The tool and the game agree on the key and the form.
    EXPECT_EQ(testsupport::readFileText(bundle / "hd/StagesEnciphered.vkj"), encryptPayload(kTable));

    TableMap fromPlain;
    TableMap fromEnciphered;
    // Both loads go through the same call: a first byte of '{' is read as plain text and anything
    // else is deciphered first.
    EXPECT_TRUE(manager->loadDataFile("Stages.vkj", fromPlain));
    EXPECT_TRUE(manager->loadDataFile("StagesEnciphered.vkj", fromEnciphered));
    EXPECT_EQ(fromPlain, kExpectedTable);
    EXPECT_EQ(fromEnciphered, kExpectedTable);
}

// Loading adds into the caller's map: a record already present gets new values for the fields the
// file names and keeps its other fields, and records the file does not name stay as they were.
TEST_F(JsonManagerTest, RecordsMergeIntoTheCallersTable) {
    ship("Stages.vkj", kTable);
    TableMap table = {{"2", {{"Old", "kept"}, {"Name", "old"}}}, {"9", {{"Other", "x"}}}};
    EXPECT_TRUE(manager->loadDataFile("Stages.vkj", table));
    EXPECT_EQ(table["2"], (RecordMap{{"Old", "kept"}, {"Name", "second"}}));
    EXPECT_EQ(table["9"], (RecordMap{{"Other", "x"}}));
    EXPECT_EQ(table["1"], kExpectedTable.at("1"));
}

TEST_F(JsonManagerTest, ADownloadedCopyWinsOverTheShippedOne) {
    ship("Stages.vkj", "{\"1\":{\"From\":\"bundle\"}}");
    // A copy under Documents/MetaData/hd in the data home is looked up before the bundle's. It is
    // written enciphered, as a download would be.
    data.write("Documents/MetaData/hd/Stages.vkj", encryptPayload("{\"1\":{\"From\":\"download\"}}"));
    TableMap table;
    EXPECT_TRUE(manager->loadDataFile("Stages.vkj", table));
    EXPECT_EQ(table["1"]["From"], "download");

    // A damaged download gives way to the shipped table, and says so.
    const struct {
        const char* why;
        std::string contents;
    } damaged[] = {
        {"cut", encryptPayload("{\"1\":{\"From\":\"download\"}}").substr(0, 12)},
        {"broken", "{\"1\":{\"From\":\"download\",}}"},
        {"empty", ""},
    };
    // For each damaged copy (cut cipher text, an object with a trailing comma, an empty file),
    // loadDataFile still returns true with the shipped values and logs a line naming the file.
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.why);
        data.write("Documents/MetaData/hd/Stages.vkj", c.contents);
        TableMap fallback;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(manager->loadDataFile("Stages.vkj", fallback));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(fallback["1"]["From"], "bundle");
        EXPECT_NE(log.find("Stages.vkj: the downloaded copy cannot be used; the shipped one is read"),
                  std::string::npos)
            << log;
    }
}

// Each case must return false, log the file's name and leave the caller's table exactly as it was,
// so a failed load changes nothing.
TEST_F(JsonManagerTest, UnusableTablesFailAndSayWhichFile) {
    struct BadTable {
        const char* why;
        std::string contents;  // empty with write false: no file at all
        bool write;
    };
    const std::string valid = "{\"1\":{\"a\":\"b\"}}";
    std::string cut = encryptPayload(valid);
    // Cutting the cipher text in half leaves bytes that do not decipher into a whole table.
    cut.resize(cut.size() / 2);
    // The byte-order mark, the leading space and the array all make the first byte something other
    // than '{', so those texts are taken as enciphered and fail to decipher.
    const std::vector<BadTable> cases = {
        {"missing", "", false},
        {"empty", "", true},
        {"unparsable", "{\"1\":", true},
        {"trailing comma", "{\"1\":{},}", true},
        {"a byte-order mark", "\xEF\xBB\xBF" + valid, true},
        {"leading space", " " + valid, true},
        {"an array, taken as enciphered", "[" + valid + "]", true},
        {"cut", cut, true},
    };
    int number = 0;
    for (const BadTable& bad : cases) {
        SCOPED_TRACE(bad.why);
        // Numbered names give every case its own file, so "missing" asks for a file that was never
        // written.
        const std::string name = "Bad" + std::to_string(++number) + ".vkj";
        if (bad.write) {
            ship(name, bad.contents);
        }
        TableMap table = {{"kept", {{"f", "v"}}}};
        testing::internal::CaptureStdout();
        const bool loaded = manager->loadDataFile(name, table);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(loaded);
        EXPECT_NE(logged.find(name), std::string::npos) << logged;
        EXPECT_EQ(table, (TableMap{{"kept", {{"f", "v"}}}}));
    }

    // Enciphered with another key, a table deciphers to bytes that do not parse.
    ship("OtherKey.vkj", encryptPayload(valid));
    ::setenv("RUNNER_PAYLOAD_KEY", "Another-Key-Of-25-Letters", 1);
    GameSettings::getInstance()->reload();
    TableMap table;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(manager->loadDataFile("OtherKey.vkj", table));
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("OtherKey.vkj"), std::string::npos);
    EXPECT_NE(logged.find("another key"), std::string::npos);
    EXPECT_EQ(logged.find("Another-Key"), std::string::npos);
    EXPECT_TRUE(table.empty());
}

// parseObjectToStringMap truncates numbers toward zero into integer text ("1.50" to "1", "-2.7" to
// "-2", "1e3" to "1000"). Booleans and null become empty strings, and arrays and objects become
// tab-indented formatted text. Entries already in the map are kept.
TEST_F(JsonManagerTest, AnswerMapsTruncateNumbersAndIndentTheRest) {
    const char* answer =
        "{\"n\":1.50,\"m\":12.9,\"e\":1e3,\"neg\":-2.7,\"s\":\"caf\\u00e9\",\"t\":true,\"f\":false,\"z\":null,"
        "\"a\":[1,2],\"o\":{\"k\":\"v\"}}";
    RecordMap record = {{"before", "kept"}};
    manager->parseObjectToStringMap(record, answer);
    EXPECT_EQ(record, (RecordMap{{"before", "kept"},
                                 {"n", "1"},
                                 {"m", "12"},
                                 {"e", "1000"},
                                 {"neg", "-2"},
                                 {"s", "caf\xC3\xA9"},
                                 {"t", ""},
                                 {"f", ""},
                                 {"z", ""},
                                 {"a", "[\n\t1,\n\t2\n]"},
                                 {"o", "{\n\t\"k\" : \"v\"\n}"}}));

    // The same members in a table record keep their source text.
    ship("Answer.vkj", std::string("{\"r\":") + answer + "}");
    TableMap table;
    ASSERT_TRUE(manager->loadDataFile("Answer.vkj", table));
    EXPECT_EQ(table["r"]["n"], "1.50");
    EXPECT_EQ(table["r"]["t"], "true");
    EXPECT_EQ(table["r"]["a"], "");

    RecordMap untouched = {{"x", "y"}};
    // Text that does not parse leaves the record as it was.
    manager->parseObjectToStringMap(untouched, "not json");
    EXPECT_EQ(untouched, (RecordMap{{"x", "y"}}));
}

// Returns a marker text when the key is missing or holds something other than a GEString, so a
// mismatch shows up in the failure message.
std::string stringAt(GEDictionary* dictionary, const std::string& key) {
    auto* value = dynamic_cast<GEString*>(dictionary->objectForKey(key));
    return value != nullptr ? value->getString() : "<not a string>";
}

// Every scalar becomes a GEString with its source spelling, nulls are dropped, and a later
// duplicate name wins. That leaves six members: n, b, s, dup, list and inner. Arrays become
// GEArrays and objects GEDictionaries, nested to any depth.
TEST_F(JsonManagerTest, AnswersBecomeEngineContainersOfStrings) {
    GEDictionary* dictionary = manager->dictionaryFromJson(
        "{\"n\":1.50,\"b\":true,\"s\":\"a\\\"b\",\"z\":null,\"dup\":1,\"dup\":2,"
        "\"list\":[true,2,\"x\",null,{\"k\":\"v\"},[3]],\"inner\":{\"deep\":{\"v\":0x10}}}");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->count(), 6U);
    EXPECT_EQ(stringAt(dictionary, "n"), "1.50");
    EXPECT_EQ(stringAt(dictionary, "b"), "true");
    EXPECT_EQ(stringAt(dictionary, "s"), "a\"b");
    EXPECT_EQ(dictionary->objectForKey("z"), nullptr);
    EXPECT_EQ(stringAt(dictionary, "dup"), "2");

    auto* list = dynamic_cast<GEArray*>(dictionary->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 5U);  // the null is left out
    EXPECT_EQ(dynamic_cast<GEString*>(list->objectAtIndex(0))->getString(), "true");
    EXPECT_EQ(dynamic_cast<GEString*>(list->objectAtIndex(1))->getString(), "2");
    EXPECT_EQ(dynamic_cast<GEString*>(list->objectAtIndex(2))->getString(), "x");
    EXPECT_EQ(stringAt(dynamic_cast<GEDictionary*>(list->objectAtIndex(3)), "k"), "v");
    EXPECT_EQ(dynamic_cast<GEArray*>(list->objectAtIndex(4))->count(), 1U);

    auto* inner = dynamic_cast<GEDictionary*>(dictionary->objectForKey("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(stringAt(dynamic_cast<GEDictionary*>(inner->objectForKey("deep")), "v"), "0x10");

    // An unparsable text gives an empty dictionary rather than null. For an array root, all
    // elements share the empty name, so only the last, "b", remains.
    EXPECT_EQ(manager->dictionaryFromJson("not json")->count(), 0U);
    GEDictionary* fromArray = manager->dictionaryFromJson("[\"a\",\"b\"]");
    EXPECT_EQ(fromArray->count(), 1U);
    EXPECT_EQ(stringAt(fromArray, ""), "b");

    JsonDocument mixed = JsonDocument::parse("[\"a\",null,\"b\"]");
    // arrayFromJson drops nulls, so three elements give two, and a null handle gives an empty
    // array.
    EXPECT_EQ(manager->arrayFromJson(mixed.get())->count(), 2U);
    EXPECT_EQ(manager->arrayFromJson(nullptr)->count(), 0U);
}

TEST_F(JsonManagerTest, RequestBodiesHoldStringsArraysAndObjectsInOrder) {
    GEDictionary* parameters = GEDictionary::create();
    parameters->setObject(GEString::create("Jo\"e \xC3\xA9"), "name");
    parameters->setObject(engine::GEInteger::create(5), "count");
    GEArray* list = GEArray::create();
    list->addObject(GEString::create("1"));
    list->addObject(engine::GEInteger::create(2));
    list->addObject(GEString::create("3"));
    parameters->setObject(list, "list");
    GEDictionary* inner = GEDictionary::create();
    inner->setObject(GEString::create("v"), "k");
    parameters->setObject(inner, "inner");
    parameters->setObject(GEString::create("\xC3"), "latin");

    EXPECT_EQ(dictionaryToJsonText(parameters),
              "{\"name\":\"Jo\\\"e \xC3\xA9\",\"list\":[\"1\",\"3\"],\"inner\":{\"k\":\"v\"},\"latin\":\"\\u00C3\"}");
    // An empty dictionary and a null pointer both write as an empty object.
    EXPECT_EQ(dictionaryToJsonText(GEDictionary::create()), "{}");
    EXPECT_EQ(dictionaryToJsonText(nullptr), "{}");

    // Read back, the body gives the same containers.
    GEDictionary* back = manager->dictionaryFromJson(dictionaryToJsonText(parameters));
    EXPECT_EQ(stringAt(back, "name"), "Jo\"e \xC3\xA9");
    // A byte that is no UTF-8 went as its code point and comes back as UTF-8.
    EXPECT_EQ(stringAt(back, "latin"), "\xC3\x83");
    EXPECT_EQ(dynamic_cast<GEArray*>(back->objectForKey("list"))->count(), 2U);

    // jsonFromArray with a null array gives an empty array node.
    JsonDocument empty(manager->jsonFromArray(nullptr));
    EXPECT_STREQ(jsonWriteCompact(empty.get()), "[]");
}

// The array's strings are printed only after RUNNER_DEBUG_PAYLOADS is set and the settings are
// reloaded; TearDown removes the switch again.
TEST_F(JsonManagerTest, ArrayStringsArePrintedOnlyUnderTheDebugSwitch) {
    GEArray* list = GEArray::create();
    list->addObject(GEString::create("receipt-like-value"));
    testing::internal::CaptureStdout();
    JsonDocument quiet(manager->jsonFromArray(list));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    ::setenv("RUNNER_DEBUG_PAYLOADS", "1", 1);
    GameSettings::getInstance()->reload();
    testing::internal::CaptureStdout();
    JsonDocument printed(manager->jsonFromArray(list));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("receipt-like-value"), std::string::npos);
}

// Storing a second document under a name already held keeps the first one: FLOC still has two
// files and the formatted text shows the first document.
TEST_F(JsonManagerTest, StoredDocumentsAndPathWalks) {
    manager->storeDocument("revisions", "{\"FLOC\":[\"a.vkj\",\"b.vkj\"],\"rev\":{\"n\":[4,5]}}");
    manager->storeDocument("revisions", "{\"FLOC\":[]}");
    JsonHandle* root = manager->getDocument("revisions");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(manager->getDocument("never stored"), nullptr);
    EXPECT_STREQ(manager->getDocumentText("revisions"),
                 "{\n\t\"FLOC\" : [\n\t\t\"a.vkj\",\n\t\t\"b.vkj\"\n\t],\n\t\"rev\" : {\n\t\t\"n\" : [\n\t\t\t4,\n\t\t\t5\n\t\t]\n\t}\n}");

    // In the format, 's' takes the next argument as a member name and 'd' takes it as an integer
    // index. "ssd" with "rev", "n", 1 walks to the value 5.
    JsonHandle* files = manager->getNodeAtPath(root, "s", "FLOC");
    EXPECT_EQ(manager->getChildCount(files), 2);
    EXPECT_STREQ(manager->getTextAtPath(files, "d", 1), "b.vkj");
    EXPECT_EQ(manager->getIntAtPath("revisions", "ssd", "rev", std::string("n"), 1), 5);
    // Letters other than 's' and 'd' consume no argument and are skipped, so this walks exactly as
    // "ssd" does.
    EXPECT_EQ(manager->getIntAtPath("revisions", "s-s.d!", "rev", "n", 0), 4);  // other letters take nothing
    EXPECT_EQ(manager->getIntAtPath("revisions", "ssd", "rev", "x", 0), 0);
    // An index past the end ends the walk with null, like a missing name.
    EXPECT_EQ(manager->getNodeAtPath(root, "d", 5), nullptr);
    // A missing argument or one of the wrong sort ends the walk.
    EXPECT_EQ(manager->getNodeAtPath(root, "ss", "rev"), nullptr);
    EXPECT_EQ(manager->getNodeAtPath(root, "d", "FLOC"), nullptr);
    EXPECT_EQ(manager->getNodeAtPath(root, "s", 0), nullptr);
    // The text lookup returns an empty string, not null, when there is no node to read.
    EXPECT_STREQ(manager->getTextAtPath(nullptr, "s", "FLOC"), "");
    // An empty format walks nowhere and returns the starting node.
    EXPECT_EQ(manager->getNodeAtPath(root, ""), root);
}

// Twenty rounds of every conversion end with the same live JSON node count, so each call releases
// every node it builds, including the stage table's.
TEST_F(JsonManagerTest, ConvertingAgainAndAgainKeepsNothingBehind) {
    ship("Stages.vkj", kTable);
    const std::string answer = "{\"a\":[1,{\"b\":\"c\"}],\"d\":{\"e\":\"f\"},\"g\":1.5}";
    const std::size_t before = jsonLiveNodeCount();
    for (int round = 0; round < 20; ++round) {
        TableMap table;
        manager->loadDataFile("Stages.vkj", table);
        RecordMap record;
        manager->parseObjectToStringMap(record, answer);
        GEDictionary* dictionary = manager->dictionaryFromJson(answer);
        JsonDocument list = JsonDocument::parse("[1,[2,3],{\"x\":4}]");
        manager->arrayFromJson(list.get());
        dictionaryToJsonText(dictionary);
    }
    EXPECT_EQ(jsonLiveNodeCount(), before);
}

}  // namespace
