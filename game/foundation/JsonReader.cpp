/*
 * Turns JSON text into lazily split JsonNode trees. parseRoot runs clean over the input, which
 * drops whitespace, turns comments into marks between two '#' bytes and turns a quote escaped
 * inside a string into kQuoteMarker with its backslash kept. It then checks the cleaned text once
 * with DocumentCheck and returns an unread root holding that text. Later, readNode splits one
 * container at a time: findTopLevel finds commas and colons at nesting level zero, makeChild
 * classifies each piece by its first and last bytes, and strings are unescaped only when read.
 */
#include "game/foundation/JsonReader.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/platform/GELog.h"

namespace {

constexpr std::size_t kNotFound = std::string::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of count hexadecimal digits at position, or -1 when they run past
// the end or are not all hexadecimal.
long hexDigits(const std::string& text, std::size_t position, std::size_t count) {
    // Covers an escape near the end of the string, for example four digits wanted when only two
    // bytes remain.
    if (position + count > text.size()) {
        return -1;
    }
    // Callers ask for 2 or 4 digits, so the value stays below 0x10000.
    long value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = hexValue(text[position + i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

// Encodes a code point as one to four UTF-8 bytes, for example 0xE9 as 0xC3 0xA9; unescape passes
// at most 0x10FFFF, the largest value its surrogate formula gives.
void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Digits after the first one of a number, with the decimal point possibly used.
bool isNumberTail(const std::string& text, std::size_t i, bool pointUsed) {
    // Accepts digits, at most one point placed before any exponent, and one exponent that needs a
    // digit after its optional sign: 5e+3 and 1. pass, while 5e, 5.1.2 and 5e3.1 fail.
    bool exponentUsed = false;
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            ++i;
        } else if (c == '.') {
            if (pointUsed || exponentUsed) {
                return false;
            }
            pointUsed = true;
            ++i;
        } else if (c == 'e' || c == 'E') {
            if (exponentUsed) {
                return false;
            }
            exponentUsed = true;
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
                ++i;
            }
            if (i >= text.size() || !isDigit(text[i])) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Strips the comment marks ('#', the comment, '#') at the front of a text and
// returns their comments joined by line feeds.
std::string takeComments(std::string& text) {
    // For example, #a##b#[1] gives the comment a, a line feed and b, and leaves [1]; a mark that
    // never closes stays in the text.
    std::string comment;
    std::size_t position = 0;
    while (position < text.size() && text[position] == '#') {
        const std::size_t close = text.find('#', position + 1);
        if (close == kNotFound) {
            break;
        }
        if (position != 0) {
            comment += '\n';
        }
        // Copies only the bytes between the two marks.
        comment.append(text, position + 1, close - position - 1);
        position = close + 1;
    }
    text.erase(0, position);
    return comment;
}

// From `from`, the next separator that is not inside a string or a bracketed
// part; kNotFound when a closing bracket or the end comes first.
std::size_t findTopLevel(const std::string& text, std::size_t from, char separator) {
    std::size_t i = from;
    while (i < text.size()) {
        const char c = text[i];
        if (c == separator) {
            return i;
        }
        if (c == '"') {
            // A string is skipped whole; clean turned escaped quotes into kQuoteMarker, so the
            // next quote byte is the closing one.
            const std::size_t close = text.find('"', i + 1);
            if (close == kNotFound) {
                return kNotFound;
            }
            i = close + 1;
        } else if (c == '[' || c == '{') {
            // Only the bracket kind that opened counts.
            const char open = c;
            const char close = c == '[' ? ']' : '}';
            int depth = 1;
            std::size_t k = i + 1;
            while (k < text.size() && depth > 0) {
                if (text[k] == '"') {
                    // A string inside the bracket skips to its closing quote, and the ++k below
                    // steps past that quote.
                    k = text.find('"', k + 1);
                    if (k == kNotFound) {
                        return kNotFound;
                    }
                } else if (text[k] == open) {
                    ++depth;
                } else if (text[k] == close) {
                    --depth;
                }
                ++k;
            }
            if (depth > 0) {
                return kNotFound;
            }
            // The search resumes right after the matching closing bracket.
            i = k;
        } else if (c == ']' || c == '}') {
            // A closing bracket at level zero ends the search; that is how the outer bracket of a
            // split container ends its last piece.
            return kNotFound;
        } else {
            ++i;
        }
    }
    return kNotFound;
}

// A child from its name text (members) and value text; its kind follows from
// the value text.
JsonHandle* makeChild(std::string nameText, std::string valueText, bool member, std::uint32_t depth) {
    auto node = std::make_unique<JsonNode>();
    node->depth = depth;
    // Comments lead the name of a member but the value of an array element, so they are taken from
    // whichever text comes first.
    node->comment = takeComments(member ? nameText : valueText);
    if (member && !nameText.empty()) {
        // The opening quote goes; the closing one was left out by the split.
        bool escaped = false;
        node->name = JsonReader::unescape(nameText.substr(1), &escaped);
        node->nameEscaped = escaped;
    }

    const std::size_t size = valueText.size();
    // An empty value, such as the one after a trailing comma in an array, is a read null with
    // empty text.
    if (size == 0) {
        node->kind = kJsonNull;
        node->read = true;
    } else if (size >= 2 && valueText.front() == '"' && valueText.back() == '"') {
        node->kind = kJsonString;
        node->text = std::move(valueText);
    } else if (valueText == "true" || valueText == "false") {
        node->kind = kJsonBool;
        node->value = valueText == "true" ? 1.0 : 0.0;
        node->text = std::move(valueText);
        node->read = true;
    } else if (size >= 2 && valueText.front() == '[' && valueText.back() == ']') {
        node->kind = kJsonArray;
        node->text = std::move(valueText);
    } else if (size >= 2 && valueText.front() == '{' && valueText.back() == '}') {
        node->kind = kJsonObject;
        node->text = std::move(valueText);
    } else if (JsonReader::isNumberText(valueText)) {
        node->kind = kJsonNumber;
        node->text = std::move(valueText);
    } else {
        // "null" itself, and everything unreadable.
        node->kind = kJsonNull;
        node->text = "null";
        node->read = true;
    }
    return jsonMakeHandle(std::move(node));
}

// Whether a container's text holds comments alone between its brackets,
// which the document check lets stand where whitespace may: it is empty.
bool holdsOnlyComments(const std::string& held) {
    // The comment marks as takeComments reads them, without a copy.
    const std::size_t end = held.size() - 1;
    // Starts after the opening bracket and must end exactly at the closing one. For [#x#], end is
    // 4, the mark closes at 3, position becomes 4 and the text counts as empty.
    std::size_t position = 1;
    while (position < end && held[position] == '#') {
        const std::size_t close = held.find('#', position + 1);
        // A mark that reaches the closing bracket means the bytes are not comments alone.
        if (close == kNotFound || close >= end) {
            return false;
        }
        position = close + 1;
    }
    return position == end;
}

void splitArray(JsonNode& node) {
    // The held text is moved out, so an array's text is empty once it is read.
    const std::string held = std::move(node.text);
    node.text.clear();
    // Fewer than three bytes can only be the two brackets; in either case the array stays empty.
    if (held.size() < 3 || holdsOnlyComments(held)) {
        return;
    }
    std::size_t start = 1;
    for (;;) {
        const std::size_t comma = findTopLevel(held, start, ',');
        // With no further comma, the last element runs to just before the closing bracket.
        const std::size_t end = comma == kNotFound ? held.size() - 1 : comma;
        std::string piece = held.substr(start, end - start);
        // A colon at level zero inside an element is member syntax inside an array, and the whole
        // array becomes null.
        if (findTopLevel(piece, 0, ':') != kNotFound) {
            node.turnIntoNull();
            return;
        }
        // Elements sit one level deeper than their array; readNode turns containers at kMaxDepth
        // into null instead of splitting them.
        node.appendChild(makeChild(std::string(), std::move(piece), false, node.depth + 1));
        if (comma == kNotFound) {
            return;
        }
        start = comma + 1;
    }
}

void splitObject(JsonNode& node) {
    const std::string held = std::move(node.text);
    node.text.clear();
    if (held.size() < 3 || holdsOnlyComments(held)) {
        return;
    }
    std::size_t start = 1;
    // Members are found by their colon first, then by the comma that ends the value.
    std::size_t colon = findTopLevel(held, start, ':');
    while (colon != kNotFound) {
        // The name stops before the byte just before the colon (its closing quote).
        std::string nameText = colon >= start + 1 ? held.substr(start, colon - 1 - start) : std::string();
        const std::size_t valueStart = colon + 1;
        const std::size_t comma = findTopLevel(held, valueStart, ',');
        const std::size_t valueEnd = comma == kNotFound ? held.size() - 1 : comma;
        // An empty value slot gives empty text, which makeChild turns into a read null.
        std::string valueText = valueEnd > valueStart ? held.substr(valueStart, valueEnd - valueStart) : std::string();
        // For {"ab":1}, the colon is at 5, the name text is the opening quote plus ab (bytes 1 to
        // 3) and the value text is 1; makeChild then drops the quote.
        node.appendChild(makeChild(std::move(nameText), std::move(valueText), true, node.depth + 1));
        if (comma == kNotFound) {
            return;
        }
        start = comma + 1;
        colon = findTopLevel(held, start, ':');
    }
    // No member at all, or a comma not followed by one (a trailing comma).
    node.turnIntoNull();
}

// One pass over the input: whitespace outside strings goes, comments become
// marks, and the first byte that cannot stand there ends the text.
std::string clean(const char* input, std::size_t size) {
    std::string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const char c = input[i];
        // Only these four whitespace bytes are dropped outside strings.
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
            ++i;
        } else if (c == '"') {
            // Remembered so that an unclosed string can be cut off whole.
            const std::size_t opening = out.size();
            out += c;
            ++i;
            bool closed = false;
            while (i < size) {
                const char b = input[i];
                // A backslash and the byte after it are copied as a pair, so an escaped quote
                // never closes the string; that quote is copied as kQuoteMarker so that later
                // scans for quote bytes skip it.
                if (b == '\\') {
                    // A backslash as the last input byte leaves the string unclosed.
                    if (i + 1 >= size) {
                        break;
                    }
                    out += b;
                    out += input[i + 1] == '"' ? JsonReader::kQuoteMarker : input[i + 1];
                    i += 2;
                    continue;
                }
                out += b;
                ++i;
                if (b == '"') {
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                // A string still open at the end is not part of the text.
                out.resize(opening);
                return out;
            }
        } else if (c == '#' || (c == '/' && i + 1 < size && input[i + 1] == '/')) {
            i += c == '#' ? 1 : 2;
            const char* lineFeed = static_cast<const char*>(std::memchr(input + i, '\n', size - i));
            const std::size_t end = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - input) : size;
            out += '#';
            out.append(input + i, end - i);
            out += '#';
            i = lineFeed != nullptr ? end + 1 : size;
        } else if (c == '/' && i + 1 < size && input[i + 1] == '*') {
            i += 2;
            // strstr scans to the NUL rather than to size; parseRoot measured size with strnlen,
            // so for a text within the limit both end at the same byte.
            const char* close = std::strstr(input + i, "*/");
            const std::size_t end = close != nullptr ? static_cast<std::size_t>(close - input) : size;
            out += '#';
            out.append(input + i, end - i);
            out += '#';
            // An unclosed block comment ends the text after its mark.
            if (close == nullptr) {
                return out;
            }
            i = end + 2;
        } else if (c >= 0x21 && c <= 0x7E && c != '/') {
            out += c;
            ++i;
        } else {
            return out;
        }
    }
    return out;
}

// What the reader would take apart later, checked once over the cleaned text
// in one pass: every container well formed, every value of a kind the reader
// knows, no string that decodes to a NUL, within the depth and node bounds.
// Empty when the document is sound, else why not.
class DocumentCheck {
public:
    // Holds a reference, so the text must outlive the check.
    explicit DocumentCheck(const std::string& text) : m_text(text) {}

    // Reads the root value, which opens its bracket, then steps until every open container is
    // closed.
    std::string run() {
        if (!value()) {
            return m_why;
        }
        while (!m_stack.empty()) {
            if (!step()) {
                return m_why;
            }
        }
        if (m_at != m_text.size()) {
            fail("text after the root's closing bracket");
            return m_why;
        }
        return std::string();
    }

private:
    // Per open container: kFirst right after its bracket, kAfterComma after a separator,
    // kAfterName after a member's name, and kAfterValue after a complete element or member.
    enum class State { kFirst, kAfterComma, kAfterValue, kAfterName };
    struct Frame {
        char kind;
        State state;
    };

    // Always returns false, so callers can return fail directly; the message ends with the offset
    // held in m_at.
    bool fail(const char* why) {
        m_why = std::string(why) + " at byte " + std::to_string(m_at);
        return false;
    }
    // Past the end it returns '\0', which no branch expects, so a truncated text fails at the next
    // test.
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    // These bytes end an unquoted word or name.
    static bool isStructural(char c) {
        return c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"' || c == '#';
    }

    // Comment marks stand only before an element or a member's name; a mark
    // holding a byte the splitting looks for would be split apart.
    bool comments() {
        while (peek() == '#') {
            const std::size_t close = m_text.find('#', m_at + 1);
            if (close == kNotFound) {
                return fail("a comment that is not closed");
            }
            for (std::size_t i = m_at + 1; i < close; ++i) {
                if (isStructural(m_text[i])) {
                    m_at = i;
                    return fail("a comment holding a bracket, quote, comma or colon");
                }
            }
            // Continues after the closing mark, so consecutive comments are all checked.
            m_at = close + 1;
        }
        return true;
    }

    bool quoted() {
        // The next quote byte closes the string, because clean turned escaped quotes into
        // kQuoteMarker.
        const std::size_t close = m_text.find('"', m_at + 1);
        if (close == kNotFound) {
            return fail("a string that is not closed");
        }
        const std::string inner = m_text.substr(m_at + 1, close - m_at - 1);
        // Unescaping runs only when a backslash is present; an escape that yields a NUL, written
        // out or malformed, refuses the document.
        if (inner.find('\\') != kNotFound && JsonReader::unescape(inner, nullptr).find('\0') != kNotFound) {
            return fail("a string holding a NUL");
        }
        m_at = close + 1;
        return true;
    }

    // One value from m_at: a string, a word, a number or an opening bracket.
    bool value() {
        // Every value counts toward kMaxNodes, the root and the containers included.
        if (++m_nodes > JsonReader::kMaxNodes) {
            return fail("more values than a document may hold");
        }
        const char c = peek();
        if (c == '[' || c == '{') {
            // The stack holds one frame per open container, the root included, so at most
            // kMaxDepth frames are ever open.
            if (m_stack.size() >= JsonReader::kMaxDepth) {
                return fail("nesting deeper than a document may go");
            }
            m_stack.push_back({c, State::kFirst});
            ++m_at;
            return true;
        }
        if (c == '"') {
            return quoted();
        }
        // Anything else is a run of non-structural bytes, checked as a whole word.
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !isStructural(m_text[m_at])) {
            ++m_at;
        }
        const std::string word = m_text.substr(start, m_at - start);
        if (word.empty()) {
            return fail("a missing value");
        }
        // isNumberText also admits hexadecimal and octal forms.
        if (word != "true" && word != "false" && word != "null" && !JsonReader::isNumberText(word)) {
            m_at = start;
            return fail("a value that is no string, number, true, false or null");
        }
        return true;
    }

    bool name() {
        if (peek() == '"') {
            return quoted();
        }
        // Unquoted names stay readable, as they always were.
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !isStructural(m_text[m_at])) {
            ++m_at;
        }
        // An empty run, as in {:1}, fails.
        return m_at > start || fail("a member without a name");
    }

