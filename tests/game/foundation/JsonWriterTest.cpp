/*
 * Checks the JSON writer's compact and formatted output against exact strings, and its string
 * escaping on its own. Documents come from JsonDocument::parse or are built with jsonNewNode,
 * jsonNewString and jsonPushBack. Some tests first call jsonChildCount or jsonNodeText before
 * writing, and the expected text shows how parts read beforehand differ from parts left unread.
 * JsonWriter::escape is tested directly against a table of byte strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonWriter.h"

namespace {

// With readFirst false nothing is asked of the root before writing; with true jsonChildCount
// touches it first, so one test can check that both paths give the same text.
std::string compactOf(const char* text, bool readFirst) {
    JsonDocument document = JsonDocument::parse(text);
    if (readFirst) {
        jsonChildCount(document.get());
    }
    return jsonWriteCompact(document.get());
}

// The temporary document lives until the end of the return statement, so the writer's result is
// copied into the string while the document still exists.
std::string formattedOf(const char* text) { return jsonWriteFormatted(JsonDocument::parse(text).get()); }

TEST(JsonWriterTest, FormattedAndCompactFormsByteForByte) {
    const char* source = "{ \"a\" : 1,\n  \"b\" : [ true, \"x\" ] }";
    // The formatted form indents with one tab per level, puts " : " between a name and its value
    // and puts each element on its own line; the compact form drops all whitespace.
    EXPECT_EQ(formattedOf(source), "{\n\t\"a\" : 1,\n\t\"b\" : [\n\t\ttrue,\n\t\t\"x\"\n\t]\n}");
    EXPECT_EQ(compactOf(source, false), "{\"a\":1,\"b\":[true,\"x\"]}");
    EXPECT_EQ(compactOf(source, true), "{\"a\":1,\"b\":[true,\"x\"]}");
}

TEST(JsonWriterTest, ValuesAreWrittenAsTheyStoodInTheSource) {
    struct RoundTrip {
        const char* source;
        const char* compact;  // after reading every level
    };
    const std::vector<RoundTrip> cases = {
        {"[1,]", "[1,]"},
        {"[0x1F, 017, 1.50, 1., .]", "[0x1F,017,1.50,1.,.]"},
        {"[null, true, false]", "[null,true,false]"},
        {"{}", "{}"},
        {"[]", "[]"},
        {"[{}, [], {\"a\":[]}]", "[{},[],{\"a\":[]}]"},
        {"{\"a\\\"b\":1}", "{\"a\\\"b\":1}"},  // an escaped name is escaped again
        {"[\"caf\xC3\xA9\"]", "[\"caf\xC3\xA9\"]"},
        {"[\"caf\xC3\xA9\\n\"]", "[\"caf\xC3\xA9\\n\"]"},  // UTF-8 stays beside an escape
        {"[\"\\u00e9\\ud83d\\ude00\"]", "[\"\xC3\xA9\xF0\x9F\x98\x80\"]"},
        {"[\"\\x01\\/\"]", "[\"\\u0001/\"]"},
    };
    for (const RoundTrip& trip : cases) {
        SCOPED_TRACE(trip.source);
        JsonDocument document = JsonDocument::parse(trip.source);
        for (JsonHandle** slot = jsonBegin(document.get()); slot != jsonEnd(document.get()); ++slot) {
            jsonNodeText(*slot);  // reads strings and containers one level down
        }
        EXPECT_EQ(std::string(jsonWriteCompact(document.get())), trip.compact);
    }
    // Empty containers stay on one line in the formatted form, with no line break inside.
    EXPECT_EQ(formattedOf("{}"), "{}");
    EXPECT_EQ(formattedOf("[]"), "[]");
}

TEST(JsonWriterTest, UnreadTextIsWrittenAsHeldWithItsQuotesBack) {
    // Comment marks stay inside held text; read again they comment out the rest.
    const std::string held = compactOf("{\"a\":[1, // c\n 2]}", false);
    // The comment inside the unread array comes out in a changed form and without its line break,
    // so the 2 follows on the same line.
    EXPECT_EQ(held, "{\"a\":[1,# c#2]}");
    EXPECT_EQ(jsonParseText(held.c_str()), nullptr);
    // An escaped quote comes back; a raw control byte after an escaped
    // backslash is not taken for one.
    EXPECT_EQ(compactOf("[\"a\\\"b\"]", false), "[\"a\\\"b\"]");
    EXPECT_EQ(compactOf("[\"\\\\\x01\"]", false), "[\"\\\\\x01\"]");
}

TEST(JsonWriterTest, CommentsAreWrittenOnlyInTheFormattedForm) {
    const char* source = "// top\n{\n// note\n\"a\":1, /* one\r\n two */ \"b\":[ # inner\n 2]}";
    JsonDocument document = JsonDocument::parse(source);
    // Each comment is written on its own line at the depth of the item it precedes, after an empty
    // indented line. A block comment's inner lines get one more tab, and the CR of its CRLF is
    // dropped.
    EXPECT_EQ(std::string(jsonWriteFormatted(document.get())),
              "\n// top\n{"
              "\n\t\n\t// note\n\t\"a\" : 1,"
              "\n\t\n\t/*\n\t\t one\n\t\t two \n\t*/\n\t\"b\" : ["
              "\n\t\t\n\t\t// inner\n\t\t2"
              "\n\t]"
              "\n}");
    // The formatted form read every level, so nothing is held any more.
    EXPECT_STREQ(jsonWriteCompact(document.get()), "{\"a\":1,\"b\":[2]}");
}

