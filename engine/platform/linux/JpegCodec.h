#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/linux/DecodedImage.h"

namespace engine {

// JPEG through libjpeg(-turbo). Errors and data-corruption warnings are logged
// and fail the call; the library's default handler (which exits) is never used.
class JpegCodec {
public:
    // True when the bytes start with a JPEG start-of-image marker.
    static bool isJpeg(const unsigned char* data, std::size_t length);

    // Grey or colour JPEG to RGBA with every alpha byte 255.
    static bool decode(const unsigned char* data, std::size_t length, DecodedImage& image);

    // RGB rows (3 bytes per pixel) at the given quality (1 to 100).
    static bool encode(const unsigned char* rgb, unsigned int width, unsigned int height, int quality,
                       std::vector<unsigned char>& out);
};

}  // namespace engine
