#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Digests and message authentication from the system's crypto library, so
// the game never carries a hand-written hash of its own.
class Digest {
public:
    static constexpr std::size_t kSha256Size = 32;

    // The SHA-256 digest of the bytes: kSha256Size raw bytes.
    static std::string sha256(const std::string& bytes);
    // HMAC-SHA256 of the message under the key: kSha256Size raw bytes.
    static std::string hmacSha256(const std::string& key, const std::string& message);
    // Whether the texts are equal, in a time that does not tell where they differ.
    static bool equalInConstantTime(const std::string& a, const std::string& b);
    // Bytes as lower-case hexadecimal digits, two a byte.
    static std::string hex(const std::string& bytes);

    Digest() = delete;
};

}  // namespace engine