    // One step inside the innermost open container.
    bool step() {
        // A reference into m_stack; value may push onto the stack and reallocate it, so each
        // branch sets frame.state before calling value.
        Frame& frame = m_stack.back();
        const char close = frame.kind == '[' ? ']' : '}';
        switch (frame.state) {
            case State::kFirst:
            case State::kAfterComma:
                if (!comments()) {
                    return false;
                }
                if (peek() == close) {
                    if (frame.state == State::kAfterComma) {
                        // A trailing comma: the array's last element is an empty null.
                        if (frame.kind == '{') {
                            return fail("a trailing comma in an object");
                        }
                        // The empty trailing element counts as a node, matching the null that
                        // makeChild gives it.
                        if (++m_nodes > JsonReader::kMaxNodes) {
                            return fail("more values than a document may hold");
                        }
                    }
                    ++m_at;
                    m_stack.pop_back();
                    return true;
                }
                if (frame.kind == '[') {
                    // Two commas in a row, or a comma right after the opening bracket.
                    if (peek() == ',') {
                        return fail("an empty array element");
                    }
                    frame.state = State::kAfterValue;
                    return value();
                }
                frame.state = State::kAfterName;
                return name();
            case State::kAfterName:
                // Only a colon may follow a member's name.
                if (peek() != ':') {
                    return fail("a member without a colon");
                }
                ++m_at;
                frame.state = State::kAfterValue;
                return value();
            case State::kAfterValue:
                if (peek() == ',') {
                    ++m_at;
                    frame.state = State::kAfterComma;
                    return true;
                }
                if (peek() == close) {
                    ++m_at;
                    m_stack.pop_back();
                    return true;
                }
                return fail(frame.kind == '[' ? "a broken array" : "a broken object");
        }
        return fail("a broken document");
    }

