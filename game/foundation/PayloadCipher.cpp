#include "game/foundation/PayloadCipher.h"

#include "game/foundation/GameSettings.h"

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string encodeUrlSafeBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned long group = static_cast<unsigned long>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<unsigned long>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(group >> 18) & 0x3F];
        out += kBase64Alphabet[(group >> 12) & 0x3F];
        out += kBase64Alphabet[(group >> 6) & 0x3F];
        out += kBase64Alphabet[group & 0x3F];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        unsigned long group = static_cast<unsigned long>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2) {
            group |= static_cast<unsigned long>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kBase64Alphabet[(group >> 18) & 0x3F];
        out += kBase64Alphabet[(group >> 12) & 0x3F];
        out += left == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

// Stops quietly at the first character outside the alphabet ('=' included).
std::string decodeUrlSafeBase64(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned long group = 0;
    int count = 0;
    for (char c : text) {
        const int value = base64Value(c);
        if (value < 0) {
            break;
        }
        group = group << 6 | static_cast<unsigned long>(value);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    if (count >= 2) {
        group <<= 6 * (4 - count);
        out += static_cast<char>((group >> 16) & 0xFF);
        if (count == 3) {
            out += static_cast<char>((group >> 8) & 0xFF);
        }
    }
    return out;
}

std::string xorWithKey(std::string bytes, const std::string& key) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    }
    return bytes;
}

// Folds a text into a block of the tag key's length.
void fold(std::string& block, const std::string& text) {
    const std::size_t k = block.size();
    if (text.size() >= k) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            block[i % k] = static_cast<char>(block[i % k] ^ text[i]);
        }
    } else if (!text.empty()) {
        for (std::size_t i = 0; i < k; ++i) {
            block[i] = static_cast<char>(block[i] ^ text[i % text.size()]);
        }
    }
}

}  // namespace

std::string encryptPayload(const std::string& text) {
    return encodeUrlSafeBase64(xorWithKey(text, GameSettings::getInstance()->payloadKey()));
}

std::string decryptPayload(const std::string& text) {
    if (!text.empty() && text[0] == '{') {
        return text;
    }
    return xorWithKey(decodeUrlSafeBase64(text), GameSettings::getInstance()->payloadKey());
}

std::string encryptPayloadWithTag(const std::string& text) {
    if (text.empty()) {
        return std::string();
    }
    const std::string enciphered = encryptPayload(text);
    std::string block = GameSettings::getInstance()->tagKey();
    fold(block, enciphered);
    return encodeUrlSafeBase64(block) + '^' + enciphered;
}

std::string decryptPayloadWithTag(const std::string& text, bool* tampered) {
    if (text.empty()) {
        return std::string();
    }
    const std::size_t caret = text.find('^');
    const std::string tag = caret == std::string::npos ? text : text.substr(0, caret);
    const std::string payload = caret == std::string::npos ? text : text.substr(caret + 1);

    const std::string& tagKey = GameSettings::getInstance()->tagKey();
    std::string block = decodeUrlSafeBase64(tag);
    bool altered = block.size() != tagKey.size();
    if (!altered) {
        fold(block, payload);
        altered = block != tagKey;
    }
    if (tampered != nullptr) {
        *tampered = altered;
    }
    return decryptPayload(payload);
}
