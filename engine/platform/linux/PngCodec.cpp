/*
 * Decodes PNG bytes in memory to 8-bit RGBA, and encodes RGB or RGBA rows to PNG bytes in memory,
 * with libpng. libpng reports errors through onPngError, which logs and longjmps back to the
 * setjmp in readPng or writePng; those then return false. decode and encode destroy the libpng
 * structs on both paths and touch their output only on success. The input bytes and output vector
 * reach libpng's I/O callbacks through the state structs registered as its I/O pointer.
 */
#include "engine/platform/linux/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <utility>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

// Everything that must survive a longjmp out of libpng lives here, in the
// caller's frame, never as a local of the function that called setjmp.
struct PngReadState {
    // Read cursor: offset counts the bytes handed to libpng so far and never exceeds length.
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    std::size_t offset = 0;
    // One pointer per row into the decoded pixel buffer, in the form png_read_image takes.
    std::vector<png_bytep> rows;
};

struct PngWriteState {
    // Encoded bytes are appended here. The target is a local vector in encode, moved to the caller
    // only on success.
    std::vector<unsigned char>* out = nullptr;
    std::vector<png_const_bytep> rows;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    GELog("PNG error: %s", message != nullptr ? message : "unknown");
    // Must not return: libpng expects its error callback to leave by longjmp, which lands in the
    // setjmp of readPng or writePng.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp message) {
    GELog("PNG warning: %s", message != nullptr ? message : "unknown");
}

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // The check is written as a subtraction so it cannot overflow, and offset never passing length
    // keeps it from wrapping. With 100 bytes and offset 90, a request for 16 bytes fails as
    // truncated.
    if (count > state->length - state->offset) {
        png_error(png, "data is truncated");
    }
    std::memcpy(out, state->data + state->offset, count);
    state->offset += count;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + count);
}

// Output goes to a vector, so there is nothing to flush.
void flushNothing(png_structp) {}

// Runs the whole read under one setjmp. Only trivially destructible locals here:
// a longjmp skips this frame's destructors.
bool readPng(png_structp png, png_infop info, PngReadState& state, DecodedImage& image) {
    // setjmp returns nonzero when onPngError jumps back here. Anything already written into image
    // stays in decode's local copy and is thrown away.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_read_fn(png, &state, &readFromMemory);
    // Makes libpng reject an oversized width or height while reading the header, before row memory
    // is allocated. isImageSizeAllowed then checks the two together.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (!isImageSizeAllowed(width, height)) {
        return false;
    }

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Taken before any conversion: a tRNS chunk counts as alpha even though the stored colour type
    // has no alpha channel.
    image.sourceHasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;

    // These transforms bring every colour type to four 8-bit channels. Palette and low-depth grey
    // are expanded, tRNS becomes alpha, and 16-bit samples are scaled down. Grey is copied to RGB,
    // and opaque images get a filler alpha of 0xFF after each pixel.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if (!image.sourceHasAlpha) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // Makes png_read_image run every pass of an Adam7 interlaced image into the full-size rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Confirms the transforms gave exactly 4 bytes per pixel before rows of that size are handed
    // to libpng; a 10-pixel-wide image must give 40-byte rows.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row layout after conversion");
    }

    image.width = width;
    image.height = height;
    // One zero-filled block in which row y starts at byte y * width * 4.
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        state.rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
    }
    png_read_image(png, state.rows.data());
    // The rest of the file must be there too: a download cut short anywhere is refused.
    png_read_end(png, nullptr);
    return true;
}

bool writePng(png_structp png, png_infop info, PngWriteState& state, unsigned int width, unsigned int height,
              int channels) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, &state, &writeToMemory, &flushNothing);
    // Bit depth is always 8. Four channels write RGBA and three write RGB, without interlacing.
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The cast only matches png_write_image's non-const parameter type.
    png_write_image(png, const_cast<png_bytepp>(state.rows.data()));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool PngCodec::isPng(const unsigned char* data, std::size_t length) {
    // Null or shorter-than-8-byte input is refused before png_sig_cmp compares the eight signature
    // bytes.
    return data != nullptr && length >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngCodec::decode(const unsigned char* data, std::size_t length, DecodedImage& image) {
    if (!isPng(data, length)) {
        GELog("data is not a PNG image");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &onPngError, &onPngWarning);
    if (png == nullptr) {
        GELog("PNG decoder could not be created");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        GELog("PNG decoder could not be created");
        return false;
    }
    PngReadState state;
    state.data = data;
    state.length = length;
    // Decoding into a local and moving it on success leaves the caller's image unchanged on any
    // failure.
    DecodedImage decoded;
    const bool ok = readPng(png, info, state, decoded);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool PngCodec::encode(const unsigned char* pixels, unsigned int width, unsigned int height, int channels,
                      std::vector<unsigned char>& out) {
    // Only 3 or 4 channels are accepted, and a zero width or height is refused.
    if (pixels == nullptr || width == 0 || height == 0 || (channels != 3 && channels != 4)) {
        GELog("PNG encoder was given no pixels");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &onPngError, &onPngWarning);
    if (png == nullptr) {
        GELog("PNG encoder could not be created");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        GELog("PNG encoder could not be created");
        return false;
    }
    std::vector<unsigned char> encoded;
    PngWriteState state;
    state.out = &encoded;
    state.rows.resize(height);
    // Rows are packed, so width 100 with 3 channels gives a 300-byte stride.
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    for (unsigned int y = 0; y < height; ++y) {
        state.rows[y] = pixels + y * stride;
    }
    const bool ok = writePng(png, info, state, width, height, channels);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        return false;
    }
    out = std::move(encoded);
    return true;
}

}  // namespace engine
