/*
 * Writes a packed 8-bit RGBA buffer to a PNG file through libpng's simplified API. It logs and
 * returns false on empty input or when the write fails.
 */
#include "PNGWriter.h"
#include "GELog.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace engine {

bool PNGWriter::writeRGBA(const std::string& path, int width, int height, const unsigned char* rgba) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        GELog("nothing to write to %s", path.c_str());
        return false;
    }
    png_image image;
    // Zeroing first leaves every field not set below at zero, as the simplified API expects.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // With this format and the row stride of 0 passed below, each row is read as exactly width * 4
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    // libpng's simplified writer reports errors in the image instead of jumping out.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) == 0) {
        GELog("could not write %s: %s", path.c_str(), image.message);
        // Releases whatever the failed write left held in the image struct.
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace engine
