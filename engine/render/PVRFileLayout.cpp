/*
 * Parses the legacy 52-byte PVR header and splits the data after it into mipmap levels without
 * copying: each level is a pointer and length into the caller's buffer. The low byte of the flags
 * word selects a row of kPVRFormatTable. That row gives the GL enums, the bits per pixel and
 * whether the data is block compressed. Each level's size comes from its dimensions and is checked
 * against the bytes that remain before the level is recorded.
 */
#include "engine/render/PVRFileLayout.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

constexpr GLenum kGLBGRA = 0x80E1;
constexpr GLenum kGLCompressedPVRTC4 = 0x8C02;
constexpr GLenum kGLCompressedPVRTC2 = 0x8C03;

// Header fields are little-endian; assembling them byte by byte makes the result independent of
// host byte order and alignment.
std::uint32_t readLittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Dimensions come from the file: a product that would wrap saturates instead.
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b) {
    // Comparing b with UINT64_MAX / a detects overflow before multiplying; a == 0 skips the
    // division and yields 0.
    if (a != 0 && b > UINT64_MAX / a) {
        return UINT64_MAX;
    }
    return a * b;
}

bool isPowerOfTwo(std::uint32_t value) {
    // Clearing the lowest set bit leaves zero only for powers of two: 8 & 7 is 0, 12 & 11 is 8,
    // and 0 is excluded explicitly.
    return value != 0 && (value & (value - 1)) == 0;
}

// Linear search by pixel type; index is written only on a match, so on nullptr it keeps the
// caller's value.
const PVRPixelFormatInfo* findFormat(std::uint32_t pixelType, unsigned int* index) {
    for (std::size_t i = 0; i < kPVRFormatCount; ++i) {
        if (kPVRFormatTable[i].pixelType == pixelType) {
            *index = static_cast<unsigned int>(i);
            return &kPVRFormatTable[i];
        }
    }
    return nullptr;
}

}  // namespace

const PVRPixelFormatInfo kPVRFormatTable[kPVRFormatCount] = {
    {16, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, 6},
    {17, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, 7},
    {18, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, 0},
    {19, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, 2},
    {21, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, 1},
    {27, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, 3},
    {22, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, 4},
    {23, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, 5},
    {kPVRPixelTypePVRTC2, kGLCompressedPVRTC2, 0, 0, 2, true, 9},
    {kPVRPixelTypePVRTC4, kGLCompressedPVRTC4, 0, 0, 4, true, 8},
    {kPVRPixelTypeBGRA8888, GL_RGBA, kGLBGRA, GL_UNSIGNED_BYTE, 32, false, 0},
};

