/*
 * Decodes JPEG bytes into four-byte-per-pixel images and encodes packed RGB pixels to JPEG in
 * memory, both through libjpeg. Library errors, corrupting warnings and runaway progressive scans
 * longjmp back to a setjmp in readJpeg or writeJpeg, which then return false. The public decode
 * and encode destroy the library state afterwards on both outcomes, and decode hands over the
 * image only on success.
 */
#include "engine/platform/linux/JpegCodec.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <utility>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

// A progressive file may repeat scans without end; no real picture needs this many.
constexpr int kMaxJpegScans = 500;

// base must stay the first member: the library hands back only cinfo->err, and the handlers cast
// it to this struct to reach jump.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Installed as error_exit, which must not return; the longjmp lands in the setjmp of readJpeg or
// writeJpeg.
[[noreturn]] void onJpegError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, message);
    GELog("JPEG error: %s", message);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void onJpegOutput(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, message);
    GELog("JPEG: %s", message);
}

// Warnings that mean the pixels would be wrong (a cut-off download, damaged
// entropy data) fail the decode; harmless ones are logged and ignored.
bool isCorruptionWarning(int code) {
    switch (code) {
        case JWRN_JPEG_EOF:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_HIT_MARKER:
        case JWRN_BOGUS_PROGRESSION:
            return true;
        default:
            return false;
    }
}

// The library passes a negative level for warnings and zero or more for trace output. Each warning
// is counted, and a corrupting one escalates to onJpegError, which never returns. Of the rest,
// only the first is logged, so a file with a thousand harmless warnings prints one line.
void onJpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) {
        return;  // trace messages
    }
    cinfo->err->num_warnings++;
    if (isCorruptionWarning(cinfo->err->msg_code)) {
        onJpegError(cinfo);
    }
    if (cinfo->err->num_warnings == 1) {
        onJpegOutput(cinfo);
    }
}

// Runs as the progress monitor during decoding. Once the scan number passes 500, decoding is
// stopped by the same longjmp that a library error uses.
void limitScans(j_common_ptr cinfo) {
    if (cinfo->is_decompressor) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (decompress->input_scan_number > kMaxJpegScans) {
            GELog("JPEG error: more than %d scans", kMaxJpegScans);
            std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
        }
    }
}

void installErrorHandlers(JpegErrorManager& errors) {
    jpeg_std_error(&errors.base);
    errors.base.error_exit = &onJpegError;
    errors.base.emit_message = &onJpegMessage;
    errors.base.output_message = &onJpegOutput;
}

// Only trivially destructible locals: a longjmp skips this frame's destructors.
bool readJpeg(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, const unsigned char* data,
              std::size_t length, DecodedImage& image) {
    // Returns 0 when first set; a longjmp from any handler comes back here with 1.
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        GELog("JPEG error: no image in the data");
        return false;
    }
    if (!isImageSizeAllowed(cinfo.image_width, cinfo.image_height)) {
        return false;
    }
    if (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
        cinfo.jpeg_color_space != JCS_RGB) {
        GELog("JPEG error: unsupported colour space %d", static_cast<int>(cinfo.jpeg_color_space));
        return false;
    }
    // A libjpeg-turbo extended colour space: each accepted input space comes out as four bytes per
    // pixel, matching the four-byte rows allocated below.
    cinfo.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height) {
        GELog("JPEG error: unexpected output layout");
        return false;
    }
    image.width = cinfo.output_width;
    image.height = cinfo.output_height;
    image.sourceHasAlpha = false;
    // A 100 by 50 picture needs 100 * 50 * 4 = 20000 bytes; the width is widened to size_t first,
    // so large products do not overflow unsigned int.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // output_scanline advances by one for each row read, so each row lands at its own offset; a
    // call that returns no row is treated as truncation.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.pixels.data() + cinfo.output_scanline * stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            GELog("JPEG error: data is truncated");
            return false;
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

// jpeg_mem_dest allocates buffer with malloc and records its length in size; encode frees it with
// std::free.
struct JpegWriteState {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool writeJpeg(jpeg_compress_struct& cinfo, JpegErrorManager& errors, JpegWriteState& state,
               const unsigned char* rgb, unsigned int width, unsigned int height, int quality) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_mem_dest(&cinfo, &state.buffer, &state.size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour: the best quality is asked for, and halved chroma
    // would smear every coloured edge.
    for (int component = 0; component < cinfo.num_components; ++component) {
        cinfo.comp_info[component].h_samp_factor = 1;
        cinfo.comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // JSAMPROW is not const; the compressor only reads the rows.
        JSAMPROW row = const_cast<unsigned char*>(rgb + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

bool JpegCodec::isJpeg(const unsigned char* data, std::size_t length) {
    // The start-of-image marker 0xFF 0xD8 must be followed by the 0xFF of the next marker, so
    // three bytes are needed.
    return data != nullptr && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool JpegCodec::decode(const unsigned char* data, std::size_t length, DecodedImage& image) {
    if (!isJpeg(data, length)) {
        GELog("data is not a JPEG image");
        return false;
    }
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors{};
    installErrorHandlers(errors);
    cinfo.err = &errors.base;
    jpeg_create_decompress(&cinfo);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = &limitScans;
    cinfo.progress = &progress;

    DecodedImage decoded;
    // Decoding into a local leaves the caller's image as it was when decoding fails.
    const bool ok = readJpeg(cinfo, errors, data, length, decoded);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool JpegCodec::encode(const unsigned char* rgb, unsigned int width, unsigned int height, int quality,
                       std::vector<unsigned char>& out) {
    if (rgb == nullptr || width == 0 || height == 0) {
        GELog("JPEG encoder was given no pixels");
        return false;
    }
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors{};
    installErrorHandlers(errors);
    cinfo.err = &errors.base;
    jpeg_create_compress(&cinfo);
    JpegWriteState state;
    const bool ok = writeJpeg(cinfo, errors, state, rgb, width, height, quality);
    jpeg_destroy_compress(&cinfo);
    if (ok) {
        out.assign(state.buffer, state.buffer + state.size);
    }
    // The buffer may have been allocated before a failure, so it is freed whether or not the
    // encode succeeded.
    std::free(state.buffer);
    return ok;
}

}  // namespace engine
