/*
 * Digests the bytes with the engine's SHA-256 and hex-encodes the result.
 */
#include "game/foundation/Sha256.h"

#include "engine/platform/Digest.h"

std::string sha256Hex(const std::string& bytes) {
    return engine::Digest::hex(engine::Digest::sha256(bytes));
}
