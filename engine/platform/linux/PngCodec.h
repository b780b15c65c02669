#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/linux/DecodedImage.h"

namespace engine {

// PNG through libpng. Every libpng error is caught here and logged; nothing in
// a file can end the process.
class PngCodec {
public:
    // True when the bytes start with the PNG signature.
    static bool isPng(const unsigned char* data, std::size_t length);

    // Any PNG colour type and bit depth, interlaced or not, to 8-bit straight RGBA.
    static bool decode(const unsigned char* data, std::size_t length, DecodedImage& image);

    // Rows of 3 (RGB) or 4 (RGBA, straight alpha) bytes per pixel, 8 bits each.
    static bool encode(const unsigned char* pixels, unsigned int width, unsigned int height, int channels,
                       std::vector<unsigned char>& out);
};

}  // namespace engine
