#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace engine {

// One row of the table of PVR pixel types this engine can upload.
struct PVRPixelFormatInfo {
    std::uint32_t pixelType;
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    std::uint32_t bitsPerPixel;
    bool compressed;
    int pixelFormat;
};

constexpr std::size_t kPVRFormatCount = 11;
extern const PVRPixelFormatInfo kPVRFormatTable[kPVRFormatCount];

constexpr std::size_t kPVRHeaderLength = 52;
constexpr std::uint32_t kPVRTag = 0x21525650;  // "PVR!" read little-endian
constexpr unsigned int kPVRMaxMipmaps = 16;

constexpr std::uint32_t kPVRPixelTypePVRTC2 = 24;
constexpr std::uint32_t kPVRPixelTypePVRTC4 = 25;
constexpr std::uint32_t kPVRPixelTypeBGRA8888 = 26;

struct PVRMipmap {
    const unsigned char* address;
    unsigned int length;
};

// What the GL implementation offers that decides whether a file is usable.
struct PVRCapabilities {
    bool supportsNPOT;
    bool supportsBGRA8888;
};

// The levels of a PVR file, pointing into the caller's bytes.
struct PVRFileLayout {
    PVRMipmap mipmaps[kPVRMaxMipmaps];
    unsigned int numberOfMipmaps;
    unsigned int tableFormatIndex;
    std::uint32_t width;
    std::uint32_t height;
    bool hasAlpha;
    int pixelFormat;
};

// Reads the legacy 52-byte header and splits the data into mipmap levels.
// Refuses, with a logged reason, anything that would make an upload read past
// the end of the bytes: a short header, a data length beyond the file, a level
// too short for its size, or more levels than the table holds.
bool readPVRFileLayout(const unsigned char* bytes, std::size_t length, const PVRCapabilities& capabilities,
                       PVRFileLayout* layout);

}  // namespace engine
