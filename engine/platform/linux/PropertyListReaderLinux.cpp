/*
 * Parses an XML property list held in memory into a PropertyListValue tree with libxml2. parse
 * first checks the raw bytes, then lets libxml2 build a document without network access. It then
 * finds the single top value and hands it to Parser, which walks dictionaries and arrays
 * recursively and turns each leaf into typed text. A structural problem stops the whole parse with
 * a message naming the node's line. An integer or real whose text cannot be read drops only that
 * value: m_dropped tells the enclosing dict or array to remove the slot it had added.
 */
#include "engine/platform/PropertyListReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

// Lets unique_ptr free the libxml2 document and parser context on every return path.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Element names compare exactly, so case matters: <Dict> is not a dict.
bool named(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// A null text counts as blank.
bool isBlank(const xmlChar* text) {
    if (text == nullptr) {
        return true;
    }
    for (const xmlChar* c = text; *c != 0; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
            return false;
        }
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\n\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Formats a real the way the phone's number objects print themselves: the
// shortest text that reads back as the same value ("0.5", "1", "1e+20").
std::string realText(double value) {
    char buffer[400];
    // Whole numbers below 1e16 in magnitude print with no decimal point, so 3.0 becomes "3".
    // Larger whole numbers fall through to %g, so 1e20 becomes "1e+20".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e16) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    // Tries 1 to 17 significant digits and keeps the first text that reads back equal: 0.1 stops
    // at "0.1", and 1.0/3 needs 16 digits. Seventeen digits always round-trip a double. NaN never
    // compares equal, so the isnan test stops it at the first try.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value || std::isnan(value)) {
            break;
        }
    }
    return buffer;
}

// Keeps a reference to the caller's error string for fail to write into. m_dropped carries a
// dropped leaf up exactly one level.
class Parser {
public:
    explicit Parser(std::string& error) : m_error(error) {}

    // depth is 1 for the top value and grows by one per container. Anything deeper than kMaxDepth
    // fails the whole parse, which also bounds the recursion.
    bool value(const xmlNode* node, PropertyListValue& out, int depth) {
        if (depth > PropertyListReader::kMaxDepth) {
            return fail(node, "nesting deeper than " + std::to_string(PropertyListReader::kMaxDepth) + " levels");
        }
        if (named(node, "dict")) {
            return dictionary(node, out, depth);
        }
        if (named(node, "array")) {
            out.type = PropertyListValue::Type::Array;
            for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
                if (!isContentElement(child)) {
                    if (!ignorable(child)) {
                        return false;
                    }
                    continue;
                }
                // The slot is added first so the child fills it in place, and it is removed again
                // if the child was dropped.
                out.values.emplace_back();
                if (!value(child, out.values.back(), depth + 1)) {
                    return false;
                }
                // Reading the flag right after each child also clears it, so a dropped leaf
                // removes only its own slot.
                if (takeDropped()) {
                    out.values.pop_back();
                }
            }
            return true;
        }
        return leaf(node, out);
    }

    // True once after a leaf was dropped; its container leaves it out.
    bool takeDropped() {
        const bool dropped = m_dropped;
        m_dropped = false;
        return dropped;
    }

