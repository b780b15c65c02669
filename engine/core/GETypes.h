#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Plain value types shared by the drawing code; their layouts are what GL reads.

struct Color3B {
    std::uint8_t r, g, b;
};

struct Color4B {
    std::uint8_t r, g, b, a;
};

// Opaque white multiplies what it tints by exactly one.
inline bool isOpaqueWhite(const Color4B& c) { return (c.r & c.g & c.b & c.a) == 255; }

struct Color4F {
    float r, g, b, a;
};

// A source and a destination GL blend factor.
struct BlendFunc {
    std::uint32_t src;
    std::uint32_t dst;
};

struct Tex2F {
    float u, v;
};

struct Vertex2F {
    float x, y;
};

struct Vertex3F {
    float x, y, z;
};

// One 24-byte vertex: position, colour, texture coordinate.
struct V3F_C4B_T2F {
    Vertex3F vertices;
    Color4B colors;
    Tex2F texCoords;
};

// Whether every one of `count` vertices is opaque white.
inline bool allOpaqueWhite(const V3F_C4B_T2F* vertices, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!isOpaqueWhite(vertices[i].colors)) {
            return false;
        }
    }
    return true;
}

// One textured quad; corners in the order top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "GL reads vertices with a stride of 24 bytes");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "GL reads quads as 96 bytes");

constexpr Color3B kColor3BWhite = {255, 255, 255};

inline bool operator==(const Color3B& a, const Color3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline bool operator==(const BlendFunc& a, const BlendFunc& b) {
    return a.src == b.src && a.dst == b.dst;
}

}  // namespace engine
