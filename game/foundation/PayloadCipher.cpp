/*
 * Enciphers by XOR with the payload key followed by base64, and deciphers in the reverse order.
 * The tagged form folds the tag key with the enciphered text, base64-encodes the result and puts
 * it before a '^' and the text. Reading a tagged text folds again to set *tampered. Both keys are
 * read from GameSettings on each call.
 */
#include "game/foundation/PayloadCipher.h"

#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKStringUtils.h"

namespace {

std::string encodeUrlSafeBase64(const std::string& bytes) {
    return encodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

std::string xorWithKey(std::string bytes, const std::string& key) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Byte i uses key byte i mod the key length. XOR with the same key twice restores the
        // bytes, so one function serves both directions.
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    }
    return bytes;
}

// Folds a text into a block of the tag key's length.
void fold(std::string& block, const std::string& text) {
    // Text longer than the block wraps around it, and shorter text repeats to fill it. With a
    // 4-byte block and "abcdef", 'a' and 'e' go into block[0] and 'b' and 'f' into block[1].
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
    // '{' is not in the base64 alphabet, so a text that starts with it cannot be enciphered
    // output.
    if (!text.empty() && text[0] == '{') {
        return text;
    }
    return xorWithKey(decodeBase64(text), GameSettings::getInstance()->payloadKey());
}

std::string encryptPayloadWithTag(const std::string& text) {
    if (text.empty()) {
        return std::string();
    }
    const std::string enciphered = encryptPayload(text);
    std::string block = GameSettings::getInstance()->tagKey();
    // The fold covers the enciphered text, not the plain one.
    fold(block, enciphered);
    return encodeUrlSafeBase64(block) + '^' + enciphered;
}

std::string decryptPayloadWithTag(const std::string& text, bool* tampered) {
    if (text.empty()) {
        return std::string();
    }
    const std::size_t caret = text.find('^');
    // Without a '^', the whole text serves as both tag and payload.
    const std::string tag = caret == std::string::npos ? text : text.substr(0, caret);
    const std::string payload = caret == std::string::npos ? text : text.substr(caret + 1);

    const std::string& tagKey = GameSettings::getInstance()->tagKey();
    std::string block = decodeBase64(tag);
    // The tag is the key XORed with the payload's fold, so folding the same payload in again gives
    // back exactly the tag key. A length mismatch skips the fold and counts as altered.
    bool altered = block.size() != tagKey.size();
    if (!altered) {
        fold(block, payload);
        altered = block != tagKey;
    }
    if (tampered != nullptr) {
        *tampered = altered;
    }
    // The payload is deciphered even when the tag does not match.
    return decryptPayload(payload);
}
