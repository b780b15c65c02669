/*
 * Checks decoded image dimensions against size limits and converts RGBA pixels in place between
 * straight and premultiplied alpha, four bytes per pixel with alpha last.
 */
#include "engine/platform/linux/DecodedImage.h"

#include <algorithm>
#include <cinttypes>

#include "engine/platform/GELog.h"

namespace engine {

bool isImageSizeAllowed(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) {
        GELog("image has an empty size (%" PRIu64 " x %" PRIu64 ")", width, height);
        return false;
    }
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
        GELog("image of %" PRIu64 " x %" PRIu64 " pixels is larger than allowed (%u per side, %" PRIu64
                      " pixels)",
                      width, height, kMaxImageSide, kMaxImagePixels);
        return false;
    }
    return true;
}

void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    // Art is mostly fully opaque or fully clear: those pixels need no arithmetic,
    // which matters where every sheet is loaded at each start.
    const unsigned char* const end = rgba + pixelCount * 4;
    for (; rgba != end; rgba += 4) {
        const unsigned int alpha = rgba[3];
        if (alpha == 255) {
            continue;
        }
        if (alpha == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        // Rounds to the nearest value: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        rgba[0] = static_cast<unsigned char>((rgba[0] * alpha + 127) / 255);
        rgba[1] = static_cast<unsigned char>((rgba[1] * alpha + 127) / 255);
        rgba[2] = static_cast<unsigned char>((rgba[2] * alpha + 127) / 255);
    }
}

void unpremultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned int alpha = rgba[3];
        for (int c = 0; c < 3; ++c) {
            // Divides back with rounding and caps the result at 255, because a channel above its
            // alpha would give more; zero alpha gives black. The round trip loses detail: 100 at
            // alpha 128 gives (25500 + 64) / 128 = 199, not the original 200.
            rgba[c] = alpha == 0 ? 0
                                 : static_cast<unsigned char>(std::min(255u, (rgba[c] * 255u + alpha / 2) / alpha));
        }
    }
}

}  // namespace engine
