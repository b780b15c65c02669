/*
 * Percent-encodes a byte string, leaving only ASCII letters, digits and a caller-chosen set of
 * characters as they are.
 */
#include "game/net/PercentEncoding.h"

#include <cstring>

namespace VRKLibrary {

std::string percentEncoded(const std::string& text, const char* keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        // The NUL byte is tested apart because strchr would find the terminator of keep for it, so
        // NUL is always written as %00.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           (c != '\0' && std::strchr(keep, c) != nullptr);
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // Unsigned bytes keep each nibble in 0..15: byte 0xE9 becomes "%E9".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace VRKLibrary