    const std::string& m_text;
    std::size_t m_at = 0;
    std::size_t m_nodes = 0;
    std::vector<Frame> m_stack;
    std::string m_why;
};

}  // namespace

std::unique_ptr<JsonNode> JsonReader::parseRoot(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    // strnlen reads at most kMaxTextSize + 1 bytes, so an overlong text is detected without
    // measuring all of it.
    const std::size_t size = ::strnlen(text, kMaxTextSize + 1);
    if (size > kMaxTextSize) {
        engine::GELog("JSON: refused a text of more than %zu bytes", kMaxTextSize);
        return nullptr;
    }
    std::string cleaned = clean(text, size);
    // Leading comments are kept on the root; a trailing one makes the last byte a '#', which fails
    // the bracket test below.
    std::string comment = takeComments(cleaned);
    // Fewer than two bytes cannot hold a pair of brackets.
    if (cleaned.size() < 2) {
        return nullptr;
    }
    const char first = cleaned.front();
    const char last = cleaned.back();
    // The text must open and close with the same kind of bracket; a bare string or number is
    // refused.
    if (!((first == '{' && last == '}') || (first == '[' && last == ']'))) {
        return nullptr;
    }
    // Runs once over the whole text, so the later lazy splits meet only structure that has passed
    // the check.
    const std::string why = DocumentCheck(cleaned).run();
    if (!why.empty()) {
        engine::GELog("JSON: refused a malformed document: %s", why.c_str());
        return nullptr;
    }
    auto root = std::make_unique<JsonNode>();
    root->kind = first == '{' ? kJsonObject : kJsonArray;
    // The root keeps the whole cleaned text, its depth stays 0, and it is split only on first
    // read.
    root->text = std::move(cleaned);
    root->comment = std::move(comment);
    return root;
}

