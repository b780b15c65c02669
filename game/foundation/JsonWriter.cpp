/*
 * Turns a JsonNode tree back into text, either compact with no whitespace or comments, or
 * tab-indented with each node's comment written above it. Both entry points pass the root to
 * writeNode, which recurses over children and splits unread containers through
 * JsonReader::readNode, so writing can read nodes as a side effect. In the compact form a node not
 * read yet is copied from its held text with the quote markers restored, so untouched parts come
 * out as they stood in the source. Names and strings go through escape only when the node's
 * nameEscaped or textEscaped flag is set.
 */
#include "game/foundation/JsonWriter.h"

#include "game/foundation/JsonReader.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kCompactReserve = 1024;
constexpr std::size_t kFormattedReserve = 2048;

// The default bounds accept any continuation byte; the narrower bounds passed for the second byte
// after E0, ED, F0 and F4 keep out overlong forms, surrogates and code points above U+10FFFF.
bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// The length of the valid UTF-8 sequence at position, 0 when there is none
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
std::size_t utf8SequenceLength(const std::string& text, std::size_t position) {
    // A position past the end reads as 0, which is no continuation byte, so a sequence cut off by
    // the end of the text gives 0 instead of reading out of range.
    const auto at = [&](std::size_t offset) {
        return position + offset < text.size() ? static_cast<unsigned char>(text[position + offset]) : 0;
    };
    const unsigned char lead = at(0);
    // C0 and C1 are left out because they only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return isContinuation(at(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // Example: E0 80 80 would be an overlong U+0000, so after E0 the second byte must be A0 or
        // more; after ED it must be 9F or less, which keeps out U+D800 to U+DFFF.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(at(1), low, high) && isContinuation(at(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 the second byte starts at 90, so there is no overlong four-byte form; after F4
        // it stops at 8F, making F4 8F BF BF (U+10FFFF) the highest sequence accepted.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(at(1), low, high) && isContinuation(at(2)) && isContinuation(at(3)) ? 4 : 0;
    }
    return 0;
}

void appendTabs(std::string& out, int level) { out.append(static_cast<std::size_t>(level), '\t'); }

// A one-line comment becomes "//" on its own line, a longer one a block with each line one tab
// deeper; both end with a line feed and the tabs of level, so the node that follows starts in the
// right column.
void writeComment(const std::string& comment, int level, std::string& out) {
    if (comment.find('\n') == std::string::npos) {
        out += '\n';
        appendTabs(out, level);
        out += "//";
        out += comment;
        out += '\n';
        appendTabs(out, level);
        return;
    }
    out += '\n';
    appendTabs(out, level);
    out += "/*\n";
    appendTabs(out, level + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineFeed = comment.find('\n', start);
        if (lineFeed == std::string::npos) {
            out.append(comment, start, std::string::npos);
            break;
        }
        std::size_t end = lineFeed;
        // A CR before each LF is dropped, so a CRLF comment is written with bare line feeds.
        if (end > start && comment[end - 1] == '\r') {
            --end;
        }
        out.append(comment, start, end - start);
        out += '\n';
        appendTabs(out, level + 1);
        start = lineFeed + 1;
    }
    out += '\n';
    appendTabs(out, level);
    out += "*/\n";
    appendTabs(out, level);
}

// level < 0 is the compact form.
void writeNode(JsonNode& node, int level, bool member, std::string& out) {
    const bool formatted = level >= 0;
    if (formatted && !node.comment.empty()) {
        writeComment(node.comment, level, out);
    }
    if (member) {
        out += '"';
        out += node.nameEscaped ? JsonWriter::escape(node.name) : node.name;
        out += formatted ? "\" : " : "\":";
    }
    // The compact form copies any unread node, and the formatted form only an unread string, from
    // held text; formatted containers must be split so that their children can be indented.
    if (!node.read && (!formatted || node.kind == kJsonString)) {
        out += JsonReader::restoreQuotes(node.text);
        return;
    }
    if (node.isContainer()) {
        JsonReader::readNode(node);
    }
    switch (node.kind) {
        case kJsonString:
            out += '"';
            out += node.textEscaped ? JsonWriter::escape(node.text) : node.text;
            out += '"';
            return;
        case kJsonArray:
        case kJsonObject: {
            const bool object = node.kind == kJsonObject;
            out += object ? '{' : '[';
            const std::size_t count = node.children.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (formatted) {
                    out += '\n';
                    appendTabs(out, level + 1);
                }
                // Object children are written with their names and array children without; the
                // compact level stays -1 all the way down.
                writeNode(*node.children[i]->node, formatted ? level + 1 : -1, object, out);
                if (i + 1 < count) {
                    out += ',';
                }
            }
            // An empty container is written as {} or [] with no line break inside.
            if (formatted && count > 0) {
                out += '\n';
                appendTabs(out, level);
            }
            out += object ? '}' : ']';
            return;
        }
        default:
            out += node.text;
            return;
    }
}

}  // namespace

std::string JsonWriter::writeCompact(JsonNode& root) {
    std::string out;
    // The compact form never reads the root first, so an unread root is copied whole from its held
    // text.
    if (!root.isContainer()) {
        return out;
    }
    out.reserve(kCompactReserve);
    writeNode(root, -1, false, out);
    return out;
}

std::string JsonWriter::writeFormatted(JsonNode& root) {
    std::string out;
    if (root.isContainer()) {
        JsonReader::readNode(root);
    }
    if (!root.isContainer()) {
        return out;
    }
    out.reserve(kFormattedReserve);
    writeNode(root, 0, false, out);
    return out;
}

std::string JsonWriter::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case 0x08: out += "\\b"; break;
            case 0x09: out += "\\t"; break;
            case 0x0A: out += "\\n"; break;
            case 0x0C: out += "\\f"; break;
            case 0x0D: out += "\\r"; break;
            default:
                if (byte >= 0x20 && byte < 0x80) {
                    out += static_cast<char>(byte);
                } else if (const std::size_t length = byte >= 0x80 ? utf8SequenceLength(text, i) : 0; length > 0) {
                    out.append(text, i, length);
                    i += length;
                    continue;
                } else {
                    out += "\\u00";
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0x0F];
                }
                break;
        }
        ++i;
    }
    return out;
}
