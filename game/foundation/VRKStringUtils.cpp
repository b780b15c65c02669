/*
 * Implements the shared text helpers on std::string with standard-library calls. Base64 works from
 * one 64-character alphabet. Encoding packs each three bytes into a 24-bit group, and decoding
 * uses a 256-entry table built from the same alphabet at compile time. URL decoding matches a
 * fixed list of escapes in one pass, and the path helpers work from the last '/' and '.' of the
 * text.
 */
#include "game/foundation/VRKStringUtils.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kPad = '=';

// The value of each byte in the alphabet, -1 for every other byte.
constexpr std::array<signed char, 256> makeDecodeTable() {
    std::array<signed char, 256> table{};
    for (signed char& entry : table) {
        entry = -1;
    }
    // Each alphabet character maps to its index, so encoding and decoding always agree; '=' is not
    // in the alphabet and stays -1.
    for (int value = 0; value < 64; ++value) {
        table[static_cast<unsigned char>(kAlphabet[value])] = static_cast<signed char>(value);
    }
    return table;
}
// Built at compile time, so no start-up code fills it.
constexpr std::array<signed char, 256> kDecodeTable = makeDecodeTable();

struct UrlEscape {
    char high;
    char low;
    char decoded;
};
constexpr UrlEscape kUrlEscapes[] = {
    {'3', 'A', ':'}, {'2', 'F', '/'}, {'3', 'D', '='}, {'2', '5', '%'},
    {'2', '6', '&'}, {'3', 'F', '?'}, {'2', 'C', ','},
};

}  // namespace

std::string intToString(int value) {
    return std::to_string(value);
}

std::string int64ToString(std::int64_t value) {
    return std::to_string(value);
}

int clampedTextToInt(const std::string& text) {
    // strtoll does the parsing and already saturates at the long long range, so only the int range
    // is clamped here; "3000000000" gives INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::string formatNumberWithCommas(int value) {
    // Through 64 bits so that the smallest int has a magnitude too.
    const std::int64_t wide = value;
    // Negating a 64-bit copy keeps INT_MIN representable: -2147483648 gives the digits
    // "2147483648".
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    if (wide < 0) {
        grouped += '-';
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        // A comma goes before each digit with a multiple of three digits left: for "1234567", i =
        // 1 leaves 6 and i = 4 leaves 3, giving "1,234,567".
        if (i > 0 && left % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string encodeBase64(const unsigned char* bytes, int length) {
    std::string text;
    if (bytes == nullptr || length < 1) {
        return text;
    }
    const auto size = static_cast<std::size_t>(length);
    // Four characters for each started group of three bytes: 4 bytes reserve 8.
    text.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // The three bytes form one 24-bit group, read out as four 6-bit indices from the top.
        const unsigned int group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += kAlphabet[(group >> 6) & 0x3F];
        text += kAlphabet[group & 0x3F];
    }
    const std::size_t rest = size - i;
    if (rest > 0) {
        // A last single byte gives two characters and "==", and two bytes give three characters
        // and "=".
        const unsigned int group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : kPad;
        text += kPad;
    }
    return text;
}

std::string decodeBase64(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    unsigned int group = 0;
    int count = 0;
    for (const char c : text) {
        // '=' and any byte outside the alphabet look up -1, which ends the loop.
        const int value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value < 0) {
            break;  // '=' or a stray character ends the data
        }
        group = (group << 6) | static_cast<unsigned int>(value);
        if (++count == 4) {
            bytes += static_cast<char>((group >> 16) & 0xFF);
            bytes += static_cast<char>((group >> 8) & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A cut group: the missing values count as zero bits.
    if (count >= 2) {
        // Pads the group to 24 bits. Three characters (18 bits) give two bytes and two characters
        // give one byte; a lone character's 6 bits make no whole byte and are dropped.
        group <<= 6 * (4 - count);
        bytes += static_cast<char>((group >> 16) & 0xFF);
        if (count == 3) {
            bytes += static_cast<char>((group >> 8) & 0xFF);
        }
    }
    return bytes;
}

std::string encodeBase64ForUrl(const std::string& text) {
    std::string encoded =
        encodeBase64(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    for (char& c : encoded) {
        // '_' is also a data character, so the result serves only as a key.
        if (c == kPad) {
            c = '_';
        }
    }
    return encoded;
}

std::string replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    std::size_t position = text.find(from);
    while (position != std::string::npos) {
        text.replace(position, from.size(), to);
        // The search resumes after the inserted text, so replacing "a" with "aa" in "aa" ends with
        // "aaaa".
        position = text.find(from, position + to.size());
    }
    return text;
}

std::list<std::string> splitString(const std::string& text, const std::string& delimiter) {
    std::list<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    std::size_t found = text.find(delimiter);
    while (found != std::string::npos) {
        // Adjacent delimiters give an empty piece: "a,,b" split on "," gives "a", "", "b".
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
        found = text.find(delimiter, start);
    }
    // The last piece is always added, so a trailing delimiter yields an empty last piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string decodeUrl(std::string& text) {
    // One pass, so that a decoded '%' never starts another escape.
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two more characters are needed for an escape; a shorter tail is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            bool replaced = false;
            for (const UrlEscape& escape : kUrlEscapes) {
                if (text[i + 1] == escape.high && text[i + 2] == escape.low) {
                    decoded += escape.decoded;
                    // Skips the two hex characters; the loop's increment then moves past them.
                    i += 2;
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                continue;
            }
        }
        decoded += text[i];
    }
    text = decoded;
    return decoded;
}

std::string getDirectoryOfPath(const std::string& path) {
    // The last '/' before the final character: a trailing '/' alone does not
    // make the last part a directory; a '.' after the slash makes it a file.
    std::size_t slash = std::string::npos;
    if (path.size() >= 2) {
        // Searching from the second-to-last character ignores a trailing '/': "dir/sub/" finds the
        // slash at 3.
        slash = path.rfind('/', path.size() - 2);
    }
    const std::size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot != std::string::npos) {
        // "dir/sub/file.png" has its slash at 7 and a dot after it, giving "dir/sub/"; "file.png"
        // has no slash and gives the empty text.
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string getFileExtension(const std::string& path) {
    // The last '.' anywhere in the path counts, so "dir.v2/file" gives "v2/file".
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}
