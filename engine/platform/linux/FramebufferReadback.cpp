#include "engine/platform/linux/FramebufferReadback.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/platform/GELog.h"

namespace engine {

bool readFramebufferTopDown(unsigned int framebuffer, int width, int height, std::vector<unsigned char>* rgba) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Errors left by earlier drawing are not ours to report here.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (glGetError() != GL_NO_ERROR) {
        GELog("reading the frame back failed");
        return false;
    }

    // GL's first row is the bottom one; images start at the top.
    rgba->resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba->data() + rowBytes * static_cast<size_t>(row),
                    bottomUp.data() + rowBytes * static_cast<size_t>(height - 1 - row), rowBytes);
    }
    return true;
}

}  // namespace engine