private:
    // Children must alternate key, value, key, value. Each key's text is held until its value
    // arrives, and a repeated key is stored again rather than merged.
    bool dictionary(const xmlNode* node, PropertyListValue& out, int depth) {
        out.type = PropertyListValue::Type::Dictionary;
        const xmlNode* pendingKey = nullptr;
        std::string key;
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
            if (!isContentElement(child)) {
                if (!ignorable(child)) {
                    return false;
                }
                continue;
            }
            // While a key is expected, any other element fails.
            if (pendingKey == nullptr) {
                if (!named(child, "key")) {
                    return fail(child, "a value without a key in a dict");
                }
                if (!text(child, key)) {
                    return false;
                }
                pendingKey = child;
                continue;
            }
            // While a value is expected, a second key in a row fails.
            if (named(child, "key")) {
                return fail(child, "a key without a value in a dict");
            }
            // The key and its value slot are pushed together, so keys[i] always names values[i],
            // and a dropped value takes its key with it.
            out.keys.push_back(key);
            out.values.emplace_back();
            if (!value(child, out.values.back(), depth + 1)) {
                return false;
            }
            if (takeDropped()) {
                out.keys.pop_back();
                out.values.pop_back();
            }
            pendingKey = nullptr;
        }
        // A key left waiting at the end, as in <dict><key>a</key></dict>, fails.
        if (pendingKey != nullptr) {
            return fail(pendingKey, "a key without a value at the end of a dict");
        }
        return true;
    }

    bool leaf(const xmlNode* node, PropertyListValue& out) {
        using Type = PropertyListValue::Type;
        std::string content;
        // Text is read first for every leaf, so a child element fails even inside <true>; the text
        // of <true> and <false> is then ignored.
        if (!text(node, content)) {
            return false;
        }
        if (named(node, "string")) {
            out.type = Type::String;
            out.text = content;
            return true;
        }
        if (named(node, "true") || named(node, "false")) {
            out.type = Type::Boolean;
            // Booleans are kept as the text "1" or "0".
            out.text = named(node, "true") ? "1" : "0";
            return true;
        }
        if (named(node, "integer")) {
            out.type = Type::Integer;
            // Numbers are trimmed before parsing, so " 42 " reads as 42. String, date and data
            // keep their text exactly as written.
            return integer(node, trimmed(content), out.text);
        }
        if (named(node, "real")) {
            out.type = Type::Real;
            return real(node, trimmed(content), out.text);
        }
        if (named(node, "date")) {
            out.type = Type::Date;
            out.text = content;
            return true;
        }
        if (named(node, "data")) {
            out.type = Type::Data;
            out.text = content;
            return true;
        }
        return fail(node, std::string("unknown element <") + reinterpret_cast<const char*>(node->name) + ">");
    }

    // Decimal, or hexadecimal after "0x" (with an optional sign), within the
    // signed or unsigned 64-bit range; stored as its decimal text, which the
    // engine's strings turn into numbers. Anything else drops the value alone.
    bool integer(const xmlNode* node, const std::string& content, std::string& out) {
        std::size_t digits = 0;
        bool negative = false;
        // One leading sign is taken here; a second sign lands in the magnitude and fails the digit
        // check below.
        if (!content.empty() && (content[0] == '-' || content[0] == '+')) {
            negative = content[0] == '-';
            digits = 1;
        }
        int base = 10;
        // The "| 0x20" folds 'X' to 'x', so "0X1f" is hexadecimal too. A bare "0x" leaves an empty
        // magnitude and is dropped.
        if (content.size() > digits + 1 && content[digits] == '0' && (content[digits + 1] | 0x20) == 'x') {
            base = 16;
            digits += 2;
        }
        const std::string magnitude = content.substr(digits);
        // strtoull would take a second sign or blanks itself.
        const bool plain = !magnitude.empty() && magnitude.find_first_not_of(base == 16 ? "0123456789abcdefABCDEF"
                                                                                        : "0123456789") ==
                                                     std::string::npos;
        if (plain) {
            char* end = nullptr;
            errno = 0;
            const unsigned long long value = std::strtoull(magnitude.c_str(), &end, base);
            // This is 2^63, the magnitude of LLONG_MIN, which has no positive long long
            // counterpart. That is why "-9223372036854775808" gets its own branch below.
            const unsigned long long negativeLimit = static_cast<unsigned long long>(LLONG_MAX) + 1ull;
            // errno catches values past the unsigned 64-bit range, such as "18446744073709551616".
            // Negative magnitudes above 2^63 are refused, while "-0x10" gives "-16".
            if (errno == 0 && *end == '\0' && (!negative || value <= negativeLimit)) {
                if (!negative) {
                    out = std::to_string(value);
                } else if (value == negativeLimit) {
                    out = std::to_string(LLONG_MIN);
                } else {
                    out = std::to_string(-static_cast<long long>(value));
                }
                return true;
            }
        }
        return drop(node, "the integer '" + content + "'");
    }

    bool real(const xmlNode* node, const std::string& content, std::string& out) {
        char* end = nullptr;
        // strtod takes its own sign, exponents and texts such as "inf". Trailing text such as
        // "1.5x" drops the value.
        const double value = std::strtod(content.c_str(), &end);
        if (content.empty() || *end != '\0') {
            return drop(node, "the real '" + content + "'");
        }
        out = realText(value);
        return true;
    }

    // The text of a leaf: its text and CDATA children; comments are skipped.
    bool text(const xmlNode* node, std::string& out) {
        out.clear();
        // Text and CDATA pieces are joined in order, so "a<!--c-->b" reads as "ab". A child
        // element or entity reference fails the parse.
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
            switch (child->type) {
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE:
                    if (child->content != nullptr) {
                        out += reinterpret_cast<const char*>(child->content);
                    }
                    break;
                case XML_COMMENT_NODE:
                case XML_PI_NODE:
                    break;
                case XML_ENTITY_REF_NODE:
                    return fail(child, "entity references are not allowed");
                default:
                    return fail(child, std::string("an element inside <") + reinterpret_cast<const char*>(node->name) +
                                           ">");
            }
        }
        return true;
    }

    // Only element nodes are values; everything else goes through ignorable.
    static bool isContentElement(const xmlNode* node) { return node->type == XML_ELEMENT_NODE; }

    // Blank text, comments and processing instructions between values.
    bool ignorable(const xmlNode* node) {
        // Between values only whitespace text, comments and processing instructions pass.
        // "<array>x<string/></array>" fails on the stray "x".
        switch (node->type) {
            case XML_TEXT_NODE:
                if (isBlank(node->content)) {
                    return true;
                }
                return fail(node, "stray text between values");
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                return true;
            case XML_ENTITY_REF_NODE:
                return fail(node, "entity references are not allowed");
            default:
                return fail(node, "unexpected content between values");
        }
    }

    // A leaf whose text cannot be read: the rest of the file still counts.
    bool drop(const xmlNode* node, const std::string& what) {
        // Logs the value and returns true so parsing goes on; the enclosing container then removes
        // the slot.
        std::string where;
        if (node != nullptr && node->line > 0) {
            where = " (line " + std::to_string(node->line) + ")";
        }
        GELog("property list: %s%s cannot be read; that value is left out", what.c_str(), where.c_str());
        m_dropped = true;
        return true;
    }

    bool fail(const xmlNode* node, const std::string& message) {
        // The message replaces any earlier one and gains the node's line when libxml2 recorded
        // one.
        m_error = message;
        if (node != nullptr && node->line > 0) {
            m_error += " (line " + std::to_string(node->line) + ")";
        }
        return false;
    }

    // The string passed to parse, so the message is there when parse returns false.
    std::string& m_error;
    bool m_dropped = false;
};

}  // namespace

