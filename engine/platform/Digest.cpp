/*
 * Each byte becomes its high nibble's digit then its low one, so 0xA5 gives "a5".
 */
#include "engine/platform/Digest.h"

namespace engine {

std::string Digest::hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace engine
