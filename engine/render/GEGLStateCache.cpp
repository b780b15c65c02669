/*
 * Keeps one record of the GL program, blend function, texture bindings, blend capability and
 * vertex attribute arrays last requested, and calls GL only when a request differs from it.
 * glStateCacheInvalidate resets every entry, so each next request reaches GL again.
 */
#include "engine/render/GEGLStateCache.h"

#include <cstdint>

#include "engine/core/GEMatrixStack.h"

namespace engine {

namespace {

// Names are unsigned; -1 marks "unknown", so the first request always reaches GL.
constexpr int64_t kUnknown = -1;

// The int64_t fields can hold any GLuint name as well as kUnknown.
struct GLStateCache {
    int64_t currentProgram = kUnknown;
    int64_t blendSource = kUnknown;
    int64_t blendDestination = kUnknown;
    // Bindings are recorded under activeTexture, which no function here changes from 0.
    int64_t boundTexture2D[kGEMaxActiveTextures];
    int activeTexture = 0;
    unsigned int serverState = 0;
    // The attribute arrays start recorded as disabled, which matches GL's default.
    bool vertexAttribPosition = false;
    bool vertexAttribColor = false;
    bool vertexAttribTexCoords = false;

    GLStateCache() {
        for (int64_t& slot : boundTexture2D) {
            slot = kUnknown;
        }
    }
};

GLStateCache& cache() {
    static GLStateCache state;
    return state;
}

void setVertexAttrib(bool* remembered, bool wanted, GLuint index) {
    if (*remembered == wanted) {
        return;
    }
    if (wanted) {
        glEnableVertexAttribArray(index);
    } else {
        glDisableVertexAttribArray(index);
    }
    *remembered = wanted;
}

}  // namespace

void glStateCacheInvalidate() {
    matrixStacksRelease();
    // This also releases the matrix stacks; afterwards every cached value is back to unknown or
    // off.
    cache() = GLStateCache();
}

void glStateCacheDeleteProgram(GLuint program) {
    GLStateCache& state = cache();
    if (state.currentProgram == static_cast<int64_t>(program)) {
        // The program is forgotten before deletion, so a new program that reuses the name is not
        // taken as already current.
        state.currentProgram = kUnknown;
    }
    glDeleteProgram(program);
}

void glStateCacheUseProgram(GLuint program) {
    GLStateCache& state = cache();
    if (state.currentProgram != static_cast<int64_t>(program)) {
        state.currentProgram = program;
        glUseProgram(program);
    }
}

void glStateCacheBlendFunc(GLenum source, GLenum destination) {
    GLStateCache& state = cache();
    if (state.blendSource != static_cast<int64_t>(source) || state.blendDestination != static_cast<int64_t>(destination)) {
        state.blendSource = source;
        state.blendDestination = destination;
        glBlendFunc(source, destination);
    }
}

void glStateCacheBindTexture2D(GLuint textureId) {
    GLStateCache& state = cache();
    int64_t& slot = state.boundTexture2D[state.activeTexture];
    // Only the active unit's slot is compared, so binding texture 5 twice calls glBindTexture
    // once.
    if (slot != static_cast<int64_t>(textureId)) {
        slot = textureId;
        glBindTexture(GL_TEXTURE_2D, textureId);
    }
}

void glStateCacheDeleteTexture(GLuint textureId) {
    GLStateCache& state = cache();
    int64_t& slot = state.boundTexture2D[state.activeTexture];
    if (slot == static_cast<int64_t>(textureId)) {
        slot = kUnknown;
    }
    glDeleteTextures(1, &textureId);
}

void glStateCacheEnable(unsigned int flags) {
    GLStateCache& state = cache();
    // Only the alpha-blend bit is looked at: flags 8 enables GL_BLEND once, flags 0 disables it
    // once, and other bits change nothing.
    const unsigned int wanted = flags & kGEGLServerState_AlphaBlend;
    if (wanted != (state.serverState & kGEGLServerState_AlphaBlend)) {
        if (wanted != 0) {
            glEnable(GL_BLEND);
            state.serverState |= kGEGLServerState_AlphaBlend;
        } else {
            glDisable(GL_BLEND);
            state.serverState &= ~kGEGLServerState_AlphaBlend;
        }
    }
}

void glStateCacheEnableVertexAttribs(unsigned int flags) {
    GLStateCache& state = cache();
    // Each of the three arrays is enabled or disabled on its own. Flags 5 enables position and
    // texture coordinates and disables colour.
    setVertexAttrib(&state.vertexAttribPosition, (flags & kGEVertexAttribFlag_Position) != 0, kGEVertexAttrib_Position);
    setVertexAttrib(&state.vertexAttribColor, (flags & kGEVertexAttribFlag_Color) != 0, kGEVertexAttrib_Color);
    setVertexAttrib(&state.vertexAttribTexCoords, (flags & kGEVertexAttribFlag_TexCoords) != 0,
                    kGEVertexAttrib_TexCoords);
}

void notifyProjectionChanged(int /*projection*/) {}

}  // namespace engine
