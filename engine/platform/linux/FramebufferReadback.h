#pragma once

#include <vector>

namespace engine {

// Reads a framebuffer's RGBA pixels, top row first, restoring the framebuffer
// binding afterwards. False (and a logged line) when GL reports an error.
bool readFramebufferTopDown(unsigned int framebuffer, int width, int height, std::vector<unsigned char>* rgba);

}  // namespace engine
