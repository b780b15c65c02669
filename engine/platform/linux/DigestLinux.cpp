/*
 * Computes SHA-256 digests and HMAC-SHA256 tags through OpenSSL, returning the raw digest bytes,
 * and compares two byte strings with CRYPTO_memcmp. On any library failure the digest functions
 * log and return an empty string, so callers must treat an empty result as failure.
 */
#include "engine/platform/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>

#include "engine/platform/GELog.h"

namespace engine {

std::string Digest::sha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // EVP_Digest returns 1 on success and sets size to the digest length, 32 bytes for SHA-256.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        GELog("SHA-256 failed in the crypto library");
        return std::string();
    }
    // Raw bytes, not hex, so the string may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Digest::hmacSha256(const std::string& key, const std::string& message) {
    // HMAC takes the key length as an int, so a longer key cannot be passed; it gives an empty
    // result without logging.
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::string();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // An empty key still needs a pointer the library accepts.
    static const unsigned char kNoKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&kNoKey) : static_cast<const void*>(key.data());
    if (HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &size) == nullptr) {
        GELog("HMAC-SHA256 failed in the crypto library");
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(digest), size);
}

bool Digest::equalInConstantTime(const std::string& a, const std::string& b) {
    // The length is no secret: a signature has one length.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