bool PropertyListReader::parse(const char* data, std::size_t size, PropertyListValue& result, std::string& error) {
    // The result and error are reset first, so a failure never leaves values from an earlier call
    // behind.
    result = PropertyListValue();
    error.clear();
    if (data == nullptr || size == 0) {
        error = "the file is empty";
        return false;
    }
    // Binary property lists begin with "bplist" and are refused before reaching the XML parser.
    if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) {
        error = "binary property lists are not supported";
        return false;
    }
    // xmlCtxtReadMemory takes the length as an int.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) {
        error = "out of memory";
        return false;
    }
    // Never fetch the DTD named in the header, never expand entities.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadMemory(context.get(), data, static_cast<int>(size), nullptr, nullptr, options));
    if (!document) {
        const xmlError* last = xmlCtxtGetLastError(context.get());
        error = "malformed XML";
        if (last != nullptr && last->message != nullptr) {
            std::string message = last->message;
            // Newlines at the end of libxml2's message are trimmed before the line number is
            // appended.
            while (!message.empty() && message.back() == '\n') {
                message.pop_back();
            }
            error += ": " + message + " (line " + std::to_string(last->line) + ")";
        }
        return false;
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr) {
        error = "no root element";
        return false;
    }
    // The root is <plist> holding one value; a bare value as the root is accepted too.
    const xmlNode* top = root;
    if (named(root, "plist")) {
        top = nullptr;
        for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
            // Non-element nodes directly inside <plist>, including stray text, are skipped without
            // a check.
            if (child->type != XML_ELEMENT_NODE) {
                continue;
            }
            if (top != nullptr) {
                error = "more than one value in <plist>";
                return false;
            }
            top = child;
        }
        if (top == nullptr) {
            error = "an empty <plist>";
            return false;
        }
    }
    Parser parser(error);
    // The top value starts at depth 1.
    if (!parser.value(top, result, 1)) {
        return false;
    }
    // A dropped top value leaves nothing to return, so here it is an error;
    // "<plist><integer>x</integer></plist>" fails.
    if (parser.takeDropped()) {
        error = "its only value cannot be read";
        return false;
    }
    return true;
}

}  // namespace engine
