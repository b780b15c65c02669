#include "engine/core/GEFrameSignature.h"

namespace engine {

void GEFrameSignature::addBytes(const void* data, std::size_t size) {
    // FNV-1a: a few instructions a byte, and a frame signs a few kilobytes.
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t value = m_value;
    for (std::size_t i = 0; i < size; ++i) {
        value = (value ^ bytes[i]) * kPrime;
    }
    m_value = value;
}

}  // namespace engine
