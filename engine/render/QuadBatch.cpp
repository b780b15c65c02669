/*
 * Collects quads from many nodes into per-state runs and draws each run with a single
 * glDrawElements. add moves each quad into clip space with the current model-view-projection
 * matrix and drops quads outside an optional cut box. runFor then picks the newest run with the
 * same program, texture, server state and blend function that no later run overlaps on screen.
 * flush draws the runs in order with an identity matrix, and each run then releases the program
 * and texture it retained.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexture2D.h"

namespace engine {

namespace {

// Short indices reach 65536 vertices.
constexpr std::size_t kMostQuads = 65536 / 4;

constexpr Mat4 kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace

QuadBatch& QuadBatch::shared() {
    static QuadBatch batch;
    return batch;
}

QuadBatch::~QuadBatch() {
    // Flushed at every frame's end and before every purge: nothing is left
    // at exit but on a path that never drew a frame to its end, and by then
    // there may be no GL context to release into.
}

void QuadBatch::setEnabled(bool enabled) {
    // Disabling flushes first, so quads queued while enabled are drawn rather than left behind.
    if (!enabled) {
        flush();
    }
    m_enabled = enabled;
}

unsigned int QuadBatch::pendingQuads() const {
    std::size_t quads = 0;
    // Each quad is four vertices, so a run holding 40 vertices counts as 10 quads.
    for (std::size_t i = 0; i < m_runCount; ++i) {
        quads += m_runs[i].vertices.size() / 4;
    }
    return static_cast<unsigned int>(quads);
}

QuadBatch::Box QuadBatch::Box::empty() {
    // An inverted infinite box: the first takeIn replaces every side, and the box meets no finite
    // box.
    const float far = std::numeric_limits<float>::infinity();
    return {far, far, -far, -far};
}

void QuadBatch::Box::takeIn(const Box& other) {
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

bool QuadBatch::Box::meets(const Box& other) const {
    // Closed intervals, so boxes that share only an edge still meet.
    return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
}

bool QuadBatch::State::operator==(const State& other) const {
    return program == other.program && texture == other.texture && serverState == other.serverState &&
           blendFunc.src == other.blendFunc.src && blendFunc.dst == other.blendFunc.dst;
}

void QuadBatch::Run::hold(const State& held) {
    // Neither may go while quads that draw with them wait.
    held.program->retain();
    // A null texture is allowed and is not retained; letGo makes the same check before releasing.
    if (held.texture != nullptr) {
        held.texture->retain();
    }
    state = held;
    bounds = Box::empty();
    opaqueWhite = true;
}

void QuadBatch::Run::letGo() {
    // The state is copied out and cleared before the releases, so the run is already empty if a
    // release frees the last hold on an object.
    const State held = state;
    state = State();
    vertices.clear();
    indices.clear();
    if (held.texture != nullptr) {
        held.texture->release();
    }
    if (held.program != nullptr) {
        held.program->release();
    }
}

void QuadBatch::setCutBox(const GEOccluders::Box* pixels) {
    flush();
    m_cutting = pixels != nullptr;
    if (!m_cutting) {
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Maps a pixel edge to normalised device coordinates: with viewport x 0 and width 800, pixel
    // 200 gives 2*200/800 - 1 = -0.5. max(1, size) keeps a zero-sized viewport from dividing by
    // zero.
    const auto across = [](int pixel, int origin, int size) {
        return 2.0f * static_cast<float>(pixel - origin) / static_cast<float>(std::max(1, size)) - 1.0f;
    };
    m_cut = {across(pixels->x, viewport[0], viewport[2]), across(pixels->y, viewport[1], viewport[3]),
             across(pixels->x + pixels->width, viewport[0], viewport[2]),
             across(pixels->y + pixels->height, viewport[1], viewport[3])};
}

bool QuadBatch::add(const V3F_C4B_T2F_Quad* quads, unsigned int count, Corners corners, GEGLProgram* program,
                    GETexture2D* texture, unsigned int serverState, BlendFunc blendFunc) {
    // More than kMostQuads quads could not be addressed by one run's 16-bit indices.
    if (!m_enabled || program == nullptr || count > kMostQuads) {
        return false;
    }
    Mat4 mvp;
    matrixGetModelViewProjection(&mvp);
    const float* m = mvp.mat;
    const auto toClip = [m](const V3F_C4B_T2F& corner) {
        const Vertex3F& v = corner.vertices;
        return ClipVertex{m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14],
                          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15], corner.colors, corner.texCoords};
    };
    std::vector<std::array<ClipVertex, 4>>& placed = m_placed;
    placed.clear();
    for (const V3F_C4B_T2F_Quad* quad = quads; quad != quads + count; ++quad) {
        placed.push_back({toClip(quad->tl), toClip(quad->bl), toClip(quad->tr), toClip(quad->br)});
    }
    // Only a single-quad add is tested; an add of several quads joins a run whatever their size.
    if (count == 1 && coversMuchOfTheView(placed.front())) {
        return false;
    }
    // The pixel size is fixed when a batch's first run starts; the viewport cannot change
    // mid-batch because the hooks flush on setViewport.
    if (m_runCount == 0) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        m_pixelWidth = 2.0f / static_cast<float>(std::max(1, viewport[2]));
        m_pixelHeight = 2.0f / static_cast<float>(std::max(1, viewport[3]));
    }
    Box box = Box::empty();
    if (m_cutting) {
        placed.erase(std::remove_if(placed.begin(), placed.end(),
                                    [this](const std::array<ClipVertex, 4>& corners) {
                                        return !boxOf(corners).meets(m_cut);
                                    }),
                     placed.end());
        // A cut that leaves nothing counts as handled: true, with nothing queued.
        if (placed.empty()) {
            return true;
        }
    }
    for (const std::array<ClipVertex, 4>& corners : placed) {
        box.takeIn(boxOf(corners));
    }
    Run& run = runFor(box, count, State{program, texture, serverState, blendFunc});
    run.bounds.takeIn(box);

    // The strip's second triangle is bl tr br from tr; the atlas's from br.
    static constexpr GLushort kStrip[6] = {0, 1, 2, 2, 1, 3};
    static constexpr GLushort kAtlas[6] = {0, 1, 2, 3, 2, 1};
    const GLushort* pattern = corners == Corners::kStrip ? kStrip : kAtlas;
    for (const std::array<ClipVertex, 4>& quad : placed) {
        // Indices are offset by the run's vertex count before this quad is appended. runFor keeps
        // a run at or below kMostQuads quads, so the largest index is 65535 and fits a GLushort.
        const auto first = static_cast<GLushort>(run.vertices.size());
        for (int i = 0; i < 6; ++i) {
            run.indices.push_back(static_cast<GLushort>(first + pattern[i]));
        }
        run.vertices.insert(run.vertices.end(), quad.begin(), quad.end());
        for (const ClipVertex& corner : quad) {
            // A single vertex that is not opaque white turns the flag off for the whole run.
            run.opaqueWhite = run.opaqueWhite && isOpaqueWhite(corner.colors);
        }
    }
    return true;
}

QuadBatch::Box QuadBatch::boxOf(const std::array<ClipVertex, 4>& corners) const {
    Box box = Box::empty();
    for (const ClipVertex& corner : corners) {
        const float x = corner.x / corner.w;
        const float y = corner.y / corner.w;
        // A corner at or behind w = 0, or one dividing to inf or NaN, may land anywhere, so the
        // box becomes the whole plane.
        if (!(corner.w > 0.0f) || !std::isfinite(x) || !std::isfinite(y)) {
            const float far = std::numeric_limits<float>::infinity();
            return {-far, -far, far, far};
        }
        box.takeIn({x, y, x, y});
    }
    // A pixel is drawn where its centre falls in the quad, so in this box;
    // a pixel's margin covers the driver rounding otherwise than this.
    return {box.left - m_pixelWidth, box.bottom - m_pixelHeight, box.right + m_pixelWidth, box.top + m_pixelHeight};
}

QuadBatch::Run& QuadBatch::runFor(const Box& box, unsigned int count, const State& state) {
    // Further back there is seldom a run to join, and each look costs a test.
    constexpr std::size_t kRunsLooked = 16;
    // Walks back from the newest run, looking at kRunsLooked at most; i-- > 0 stops after index 0
    // without wrapping.
    for (std::size_t i = m_runCount, looked = 0; i-- > 0 && looked < kRunsLooked; ++looked) {
        Run& run = m_runs[i];
        if (run.state == state && run.vertices.size() / 4 + count <= kMostQuads) {
            return run;
        }
        // Drawn after the quads, this run would cover them where they meet.
        if (run.bounds.meets(box)) {
            break;
        }
    }
    if (m_runCount == m_runs.size()) {
        // Runs past m_runCount are reused, so storage grows only when a batch needs more runs than
        // any batch before it.
        m_runs.emplace_back();
    }
    Run& run = m_runs[m_runCount++];
    run.hold(state);
    return run;
}

bool QuadBatch::coversMuchOfTheView(const std::array<ClipVertex, 4>& corners) {
    // The view spans two units each way between the planes; a sixteenth of
    // it is a quarter of a unit squared.
    float left = 1.0f;
    float right = -1.0f;
    float bottom = 1.0f;
    float top = -1.0f;
    for (const ClipVertex& corner : corners) {
        if (!(corner.w > 0.0f)) {
            return true;
        }
        // Clamped to the view, so the off-screen part doesn't count: a quad reaching from x = -3
        // to 0.5 counts as 1.5 wide.
        const float x = std::max(-1.0f, std::min(1.0f, corner.x / corner.w));
        const float y = std::max(-1.0f, std::min(1.0f, corner.y / corner.w));
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // A quad 0.5 by 0.5 gives 0.25 and is refused; one 0.5 by 0.4 gives 0.2 and is batched.
    return (right - left) * (top - bottom) >= 0.25f;
}

void QuadBatch::flush() {
    // Counted first: a run's texture may be the last hold on it.
    const std::size_t runs = m_runCount;
    m_runCount = 0;
    for (std::size_t i = 0; i < runs; ++i) {
        draw(m_runs[i]);
        m_runs[i].letGo();
    }
}

void QuadBatch::draw(const Run& run) {
    const State& state = run.state;
    GEGLProgram* program =
        run.opaqueWhite ? GEShaderCache::sharedShaderCache()->programForOpaqueWhite(state.program) : state.program;
    glStateCacheEnable(state.serverState);
    program->use();
    // The vertices are already in clip space, so the matrix uniform is the identity.
    program->setUniformMat4Array(program->getUniformLocation(GEGLProgram::kUniformMVPMatrix), kIdentity.mat, 1);
    glStateCacheBlendFunc(state.blendFunc.src, state.blendFunc.dst);
    glStateCacheBindTexture2D(state.texture != nullptr ? state.texture->getName() : 0);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);

    // The vertices live in client memory: no buffer may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr GLsizei kStride = sizeof(ClipVertex);
    const auto* base = reinterpret_cast<const unsigned char*>(run.vertices.data());
    glVertexAttribPointer(kGEVertexAttrib_Position, 4, GL_FLOAT, GL_FALSE, kStride, base + offsetof(ClipVertex, x));
    glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(ClipVertex, texCoords));
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(ClipVertex, colors));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indices.size()), GL_UNSIGNED_SHORT, run.indices.data());
    incrementNumberOfDraws();
}

}  // namespace engine
