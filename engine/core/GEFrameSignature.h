#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"

namespace engine {

// One number for everything a draw's pixels depend on: its transform, its
// vertices, colours, texture (by content, GETexture2D's stamp), blend
// function, program and the box it is cut to. The same number means the
// same pixels; a draw that changes in any of them gets another.
class GEFrameSignature {
public:
    template <typename Value>
    void add(const Value& value) {
        static_assert(std::is_trivially_copyable<Value>::value, "only plain values are hashed");
        addBytes(&value, sizeof value);
    }
    void add(const GEPoint& point) { add(std::array<float, 2>{point.x, point.y}); }
    void add(const GESize& size) { add(std::array<float, 2>{size.width, size.height}); }
    void add(const GERect& rect) {
        add(rect.origin);
        add(rect.size);
    }
    void addBytes(const void* data, std::size_t size);

    std::uint64_t value() const { return m_value; }

private:
    // FNV-1a's offset basis.
    std::uint64_t m_value = 14695981039346656037ULL;
};

}  // namespace engine
