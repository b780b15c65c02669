#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/JsonNode.h"

// The text side of the JSON library when reading: the input is cleaned of
// whitespace and comments once, and every container splits its held text into
// children only when it is first read. Lenient on purpose: comments ("//", "#",
// "/* */"), hexadecimal and octal numbers, a leading "+", unquoted names, a
// trailing comma in arrays. A document with a broken container, a value of
// no known kind or a string that decodes to a NUL is refused whole (logged),
// so a bad answer is never read as a good one with values missing. Main
// thread only.
class JsonReader {
public:
    // A document nested deeper than this is refused, so that no walk over
    // outside text can exhaust the stack.
    static constexpr std::uint32_t kMaxDepth = 256;
    // What one document may build: longer texts and texts of more values are
    // refused before anything is built.
    static constexpr std::size_t kMaxTextSize = 16u * 1024 * 1024;
    static constexpr std::size_t kMaxNodes = 512u * 1024;
    // Held text marks an escaped quote inside a string with this byte, so that
    // every quote in held text opens or closes a string.
    static constexpr char kQuoteMarker = '\x01';

    // The unread root of a NUL-terminated text, carrying the comments before
    // it; null when the text is refused (not one sound array or object).
    static std::unique_ptr<JsonNode> parseRoot(const char* text);
    // First access: unescapes a string, converts a number, splits a container.
    // Nothing when the node is read already.
    static void readNode(JsonNode& node);

    // The value text of a number as the reader accepts it ("0x1F", "017", "1.").
    static bool isNumberText(const std::string& text);
    // Resolves escapes; *escaped tells whether there was a backslash at all.
    // "\uXXXX" (with surrogate pairs) becomes UTF-8.
    static std::string unescape(const std::string& text, bool* escaped);
    // Held text as it stood in the source: quote markers back to quotes.
    static std::string restoreQuotes(const std::string& held);
    // Truncated toward zero, the int range's nearest limit beyond it, 0 for
    // not-a-number.
    static int clampToInt(double value);

    JsonReader() = delete;
};
