// Feeds arbitrary bytes to the image decoder (PNG and JPEG): it must refuse
// bad data with a logged error, never crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GEImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused input logs a line; that much output would only slow the
    // run down. FUZZ_IMAGE_LOG=1 keeps it for looking at one input.
    if (std::getenv("FUZZ_IMAGE_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GEImage image;
    if (!image.initWithImageData(data, static_cast<long>(size), engine::GEImage::kFormatOther, 0, 0, 8)) {
        return 0;
    }
    // Touch every byte the image claims to own.
    unsigned int sum = 0;
    const unsigned char* pixels = image.getData();
    for (std::size_t i = 0; i < image.getDataLength(); ++i) {
        sum += pixels[i];
    }
    if (image.isPremultipliedAlpha()) {
        for (std::size_t i = 0; i + 3 < image.getDataLength(); i += 4) {
            if (pixels[i] > pixels[i + 3] || pixels[i + 1] > pixels[i + 3] || pixels[i + 2] > pixels[i + 3]) {
                std::abort();  // premultiplied colour can never exceed its alpha
            }
        }
    }
    return static_cast<int>(sum & 0);
}