bool readPVRFileLayout(const unsigned char* bytes, std::size_t length, const PVRCapabilities& capabilities,
                       PVRFileLayout* layout) {
    // Cleared first, so a refused file leaves zero levels and zero sizes rather than stale fields.
    std::memset(layout, 0, sizeof(*layout));
    if (bytes == nullptr || length < kPVRHeaderLength) {
        GELog("PVR file is shorter than its %zu-byte header", kPVRHeaderLength);
        return false;
    }
    if (readLittleEndian32(bytes + 44) != kPVRTag) {
        GELog("not a PVR file (wrong tag)");
        return false;
    }
    const std::uint32_t height = readLittleEndian32(bytes + 4);
    const std::uint32_t width = readLittleEndian32(bytes + 8);
    const std::uint32_t flags = readLittleEndian32(bytes + 16);
    const std::uint32_t dataLength = readLittleEndian32(bytes + 20);
    const std::uint32_t alphaMask = readLittleEndian32(bytes + 40);

    // Checked before the format, so any non-power-of-two size such as 100 x 64 is refused when the
    // GL lacks NPOT support.
    if (!capabilities.supportsNPOT && (!isPowerOfTwo(width) || !isPowerOfTwo(height))) {
        GELog("PVR texture of %u x %u is not a power of two", width, height);
        return false;
    }
    const std::uint32_t pixelType = flags & 0xFF;
    unsigned int formatIndex = 0;
    const PVRPixelFormatInfo* format = findFormat(pixelType, &formatIndex);
    if (format == nullptr) {
        GELog("unsupported PVR pixel type %u", pixelType);
        return false;
    }
    // The header's length is outside data: it must not take reads past the file.
    if (dataLength > length - kPVRHeaderLength) {
        GELog("PVR data length %u exceeds the %zu bytes of the file", dataLength,
                    length - kPVRHeaderLength);
        return false;
    }

    layout->width = width;
    layout->height = height;
    layout->hasAlpha = alphaMask != 0;
    layout->pixelFormat = format->pixelFormat;
    layout->tableFormatIndex = formatIndex;
    if (dataLength == 0) {
        return true;
    }

    std::uint64_t levelWidth = width;
    std::uint64_t levelHeight = height;
    std::uint64_t offset = 0;
    while (offset < dataLength) {
        std::uint64_t blockSize = 1;
        std::uint64_t widthBlocks = levelWidth;
        std::uint64_t heightBlocks = levelHeight;
        // PVRTC stores blocks, 8x4 pixels for 2bpp and 4x4 for 4bpp. blockSize counts pixels per
        // block, so blockSize * bitsPerPixel / 8 is bytes per block: 32*2/8 = 8 and 16*4/8 = 8.
        // Other formats use one-pixel blocks.
        if (pixelType == kPVRPixelTypePVRTC2) {
            blockSize = 8 * 4;
            widthBlocks = levelWidth / 8;
            heightBlocks = levelHeight / 4;
        } else if (pixelType == kPVRPixelTypePVRTC4) {
            blockSize = 4 * 4;
            widthBlocks = levelWidth / 4;
            heightBlocks = levelHeight / 4;
        } else if (pixelType == kPVRPixelTypeBGRA8888 && !capabilities.supportsBGRA8888) {
            GELog("BGRA8888 PVR textures are not supported by this GL implementation");
            return false;
        }
        // At least two blocks each way: a 4x4 PVRTC4 level would be 1x1 block and is counted as
        // 2x2, i.e. 2*2*8 = 32 bytes.
        if (widthBlocks < 2) {
            widthBlocks = 2;
        }
        if (heightBlocks < 2) {
            heightBlocks = 2;
        }
        if (layout->numberOfMipmaps == kPVRMaxMipmaps) {
            GELog("PVR file holds more than %u mipmap levels", kPVRMaxMipmaps);
            return false;
        }
        const std::uint64_t remaining = dataLength - offset;
        const std::uint64_t blockedSize =
            saturatingMultiply(saturatingMultiply(widthBlocks, heightBlocks), blockSize * format->bitsPerPixel / 8);
        // The 2x2 minimum can make blockedSize larger than an uncompressed level's real size: a
        // 1x1 RGBA level counts as 16 bytes but needs 4. A level therefore takes at most the bytes
        // left, and must still cover needed.
        const std::uint64_t levelSize = blockedSize < remaining ? blockedSize : remaining;
        // GL reads a whole level: compressed levels at their block size,
        // plain ones one byte row after another (unpack alignment 1).
        const std::uint64_t needed =
            format->compressed ? blockedSize
                               : saturatingMultiply(saturatingMultiply(levelWidth, levelHeight), format->bitsPerPixel / 8);
        if (levelSize < needed) {
            GELog("PVR mipmap level %u is truncated (%llu of %llu bytes)", layout->numberOfMipmaps,
                        static_cast<unsigned long long>(levelSize), static_cast<unsigned long long>(needed));
            return false;
        }
        PVRMipmap& mipmap = layout->mipmaps[layout->numberOfMipmaps];
        mipmap.address = bytes + kPVRHeaderLength + offset;
        mipmap.length = static_cast<unsigned int>(levelSize);
        ++layout->numberOfMipmaps;
        offset += levelSize;
        // Each level halves both dimensions and stops at 1: 5 becomes 2, then 1, then stays 1.
        levelWidth = levelWidth / 2 > 0 ? levelWidth / 2 : 1;
        levelHeight = levelHeight / 2 > 0 ? levelHeight / 2 : 1;
    }
    return true;
}

}  // namespace engine
