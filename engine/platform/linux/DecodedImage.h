#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Neither side of a picture may pass this: the largest texture side any GPU we
// ship on accepts, and far above every picture the game loads.
constexpr unsigned int kMaxImageSide = 16384;
// Nor may a picture hold more pixels than this (64 MiB of RGBA), so a forged
// header of a few bytes cannot make us allocate gigabytes.
constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;

// True when a picture of this size may be allocated; logs the refusal otherwise.
bool isImageSizeAllowed(std::uint64_t width, std::uint64_t height);

// What a decoder hands back: straight (not premultiplied) RGBA rows from the top.
struct DecodedImage {
    unsigned int width = 0;
    unsigned int height = 0;
    std::vector<unsigned char> pixels;
    bool sourceHasAlpha = false;
};

// Multiplies the colour bytes of RGBA pixels by their alpha, rounded.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);
// The inverse, for encoders that store straight alpha.
void unpremultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

}  // namespace engine