void JsonReader::readNode(JsonNode& node) {
    // A node that is already read is left as it is, so repeated calls cost nothing.
    if (node.read) {
        return;
    }
    switch (node.kind) {
        case kJsonString:
            if (node.text.size() >= 2 && node.text.front() == '"' && node.text.back() == '"') {
                bool escaped = false;
                // The quotes are dropped before unescaping, so a\tb in quotes becomes a, a tab and
                // b.
                node.text = unescape(node.text.substr(1, node.text.size() - 2), &escaped);
                node.textEscaped = escaped;
            } else {
                node.turnIntoNull();
            }
            break;
        case kJsonNumber:
            // strtod parses the kept source text, including a 0x hexadecimal form.
            node.value = std::strtod(node.text.c_str(), nullptr);
            break;
        case kJsonArray:
        case kJsonObject:
            // Containers at kMaxDepth or deeper become null instead of being split, which bounds
            // the depth of the tree.
            if (node.depth >= kMaxDepth) {
                node.turnIntoNull();
            } else if (node.kind == kJsonArray) {
                splitArray(node);
            } else {
                splitObject(node);
            }
            break;
        default:
            node.turnIntoNull();
            break;
    }
    node.read = true;
}

bool JsonReader::isNumberText(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    const char first = text[0];
    // A leading nonzero digit starts an ordinary decimal.
    if (first >= '1' && first <= '9') {
        return isNumberTail(text, 1, false);
    }
    // .5 is accepted, with the point already used.
    if (first == '.') {
        return isNumberTail(text, 1, true);
    }
    // A sign needs a digit right after it, so -.5 fails.
    if (first == '+' || first == '-') {
        return text.size() >= 2 && isDigit(text[1]) && isNumberTail(text, 2, false);
    }
    if (first != '0') {
        return false;
    }
    if (text.size() == 1) {
        return true;
    }
    const char second = text[1];
    if (second == '.') {
        return isNumberTail(text, 2, true);
    }
    // After 0e comes one sign or digit, then digits only.
    if (second == 'e' || second == 'E') {
        if (text.size() < 3 || !(text[2] == '+' || text[2] == '-' || isDigit(text[2]))) {
            return false;
        }
        for (std::size_t i = 3; i < text.size(); ++i) {
            if (!isDigit(text[i])) {
                return false;
            }
        }
        return true;
    }
    // 0x with a lowercase x, followed by hexadecimal digits only.
    if (second == 'x') {
        for (std::size_t i = 2; i < text.size(); ++i) {
            if (hexValue(text[i]) < 0) {
                return false;
            }
        }
        return true;
    }
    // A 0 followed by 1 to 7 starts an octal form such as 017; a second byte of 0, 8 or 9, as in
    // 08, is refused.
    if (second >= '1' && second <= '7') {
        for (std::size_t i = 2; i < text.size(); ++i) {
            if (!isOctalDigit(text[i])) {
                return false;
            }
        }
        return true;
    }
    return false;
}

