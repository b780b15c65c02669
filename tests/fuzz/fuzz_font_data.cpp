// Font files shipped with the game or downloaded are opened from their bytes:
// any bytes must give a face that measures and draws text inside its bitmap,
// or be refused with a logged error, never crash or read out of bounds. The
// first byte sets the pixel size; the rest is the font file. (The seeds are
// small fonts made with fontTools.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/FontFace.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused inputs log a line each; FUZZ_FONT_DATA_LOG=1 keeps them.
    if (std::getenv("FUZZ_FONT_DATA_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Opened faces are kept for the run under their name, so each input is
    // named by its bytes: a rerun of one input (as the leak check does) finds
    // its face again instead of opening another.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    const std::string key = "fuzz-font-" + std::to_string(hash) + "-" + std::to_string(size);
    const int pixelSize = 1 + data[0] % 64;
    std::shared_ptr<FontFace> face = FontFace::fromData(key, std::vector<unsigned char>(data + 1, data + size),
                                                        pixelSize);
    if (!face) {
        FontFace::purgeUnusedFaces();
        return 0;
    }
    const std::string text = "Ab \xc3\xa9\n\xe2\x98\x83 wide words wrap";
    face->getFamilyName();
    const GESize measured = face->measure(text, 40.0, 200.0);
    if (!(measured.width >= 0.0f) || !(measured.height >= 0.0f)) {
        __builtin_trap();
    }
    // Ink must stay inside the bitmap, whatever the glyphs claim.
    constexpr int kWidth = 48;
    constexpr int kHeight = 40;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    const TextBitmap bitmap{pixels.data(), kWidth, kHeight};
    face->draw(text, bitmap, 2, 2, kWidth - 4, kHeight - 4, LineBreakMode::WordWrap, TextAlignment::Centre);
    face->draw(text, bitmap, -10, -10, kWidth + 20, kHeight + 20, LineBreakMode::Clip, TextAlignment::Right);
    face.reset();
    FontFace::purgeUnusedFaces();
    return 0;
}
