#pragma once

#include <string>

namespace engine {

// Writes 8-bit RGBA pixels, top row first, as a PNG file (frame captures).
class PNGWriter {
public:
    static bool writeRGBA(const std::string& path, int width, int height, const unsigned char* rgba);
};

}  // namespace engine
