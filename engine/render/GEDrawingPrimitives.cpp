/*
 * Draws debug lines from one shared state: the position/colour program, its uniform locations and
 * the current colour. ensureDrawingShader fetches the program from the shader cache and refreshes
 * the locations whenever the cache returns a different one; setDrawColor only stores the colour,
 * which each drawLine then uploads. drawLine flushes the quad batch first, so sprites queued
 * before it are drawn under the line.
 */
#include "engine/render/GEDrawingPrimitives.h"

#include <GLES2/gl2.h>

#include "engine/core/GEDrawCounter.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/QuadBatch.h"

namespace engine {

namespace {

struct DrawingState {
    bool initialised = false;
    GEGLProgram* program = nullptr;
    GLint colorLocation = -1;
    GLint pointSizeLocation = -1;
    GLfloat color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Built on the first call and shared by every drawing function.
DrawingState& drawing() {
    static DrawingState state;
    return state;
}

}  // namespace

void ensureDrawingShader() {
    DrawingState& state = drawing();
    GEGLProgram* current = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_Position_uColor);
    // A purge of the shader cache builds new programs; follow it. Holding a
    // reference keeps the old address from being reused by the new program.
    if (state.initialised && current == state.program) {
        return;
    }
    if (current != nullptr) {
        current->retain();
    }
    if (state.program != nullptr) {
        state.program->release();
    }
    state.program = current;
    state.colorLocation = -1;
    state.pointSizeLocation = -1;
    if (current != nullptr) {
        state.colorLocation = glGetUniformLocation(current->getProgram(), "u_color");
        state.pointSizeLocation = glGetUniformLocation(current->getProgram(), "u_pointSize");
    }
    // Set even with a null program: a later call that again finds none returns early, since null
    // equals null.
    state.initialised = true;
}

void setDrawColor(int r, int g, int b, int a) {
    DrawingState& state = drawing();
    // Scaled to 0..1 for the uniform; 255 gives 1.0 and 128 about 0.502.
    state.color[0] = static_cast<GLfloat>(r) / 255.0f;
    state.color[1] = static_cast<GLfloat>(g) / 255.0f;
    state.color[2] = static_cast<GLfloat>(b) / 255.0f;
    state.color[3] = static_cast<GLfloat>(a) / 255.0f;
}

void drawLine(const GEPoint& origin, const GEPoint& destination) {
    QuadBatch::shared().flush();
    ensureDrawingShader();
    DrawingState& state = drawing();
    if (state.program == nullptr) {
        return;
    }
    const GLfloat vertices[4] = {origin.x, origin.y, destination.x, destination.y};
    state.program->use();
    state.program->setModelViewProjectionUniform();
    state.program->setUniformVec4Array(state.colorLocation, state.color, 1);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_Position);
    glVertexAttribPointer(kGEVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_LINES, 0, 2);
    incrementNumberOfDraws();
}

// Corners (0,0) and (10,5) give (10,0) and (0,5); the outline costs four draw calls and four batch
// flushes.
void drawRect(const GEPoint& origin, const GEPoint& destination) {
    const GEPoint bottomRight(destination.x, origin.y);
    const GEPoint topLeft(origin.x, destination.y);
    drawLine(origin, bottomRight);
    drawLine(bottomRight, destination);
    drawLine(destination, topLeft);
    drawLine(topLeft, origin);
}

}  // namespace engine
