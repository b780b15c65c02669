/*
 * Keeps local player names in the user-defaults store. escapeName and unescapeName turn a name
 * into one blank-free token and back, and decodeList and encodeList build the "UserList" text from
 * those tokens. highScoreKey chooses between the plain key and a hex key for each score.
 * readHighScore also falls back to the plain key when the hex key is absent, and writeHighScore
 * writes only the chosen key.
 */
#include "game/account/LocalPlayerNames.h"

#include <set>

#include "engine/platform/GEUserDefault.h"

namespace VRKLibrary {

namespace {

// Indexed by a byte's high and low nibble, so each byte becomes exactly two uppercase hex digits.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Catches blanks and control bytes (at most 0x20), '%' itself and every byte from 0x7F up,
// including all bytes of multi-byte UTF-8 letters.
bool needsEscape(unsigned char byte) {
    return byte <= 0x20 || byte == '%' || byte >= 0x7F;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// Example: "Ann Lee" becomes "Ann%20Lee", since the blank is 0x20 (high nibble 2, low nibble 0).
std::string LocalPlayerNames::escapeName(const std::string& name) {
    std::string text;
    text.reserve(name.size());
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            text += '%';
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0x0F];
        } else {
            text += c;
        }
    }
    return text;
}

std::string LocalPlayerNames::unescapeName(const std::string& text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist and be hex; "100%" and "%4" at the end, or "%zz", are copied as
        // they stand.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            name += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            name += text[i];
        }
    }
    return name;
}

// Any run of white space separates names, so a leading blank, tabs or newlines yield no empty
// name.
std::vector<std::string> LocalPlayerNames::decodeList(const std::string& text) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) {
            ++i;
        }
        if (i > start) {
            names.push_back(unescapeName(text.substr(start, i - start)));
        }
    }
    return names;
}

std::string LocalPlayerNames::encodeList(const std::vector<std::string>& names) {
    std::string text;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        // Empty names and repeats are dropped, so {"a", "a", ""} gives " a"; the leading blank is
        // harmless because decodeList skips it.
        if (name.empty() || !seen.insert(name).second) {
            continue;
        }
        text += ' ';
        text += escapeName(name);
    }
    return text;
}

// "7up" is refused (starts with a digit), as is "Ann Lee" (blank); "Bob_2.x-y" is kept.
bool LocalPlayerNames::keepsPlainKey(const std::string& name) {
    if (name.empty() || !(isAsciiLetter(name[0]) || name[0] == '_')) {
        return false;
    }
    for (char c : name) {
        if (!(isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-')) {
            return false;
        }
    }
    return true;
}

// The suffix must start with '_', as both header constants do, since suffix + 1 drops its first
// character.
std::string LocalPlayerNames::highScoreKey(const std::string& name, const char* suffix) {
    if (keepsPlainKey(name)) {
        return name + suffix;
    }
    // The suffix without its leading '_', then '_' and the name's bytes in hex.
    std::string key = std::string(suffix + 1) + '_';
    // Example: "7up" with "_HighScoreAllTime" gives "HighScoreAllTime_377570", the hex of the
    // bytes 0x37, 0x75 and 0x70.
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        key += kHexDigits[byte >> 4];
        key += kHexDigits[byte & 0x0F];
    }
    return key;
}

int LocalPlayerNames::readHighScore(const std::string& name, const char* suffix) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    const std::string key = highScoreKey(name, suffix);
    // The store never holds a control character, so this default tells an
    // absent key from any stored score.
    constexpr const char* kAbsent = "\x01";
    if (store->getStringForKey(key.c_str(), kAbsent) != kAbsent) {
        return store->getIntegerForKey(key.c_str(), 0);
    }
    // A name outside the plain form that the store took as a key before
    // names were encoded (letters beyond ASCII) still has its scores there.
    const std::string legacy = name + suffix;
    return store->getIntegerForKey(legacy.c_str(), 0);
}

void LocalPlayerNames::writeHighScore(const std::string& name, const char* suffix, int score) {
    // Writes only the key highScoreKey chooses, so a score read from the plain fallback key moves
    // to the hex key on its next write.
    engine::GEUserDefault::sharedUserDefault()->setIntegerForKey(highScoreKey(name, suffix).c_str(), score);
}

}  // namespace VRKLibrary
