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
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned int alpha = rgba[3];
        for (int c = 0; c < 3; ++c) {
            rgba[c] = static_cast<unsigned char>((rgba[c] * alpha + 127) / 255);
        }
    }
}

void unpremultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned int alpha = rgba[3];
        for (int c = 0; c < 3; ++c) {
            rgba[c] = alpha == 0 ? 0
                                 : static_cast<unsigned char>(std::min(255u, (rgba[c] * 255u + alpha / 2) / alpha));
        }
    }
}

}  // namespace engine