TEST(JsonWriterTest, OnlyContainersAreWrittenAsRoots) {
    JsonDocument text(jsonNewString("name", "value"));
    // A root that is a string, or a null root, writes an empty string in both forms.
    EXPECT_STREQ(jsonWriteCompact(text.get()), "");
    EXPECT_STREQ(jsonWriteFormatted(text.get()), "");
    EXPECT_STREQ(jsonWriteCompact(nullptr), "");
    // An object with a trailing comma writes as empty in the formatted form, unlike the array [1,]
    // that the compact form kept above.
    EXPECT_STREQ(jsonWriteFormatted(JsonDocument::parse("{\"a\":1,}").get()), "");

    JsonDocument object(jsonNewNode(kJsonObject));
    EXPECT_STREQ(jsonWriteCompact(object.get()), "{}");
    // The root's own name is not written; only the child's name appears in the output.
    jsonSetName(object.get(), "ignored");
    jsonPushBack(object.get(), jsonNewString("k", "v"));
    EXPECT_STREQ(jsonWriteCompact(object.get()), "{\"k\":\"v\"}");
    EXPECT_STREQ(jsonWriteFormatted(object.get()), "{\n\t\"k\" : \"v\"\n}");
}

TEST(JsonWriterTest, EscapingKeepsUtf8AndEscapesWhatJsonRequires) {
    struct EscapeCase {
        std::string text;
        std::string written;
    };
    const std::vector<EscapeCase> cases = {
        {"a\"b\\c/d", "a\\\"b\\\\c/d"},
        {"\x08\x09\x0A\x0C\x0D", "\\b\\t\\n\\f\\r"},
        {std::string("\x00\x01\x0B\x1F", 4), "\\u0000\\u0001\\u000B\\u001F"},
        {"\x7F", "\x7F"},
        {"\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"},
        {"\xC3", "\\u00C3"},              // cut short
        {"\xC3\x41", "\\u00C3A"},         // no continuation byte
        {"\xC0\xAF", "\\u00C0\\u00AF"},   // overlong
        {"\xED\xA0\x80", "\\u00ED\\u00A0\\u0080"},  // a surrogate
        {"\xF4\x90\x80\x80", "\\u00F4\\u0090\\u0080\\u0080"},  // past U+10FFFF
        {"\xE9t\xE9", "\\u00E9t\\u00E9"},  // Latin-1 bytes
    };
    for (const EscapeCase& escape : cases) {
        SCOPED_TRACE(escape.written);
        EXPECT_EQ(JsonWriter::escape(escape.text), escape.written);
    }
    JsonDocument object(jsonNewNode(kJsonObject));
    jsonPushBack(object.get(), jsonNewString("q\"", "a\"\xC3"));
    // Names go through the same escaping as values.
    EXPECT_STREQ(jsonWriteCompact(object.get()), "{\"q\\\"\":\"a\\\"\\u00C3\"}");
}

}  // namespace
