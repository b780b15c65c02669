/*
 * Keeps typed values in a map in memory and in one text file under the writable path.
 * standardUserDefaults creates the shared object, and its load reads the file once. Setters change
 * only the map and mark it dirty, and synchronize writes serialize's text over the whole file.
 * Each line holds a kind word, the escaped key and the value, and parse rebuilds the map while
 * counting the lines it cannot read. A file that cannot be opened, is not a regular file or is too
 * large is moved aside and the defaults start empty; if it cannot be moved, m_saveRefused blocks
 * every write for the rest of the run.
 */
#include "game/foundation/NSUserDefaults.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "game/foundation/VRKStringUtils.h"

namespace {

// Created by standardUserDefaults and deleted by resetStandardUserDefaults.
NSUserDefaults* s_pStandard = nullptr;

// Written as the first line; parse skips it as it skips any line starting with '#'.
constexpr const char* kHeader = "# platform user defaults\n";
constexpr const char* kIntegerWord = "int";
constexpr const char* kDoubleWord = "double";
constexpr const char* kTextWord = "string";
// Upper-case digits only; upperHexValue reads no others, so a lower-case escape such as "%2f"
// makes its line bad.
constexpr char kHex[] = "0123456789ABCDEF";

// Keys and texts may hold any byte; the file keeps one entry per line and
// spaces between its three fields, so those bytes and '%' are escaped.
std::string escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Space, control bytes, DEL, bytes above 0x7F and '%' become %XX: "best score" gives
        // "best%20score" and "%" gives "%25". An escaped field therefore never holds a space or a
        // newline, which parseLine relies on to split the fields.
        if (byte > 0x20 && byte < 0x7F && byte != '%') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

int upperHexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// False on a '%' that is not followed by two upper-case hex digits; *text then holds only what was
// read before it.
bool unescape(const std::string& escaped, std::string* text) {
    text->clear();
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '%') {
            *text += escaped[i];
            continue;
        }
        // Both digits must exist: a trailing "%4" fails.
        if (i + 2 >= escaped.size()) {
            return false;
        }
        const int high = upperHexValue(escaped[i + 1]);
        const int low = upperHexValue(escaped[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        *text += static_cast<char>(high * 16 + low);
        // Skips the two digits just consumed.
        i += 2;
    }
    return true;
}

// The shortest text that reads back as the same double.
std::string doubleText(double value) {
    char buffer[64];
    // Most values read back at 15 digits (0.1 gives "0.1"), and 17 significant digits always read
    // back for an IEEE double. NaN never compares equal, so it leaves the 17-digit text ("nan"),
    // and strtod reads that back.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

bool readInteger(const std::string& text, std::int64_t* value) {
    if (text.empty()) {
        return false;
    }
    // strtoll sets errno on overflow but never clears it, so it is reset first.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // Out-of-range numbers and any trailing text, as in "12x", make the line bad.
    if (errno != 0 || end != text.c_str() + text.size()) {
        return false;
    }
    *value = parsed;
    return true;
}

bool readDouble(const std::string& text, double* value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // Only text left over after the number is rejected, so "inf" and "nan", as doubleText writes
    // them, read back.
    if (end != text.c_str() + text.size()) {
        return false;
    }
    *value = parsed;
    return true;
}

// A file line can hold any 64-bit value even though setInteger stores only ints, so the value
// saturates: 5000000000 gives INT_MAX.
int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The integer part, within int's range; not-a-number gives 0.
int truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // int's limits are exact in double, so 3e9 gives INT_MAX and -3e9 gives INT_MIN.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// One line: kind, key and value separated by single spaces.
bool parseLine(const std::string& line, std::string* key, NSUserDefaults::Value* value) {
    // Escaped fields hold no spaces, so the first two spaces split the line: "int best%20score 42"
    // gives kind "int", key "best score" and value "42". A line with fewer than two spaces is bad.
    const std::size_t first = line.find(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string::npos) {
        return false;
    }
    const std::string kind = line.substr(0, first);
    std::string valueText;
    // An empty key is refused here, as store refuses it.
    if (!unescape(line.substr(first + 1, second - first - 1), key) || key->empty() ||
        !unescape(line.substr(second + 1), &valueText)) {
        return false;
    }
    // Kind words must match exactly; any other word makes the line bad.
    if (kind == kIntegerWord) {
        value->kind = NSUserDefaults::Kind::Integer;
        // On a failed read the line counts as bad and parse drops the value.
        return readInteger(valueText, &value->integer);
    }
    if (kind == kDoubleWord) {
        value->kind = NSUserDefaults::Kind::Double;
        return readDouble(valueText, &value->number);
    }
    if (kind == kTextWord) {
        value->kind = NSUserDefaults::Kind::Text;
        value->text = valueText;
        return true;
    }
    return false;
}

// The whole text goes to the file in one call, and its result is what synchronize reports.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    return engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
        path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

NSUserDefaults* NSUserDefaults::standardUserDefaults() {
    // Only the first call creates and loads, so the file is read once per object.
    if (s_pStandard == nullptr) {
        s_pStandard = new NSUserDefaults();
        s_pStandard->load();
    }
    return s_pStandard;
}

void NSUserDefaults::resetStandardUserDefaults() {
    if (s_pStandard == nullptr) {
        return;
    }
    // Only unsaved changes are written; if that write fails, the changes are lost along with the
    // object.
    if (s_pStandard->m_dirty) {
        s_pStandard->synchronize();
    }
    // Pointers returned by earlier standardUserDefaults calls are invalid from here on.
    delete s_pStandard;
    s_pStandard = nullptr;
}

bool NSUserDefaults::hasObjectForKey(const std::string& key) const {
    return find(key) != nullptr;
}

// With no value the result is 0. An Integer saturates, a Double truncates toward zero (2.9 gives
// 2, -2.9 gives -2), and a text goes through clampedTextToInt.
int NSUserDefaults::integerForKey(const std::string& key) const {
    const Value* value = find(key);
    if (value == nullptr) {
        return 0;
    }
    switch (value->kind) {
        case Kind::Integer:
            return clampToInt(value->integer);
        case Kind::Double:
            return truncateToInt(value->number);
        case Kind::Text:
            break;
    }
    // Text breaks out of the switch to reach this line.
    return clampedTextToInt(value->text);
}

double NSUserDefaults::doubleForKey(const std::string& key) const {
    const Value* value = find(key);
    if (value == nullptr) {
        return 0.0;
    }
    switch (value->kind) {
        case Kind::Integer:
            return static_cast<double>(value->integer);
        case Kind::Double:
            return value->number;
        case Kind::Text:
            break;
    }
    // strtod reads the text's leading number: "3.5kg" gives 3.5, and a text without a number gives
    // 0.0.
    return std::strtod(value->text.c_str(), nullptr);
}

std::string NSUserDefaults::stringForKey(const std::string& key) const {
    const Value* value = find(key);
    if (value == nullptr) {
        return std::string();
    }
    switch (value->kind) {
        case Kind::Integer:
            // Numbers become decimal text; a double uses doubleText's shortest text that reads
            // back, so 0.1 gives "0.1".
            return std::to_string(value->integer);
        case Kind::Double:
            return doubleText(value->number);
        case Kind::Text:
            break;
    }
    return value->text;
}

void NSUserDefaults::setInteger(int value, const std::string& key) {
    Value stored;
    stored.kind = Kind::Integer;
    stored.integer = value;
    store(key, std::move(stored));
}

void NSUserDefaults::setDouble(double value, const std::string& key) {
    Value stored;
    stored.kind = Kind::Double;
    stored.number = value;
    store(key, std::move(stored));
}

void NSUserDefaults::setObject(const std::string& value, const std::string& key) {
    Value stored;
    stored.kind = Kind::Text;
    stored.text = value;
    store(key, std::move(stored));
}

// Only a key that was present marks the defaults dirty.
void NSUserDefaults::removeObjectForKey(const std::string& key) {
    if (m_values.erase(key) > 0) {
        m_dirty = true;
    }
}

bool NSUserDefaults::synchronize() {
    // Only load sets m_saveRefused, and it logged the reason there.
    if (m_saveRefused) {
        return false;  // said once, when the file could not be read
    }
    if (!writeWholeFile(m_path, serialize(m_values))) {
        engine::GELog("platform user defaults: cannot write %s", m_path.c_str());
        return false;
    }
    // Cleared only after a successful write, so resetStandardUserDefaults still sees changes from
    // a failed one.
    m_dirty = false;
    return true;
}

std::string NSUserDefaults::serialize(const Values& values) {
    std::string text = kHeader;
    // A std::map is walked in key order, so the same values always produce the same text. Numbers
    // are not escaped: to_string and doubleText never produce a space or a newline.
    for (const auto& [key, value] : values) {
        switch (value.kind) {
            case Kind::Integer:
                text += std::string(kIntegerWord) + ' ' + escape(key) + ' ' + std::to_string(value.integer);
                break;
            case Kind::Double:
                text += std::string(kDoubleWord) + ' ' + escape(key) + ' ' + doubleText(value.number);
                break;
            case Kind::Text:
                text += std::string(kTextWord) + ' ' + escape(key) + ' ' + escape(value.text);
                break;
        }
        text += '\n';
    }
    return text;
}

// Empty lines and lines beginning with '#' are neither values nor bad. A last line without '\n' is
// still read, and a later line with the same key replaces the earlier one.
NSUserDefaults::Values NSUserDefaults::parse(const std::string& text, int* badLines) {
    Values values;
    int bad = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string key;
        Value value;
        if (parseLine(line, &key, &value)) {
            values[key] = std::move(value);
        } else {
            ++bad;
        }
    }
    // badLines is optional.
    if (badLines != nullptr) {
        *badLines = bad;
    }
    return values;
}

std::string NSUserDefaults::filePath() {
    return engine::GEFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
}

// m_path is set before any early return, so synchronize targets this path even when loading stops
// early.
void NSUserDefaults::load() {
    m_path = filePath();
    engine::GEFileUtils* files = engine::GEFileUtils::sharedFileUtils();
    struct stat info {};
    // With nothing at the path, the map stays empty and both flags stay false, so the first
    // synchronize creates the file.
    if (::lstat(m_path.c_str(), &info) != 0) {
        return;  // nothing stored yet
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(m_path.c_str(), "rb"), &std::fclose);
    // fopen or fstat failing, or a path that is not a regular file (a directory, for instance),
    // leads to the set-aside below.
    if (!file || ::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        // The member number and the device identifier may be in there: set
        // it aside rather than write a fresh file over it.
        file.reset();
        const std::string aside = files->moveAside(m_path, "unreadable");
        if (aside.empty()) {
            m_saveRefused = true;
            engine::GELog("platform user defaults: %s cannot be read; starting empty, and nothing is saved this run",
                          m_path.c_str());
        } else {
            engine::GELog("platform user defaults: %s cannot be read; kept it as %s and started empty",
                          m_path.c_str(), aside.c_str());
        }
        return;
    }
    // The size is checked before anything is read.
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileSize) {
        file.reset();
        const std::string aside = files->moveAside(m_path, "damaged");
        if (!aside.empty()) {
            engine::GELog("platform user defaults: %s is too large; kept it as %s and started empty",
                          m_path.c_str(), aside.c_str());
        } else {
            m_saveRefused = true;
            engine::GELog("platform user defaults: %s is too large; starting empty, and nothing is saved this run",
                          m_path.c_str());
        }
        return;
    }
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    // Appending stops once the text passes kMaxFileSize, so a file that grew after fstat adds at
    // most one chunk past the limit.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0 && text.size() <= kMaxFileSize) {
        text.append(chunk, got);
    }
    int badLines = 0;
    m_values = parse(text, &badLines);
    // If copyAside fails, m_dirty stays false; the damaged file is then replaced only when a later
    // change or synchronize call writes the map.
    if (badLines > 0) {
        // Keep the damaged file whole: the lines left out may matter to someone.
        const std::string aside = files->copyAside(m_path, "damaged", text);
        // The repaired file is written at the next chance, so the original is kept once.
        m_dirty = !aside.empty();
        // The two trailing %s add "; the file is kept as " and the copy's path only when a copy
        // exists.
        engine::GELog("platform user defaults: %d damaged line(s) in %s left out%s%s", badLines, m_path.c_str(),
                      aside.empty() ? "" : "; the file is kept as ", aside.c_str());
    }
}

// Every setter passes through here.
void NSUserDefaults::store(const std::string& key, Value value) {
    if (key.empty()) {
        engine::GELog("platform user defaults: refused a value without a key");
        return;
    }
    m_values[key] = std::move(value);
    m_dirty = true;
}

// The pointer points into the map and is valid until that key is changed or removed.
const NSUserDefaults::Value* NSUserDefaults::find(const std::string& key) const {
    auto found = m_values.find(key);
    return found != m_values.end() ? &found->second : nullptr;
}
