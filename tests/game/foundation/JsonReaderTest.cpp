#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonReader.h"

namespace {

struct ValueCase {
    const char* source;  // one array element as written
    int kind;
    const char* text;    // jsonNodeText once read
    int integer;         // jsonNodeInt
};

// Every value text the reader may meet, read as the only element of an array;
// the null ones other than "null" itself are refused.
const std::vector<ValueCase> kValueCases = {
    {"0x1F", kJsonNumber, "0x1F", 31},
    {"017", kJsonNumber, "017", 17},
    {"1.", kJsonNumber, "1.", 1},
    {".", kJsonNumber, ".", 0},
    {"0.", kJsonNumber, "0.", 0},
    {"0", kJsonNumber, "0", 0},
    {"1e5", kJsonNumber, "1e5", 100000},
    {"1.50", kJsonNumber, "1.50", 1},
    {"-2.7", kJsonNumber, "-2.7", -2},
    {"-012", kJsonNumber, "-012", -12},
    {"0e+", kJsonNumber, "0e+", 0},
    {".5e-1", kJsonNumber, ".5e-1", 0},
    {"1 2", kJsonNumber, "12", 12},  // whitespace outside strings vanishes
    {"1e10", kJsonNumber, "1e10", INT_MAX},
    {"-1e10", kJsonNumber, "-1e10", INT_MIN},
    {"00", kJsonNull, "null", 0},
    {"08", kJsonNull, "null", 0},
    {"1e", kJsonNull, "null", 0},
    {"1e+", kJsonNull, "null", 0},
    {"+.5", kJsonNull, "null", 0},
    {"-e5", kJsonNull, "null", 0},
    {"1.2.3", kJsonNull, "null", 0},
    {"1e5.1", kJsonNull, "null", 0},
    {"0x1G", kJsonNull, "null", 0},
    {"018", kJsonNull, "null", 0},
    {"true", kJsonBool, "true", 1},
    {"t rue", kJsonBool, "true", 1},
    {"false", kJsonBool, "false", 0},
    {"null", kJsonNull, "null", 0},
    {"True", kJsonNull, "null", 0},
    {"NULL", kJsonNull, "null", 0},
    {"abc", kJsonNull, "null", 0},
    {"\"12abc\"", kJsonString, "12abc", 12},
    {"\"abc\"", kJsonString, "abc", 0},
    {"\"nan\"", kJsonString, "nan", 0},
    {"\"\"", kJsonString, "", 0},
    {"\"caf\xC3\xA9\"", kJsonString, "caf\xC3\xA9", 0},
    {"\"it\\'s\"", kJsonString, "it's", 0},
    {"\"a\\\"b\"", kJsonString, "a\"b", 0},
    {"[1,2]", kJsonArray, "", 0},
    {"{\"a\":1}", kJsonObject, "", 0},
};

// Every node of the tree read, counting the nulls.
int nullsRead(JsonHandle* node) {
    int nulls = jsonNodeKind(node) == kJsonNull ? 1 : 0;
    for (int i = 0; i < jsonChildCount(node); ++i) {
        nulls += nullsRead(jsonChildAt(node, i));
    }
    return nulls;
}

TEST(JsonReaderTest, ValueTextsGiveTheirKindTextAndNumber) {
    for (const ValueCase& value : kValueCases) {
        SCOPED_TRACE(value.source);
        testing::internal::CaptureStdout();
        JsonDocument document = JsonDocument::parse((std::string("[") + value.source + "]").c_str());
        testing::internal::GetCapturedStdout();
        // A value of no kind the reader knows refuses the document.
        if (value.kind == kJsonNull && std::string(value.source) != "null") {
            EXPECT_EQ(document.get(), nullptr);
            continue;
        }
        ASSERT_EQ(jsonChildCount(document.get()), 1);
        JsonHandle* child = jsonChildAt(document.get(), 0);
        EXPECT_EQ(jsonNodeInt(child), value.integer);
        EXPECT_EQ(jsonNodeKind(child), value.kind);
        EXPECT_STREQ(jsonNodeText(child), value.text);
    }
}

TEST(JsonReaderTest, RootMustBeOneArrayOrObject) {
    struct RootCase {
        const char* text;
        int kind;  // 0: refused
    };
    const std::vector<RootCase> cases = {
        {"{}", kJsonObject},
        {" [ ] ", kJsonArray},
        {"// leading\n# two\n/* three */{}", kJsonObject},
        {"[1]\xC3 more", kJsonArray},  // cut before the high byte, still closed
        {"[1]/x", kJsonArray},         // a lone '/' ends the text
        {"{} // trailing", 0},
        {"{}\n#", 0},
        {"\xEF\xBB\xBF{}", 0},  // a byte-order mark ends the text at once
        {"{\"a\":1} x", 0},
        {"", 0},
        {"{", 0},
        {"[1,2", 0},
        {"{]", 0},
        {"\"s\"", 0},
        {"12", 0},
        {"/* never closed [1]", 0},
        {"[\"open]", 0},
    };
    for (const RootCase& root : cases) {
        SCOPED_TRACE(root.text);
        JsonDocument document = JsonDocument::parse(root.text);
        EXPECT_EQ(jsonNodeKind(document.get()), root.kind);
        EXPECT_EQ(document.get() != nullptr, root.kind != 0);
    }
    EXPECT_EQ(jsonParseText(nullptr), nullptr);
}

// Documents of the kinds a conformance suite holds: the leniency the game's
// files and servers rely on reads; a document broken past it is refused whole
// rather than read with parts turned into null.
TEST(JsonReaderTest, ABrokenDocumentIsRefusedWholeAndTheLeniencyStays) {
    struct DocumentCase {
        std::string text;
        bool accepted;
    };
    const std::vector<DocumentCase> cases = {
        // Standard documents.
        {"[]", true},
        {"{}", true},
        {"[[]]", true},
        {"{\"a\":[1,{\"b\":null}],\"c\":\"d\"}", true},
        {"[-0.5e+3,1E2,true,false,null,\"\"]", true},
        {"{\"\":0}", true},
        {"[\"\\u0041\\n\\\"\"]", true},
        {"{\"a\":1,\"a\":2}", true},
        // Leniency of our own: comments, hexadecimal and octal numbers, a
        // leading "+", raw tabs in strings, unquoted names, a trailing comma in an array.
        {"// note\n{\"a\":/* not here */1}", false},
        {"{/* here */\"a\":1}", true},
        {"[# one\n1, // two\n2]", true},
        {"{/* only a comment */}", true},
        {"{\n# one\n// two\n}", true},
        {"[/* only a comment */]", true},
        {"[0x1F,017,+1,.5,1.]", true},
        {"[\"a\tb\"]", true},
        {"{a:1}", true},
        {"[1,]", true},
        {"[\"\\x41\\101\\'\"]", true},
        // Broken arrays.
        {"[,]", false},
        {"[,1]", false},
        {"[1,,2]", false},
        {"[1,,]", false},
        {"[1 true]", false},
        {"[\"a\" \"b\"]", false},
        {"[\"a\":1]", false},
        {"[1]]", false},
        {"[1][2]", false},
        {"[1,[2]", false},
        {"[1}", false},
        {"[\"a\"b]", false},
        {"[1#comment#]", false},
        // Broken objects.
        {"{\"a\":1,}", false},
        {"{\"a\"}", false},
        {"{\"a\":}", false},
        {"{\"a\":1,\"b\"}", false},
        {"{\"a\" \"b\"}", false},
        {"{\"a\":1 \"b\":2}", false},
        {"{:1}", false},
        {"{\"a\"::1}", false},
        {"{\"a\":1}}", false},
        {"{\"a\":[}", false},
        {"{\"a\":1 // spoils a\n,\"b\":2}", false},
        // Values of no kind.
        {"[True]", false},
        {"[nul]", false},
        {"[00]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[NaN]", false},
        {"[Infinity]", false},
        {"['single']", false},
        // Comments the splitting would take apart.
        {"[# a, b\n1]", false},
        {"[/* \"quoted\" */1]", false},
        // A NUL inside a string would cut it.
        {"[\"a\\u0000b\"]", false},
        {"{\"a\\u0000\":1}", false},
        {"[\"\\x00\"]", false},
        {"[\"\\000\"]", false},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStdout();
        JsonDocument document = JsonDocument::parse(c.text.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(document.get() != nullptr, c.accepted);
        if (document.get() == nullptr) {
            continue;
        }
        // Nothing in an accepted document turns into null when read but
        // its nulls and a trailing comma's element.
        int expectedNulls = c.text.find(",]") != std::string::npos ? 1 : 0;
        for (std::size_t at = c.text.find("null"); at != std::string::npos; at = c.text.find("null", at + 1)) {
            ++expectedNulls;
        }
        EXPECT_EQ(nullsRead(document.get()), expectedNulls);
    }
}

TEST(JsonReaderTest, ArrayTrailingCommaIsAnEmptyNullElement) {
    JsonDocument document = JsonDocument::parse("[1,]");
    ASSERT_EQ(jsonChildCount(document.get()), 2);
    JsonHandle* last = jsonChildAt(document.get(), 1);
    EXPECT_EQ(jsonNodeKind(last), kJsonNull);
    EXPECT_STREQ(jsonNodeText(last), "");
    EXPECT_EQ(jsonChildCount(JsonDocument::parse("[]").get()), 0);
}

// What one document may build is bounded, and reading stays linear: texts
// past the bounds are refused with a clear line before anything is built.
TEST(JsonReaderTest, DocumentsPastTheBoundsAreRefusedQuickly) {
    struct BoundCase {
        const char* name;
        std::string text;
        const char* logged;
    };
    std::string manyValues = "[";
    for (std::size_t i = 0; i <= JsonReader::kMaxNodes; ++i) {
        manyValues += "0,";
    }
    manyValues += "0]";
    const std::vector<BoundCase> cases = {
        {"many values", manyValues, "more values"},
        {"too long", "[\"" + std::string(JsonReader::kMaxTextSize, 'x') + "\"]", "more than"},
        {"commas only", "[" + std::string(8 * 1024 * 1024, ',') + "]", "empty array element"},
        {"too deep", std::string(JsonReader::kMaxDepth + 1, '[') + std::string(JsonReader::kMaxDepth + 1, ']'),
         "deeper"},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        JsonDocument document = JsonDocument::parse(c.text.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(document.get(), nullptr);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    // Just within the bounds reads whole.
    const std::string deepest = std::string(JsonReader::kMaxDepth, '[') + std::string(JsonReader::kMaxDepth, ']');
    JsonDocument document = JsonDocument::parse(deepest.c_str());
    JsonHandle* node = document.get();
    std::uint32_t level = 0;
    while (jsonChildCount(node) == 1) {
        node = jsonChildAt(node, 0);
        ++level;
    }
    EXPECT_EQ(level, JsonReader::kMaxDepth - 1);
    EXPECT_EQ(jsonNodeKind(node), kJsonArray);
}

TEST(JsonReaderTest, ChildLookupsByIndexAndName) {
    JsonDocument object = JsonDocument::parse("{\"k\":1,\"K\":2,\"k\":3}");
    EXPECT_EQ(jsonNodeInt(jsonChildNamed(object.get(), "k")), 1);  // the first of two
    EXPECT_EQ(jsonNodeInt(jsonChildNamed(object.get(), "K")), 2);  // case counts
    EXPECT_EQ(jsonChildNamed(object.get(), "x"), nullptr);
    EXPECT_EQ(jsonChildNamed(object.get(), nullptr), nullptr);
    EXPECT_STREQ(jsonNodeName(jsonChildAt(object.get(), 2)), "k");

    JsonDocument array = JsonDocument::parse("[7,8]");
    EXPECT_EQ(jsonNodeInt(jsonChildNamed(array.get(), "")), 7);  // elements have the empty name
    EXPECT_EQ(jsonChildAt(array.get(), -1), nullptr);
    EXPECT_EQ(jsonChildAt(array.get(), 2), nullptr);
    EXPECT_EQ(jsonChildAt(JsonDocument::parse("[]").get(), 0), nullptr);
    EXPECT_STREQ(jsonNodeText(array.get()), "");  // a read array has no text
}

TEST(JsonReaderTest, CommentsBeforeANameOrElementBelongToIt) {
    JsonDocument document = JsonDocument::parse("{\"a\":1,\n// about b\n\"b\":2}");
    EXPECT_EQ(jsonNodeInt(jsonChildNamed(document.get(), "a")), 1);
    EXPECT_EQ(jsonNodeInt(jsonChildNamed(document.get(), "b")), 2);
    EXPECT_NE(std::string(jsonWriteFormatted(document.get())).find("\t// about b\n\t\"b\" : 2"), std::string::npos);

    JsonDocument array = JsonDocument::parse("[/* first */ 1, # second\n 2]");
    EXPECT_EQ(jsonNodeInt(jsonChildAt(array.get(), 0)), 1);
    EXPECT_EQ(jsonNodeInt(jsonChildAt(array.get(), 1)), 2);
}

TEST(JsonReaderTest, EscapesDecodeToBytesAndUtf8) {
    struct EscapeCase {
        std::string source;
        std::string bytes;
    };
    const std::vector<EscapeCase> cases = {
        {"\\u00e9", "\xC3\xA9"},
        {"\\u4e2d", "\xE4\xB8\xAD"},
        {"\\u0041\\u00", std::string("A\0" "00", 4)},
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
        {"\\ud83dx", "\xEF\xBF\xBDx"},  // a lone surrogate
        {"\\ude00", "\xEF\xBF\xBD"},
        {"\\u12G4", std::string("\0" "12G4", 5)},
        {"\\x41\\x4", std::string("A\0" "4", 3)},
        {"\\101b\\101", "AbA"},
        {"\\777", "\xFF"},
        {"\\08", std::string("\0" "8", 2)},
        {"\\b\\f\\n\\r\\t\\v", "\x08\x0C\x0A\x0D\x09\x0B"},
        {"\\/\\\\\\'\\q", "/\\'q"},
        {std::string("\\") + JsonReader::kQuoteMarker, "\""},
        {"no escape", "no escape"},
    };
    for (const EscapeCase& escape : cases) {
        SCOPED_TRACE(escape.source);
        bool escaped = false;
        EXPECT_EQ(JsonReader::unescape(escape.source, &escaped), escape.bytes);
        EXPECT_EQ(escaped, escape.source.find('\\') != std::string::npos);
    }

    JsonDocument document = JsonDocument::parse("{\"caf\\u00e9\":\"\\ud83d\\ude00\"}");
    JsonHandle* member = jsonChildAt(document.get(), 0);
    EXPECT_STREQ(jsonNodeName(member), "caf\xC3\xA9");
    EXPECT_STREQ(jsonNodeText(member), "\xF0\x9F\x98\x80");
}

}  // namespace