std::string JsonReader::unescape(const std::string& text, bool* escaped) {
    std::string out;
    out.reserve(text.size());
    bool sawBackslash = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        // Set for any backslash, a trailing lone one included, and reported through escaped.
        sawBackslash = true;
        if (i + 1 >= text.size()) {
            // A lone backslash at the very end stands for nothing.
            break;
        }
        const char letter = text[i + 1];
        switch (letter) {
            // Escaped quotes arrive as kQuoteMarker after clean.
            case kQuoteMarker: out += '"'; i += 2; break;
            case 'b': out += '\x08'; i += 2; break;
            case 'f': out += '\x0C'; i += 2; break;
            case 'n': out += '\x0A'; i += 2; break;
            case 'r': out += '\x0D'; i += 2; break;
            case 't': out += '\x09'; i += 2; break;
            case 'v': out += '\x0B'; i += 2; break;
            case 'u': {
                long unit = hexDigits(text, i + 2, 4);
                if (unit < 0) {
                    // Digits missing: a NUL, and what follows the letter stays text.
                    out += '\0';
                    i += 2;
                    break;
                }
                i += 6;
                unsigned long codePoint = static_cast<unsigned long>(unit);
                // A high surrogate followed by a low one combines into one code point, for example
                // D83D and DE00 give 0x1F600; a lone high or low surrogate becomes U+FFFD.
                if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                    const long low = i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'u'
                                         ? hexDigits(text, i + 2, 4)
                                         : -1;
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<unsigned long>(low) - 0xDC00);
                        i += 6;
                    } else {
                        codePoint = 0xFFFD;
                    }
                } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
                    codePoint = 0xFFFD;
                }
                appendUtf8(out, codePoint);
                break;
            }
            case 'x': {
                // Exactly two hexadecimal digits are read, so \x41 gives one byte 0x41.
                const long byte = hexDigits(text, i + 2, 2);
                if (byte < 0) {
                    out += '\0';
                    i += 2;
                } else {
                    out += static_cast<char>(byte);
                    i += 4;
                }
                break;
            }
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
                // Three octal digits counted from the letter itself.
                if (i + 3 < text.size() && isOctalDigit(text[i + 2]) && isOctalDigit(text[i + 3])) {
                    // For example, \101 gives 1*64 + 0*8 + 1 = 65; \777 is 511, and only its low
                    // eight bits are kept, giving 255.
                    const int value = (letter - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0');
                    out += static_cast<char>(value % 256);
                    i += 4;
                } else {
                    out += '\0';
                    i += 2;
                }
                break;
            }
            default:
                // '/', a backslash, an apostrophe and every other byte stand for themselves.
                out += letter;
                i += 2;
                break;
        }
    }
    if (escaped != nullptr) {
        *escaped = sawBackslash;
    }
    return out;
}

std::string JsonReader::restoreQuotes(const std::string& held) {
    // Markers only ever follow the backslash that opens an escape pair.
    std::string out = held;
    // Tracks whether the previous byte opened an escape, so in a doubled backslash the second one
    // does not open another escape.
    bool openBackslash = false;
    for (char& c : out) {
        if (openBackslash && c == kQuoteMarker) {
            c = '"';
        }
        openBackslash = c == '\\' && !openBackslash;
    }
    return out;
}

int JsonReader::clampToInt(double value) {
    // NaN becomes 0.
    if (std::isnan(value)) {
        return 0;
    }
    // Infinities and values out of range saturate; within range the cast truncates toward zero, so
    // -2.7 gives -2.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
