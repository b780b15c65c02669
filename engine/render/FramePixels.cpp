/*
 * Projects model-view points through the current matrix stack and a viewport into window pixels,
 * as GL rasterises them. placeQuad and coveredPixels turn an upright quad into the whole pixels it
 * surely covers. sketchDraw records in a frame sketch the pixel box a draw may touch. reach and
 * currentTarget read the GL viewport, scissor and framebuffer, so results hold only for the GL
 * state at call time.
 */
#include "engine/render/FramePixels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GEFrameSketch.h"
#include "engine/core/GEMatrixStack.h"

namespace engine {

bool FramePixels::toWindow(const Mat4& mvp, const GLint viewport[4], const Vertex3F& v, float* x, float* y) {
    const float* m = mvp.mat;
    // The matrix is read column-major: m[12] to m[15] form the translation column, so clip = mvp *
    // (x, y, z, 1).
    const float clipX = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
    const float clipY = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
    const float clipW = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    // Written as a negation so a NaN w is rejected too, along with points on or behind the eye
    // plane.
    if (!(clipW > 0.0f)) {
        return false;
    }
    *x = static_cast<float>(viewport[0]) + (clipX / clipW + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
    *y = static_cast<float>(viewport[1]) + (clipY / clipW + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
    // NDC -1 to 1 maps across the viewport: with viewport {0, 0, 480, 320} an NDC x of 0 gives
    // 240; results that overflowed to infinity are rejected.
    return std::isfinite(*x) && std::isfinite(*y);
}

bool FramePixels::placeQuad(const Vertex3F corners[4], float x[4], float y[4], GLint viewport[4]) {
    Mat4 mvp;
    matrixGetModelViewProjection(&mvp);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int i = 0; i < 4; ++i) {
        if (!toWindow(mvp, viewport, corners[i], &x[i], &y[i])) {
            return false;
        }
    }
    return true;
}

GEOccluders::Target FramePixels::currentTarget() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {framebuffer, viewport[0], viewport[1], viewport[2], viewport[3]};
}

void FramePixels::sketchDraw(GEFrameSketch& sketch, GEFrameSignature signature, const Vertex3F* points,
                             std::size_t count) {
    Mat4 mvp;
    matrixGetModelViewProjection(&mvp);
    // The signature arrives by value, so adding the matrix marks only this draw's record.
    signature.add(mvp);
    const Box& frame = sketch.frame();
    const GLint viewport[4] = {frame.x, frame.y, frame.width, frame.height};
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        if (!toWindow(mvp, viewport, points[i], &x, &y)) {
            // A single point that cannot be placed makes the whole frame the draw's reach.
            sketch.addDraw(signature, frame);
            return;
        }
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        bottom = i == 0 ? y : std::min(bottom, y);
        top = i == 0 ? y : std::max(top, y);
    }
    // A pixel more on each side than the corners reach: what rasterising
    // may round into.
    const auto edge = [](float value) {
        // Clamped to plus or minus 2^20 before the int cast, so far-off coordinates cannot
        // overflow it.
        constexpr float kFar = 1 << 20;
        return static_cast<int>(std::max(-kFar, std::min(kFar, value)));
    };
    const int x0 = edge(std::floor(left)) - 1;
    const int y0 = edge(std::floor(bottom)) - 1;
    // Example: left 10.3 and right 20.7 give x0 = 9 and x1 = 22, a width of 13.
    const int x1 = edge(std::ceil(right)) + 1;
    const int y1 = edge(std::ceil(top)) + 1;
    sketch.addDraw(signature, count > 0 ? Box{x0, y0, x1 - x0, y1 - y0} : Box{0, 0, 0, 0});
}

void FramePixels::sketchBoundsDraw(GEFrameSketch& sketch, const GEFrameSignature& signature, const Vertex3F& low,
                                   const Vertex3F& high) {
    const Vertex3F corners[8] = {
        {low.x, low.y, low.z},   {high.x, low.y, low.z},   {low.x, high.y, low.z},   {high.x, high.y, low.z},
        {low.x, low.y, high.z},  {high.x, low.y, high.z},  {low.x, high.y, high.z},  {high.x, high.y, high.z},
    };
    // All eight corners are projected, since under perspective any of them may be the extreme one.
    sketchDraw(sketch, signature, corners, 8);
}

FramePixels::Box FramePixels::reach() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Box view{viewport[0], viewport[1], viewport[2], viewport[3]};
    if (glIsEnabled(GL_SCISSOR_TEST) != GL_TRUE) {
        return view;
    }
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return GEOccluders::intersect(view, {box[0], box[1], box[2], box[3]});
}

bool FramePixels::isUpright(const float x[4], const float y[4]) {
    // Bottom-left and top-left share x, bottom-right and top-right share x, and each bottom and
    // top pair shares y, within kSlack.
    return std::fabs(x[0] - x[2]) < kSlack && std::fabs(x[1] - x[3]) < kSlack && std::fabs(y[0] - y[1]) < kSlack &&
           std::fabs(y[2] - y[3]) < kSlack;
}

bool FramePixels::coveredPixels(const float x[4], const float y[4], Box* box) {
    if (!isUpright(x, y)) {
        return false;
    }
    // A pixel is drawn where its centre lies inside; one on an edge may go
    // either way, so only those clearly inside count.
    const float left = std::min(x[0], x[1]) + kSlack;
    const float right = std::max(x[0], x[1]) - kSlack;
    const float bottom = std::min(y[0], y[2]) + kSlack;
    const float top = std::max(y[0], y[2]) - kSlack;
    // Pixel i has its centre at i + 0.5, so the first covered column is ceil(left - 0.5); min and
    // max above let a mirrored quad give the same box. Example: edges 10 and 20 shrink to 10.016
    // and 19.984, giving columns 10 through 19, a width of 10.
    const auto firstX = static_cast<long long>(std::ceil(left - 0.5f));
    const auto lastX = static_cast<long long>(std::floor(right - 0.5f));
    const auto firstY = static_cast<long long>(std::ceil(bottom - 0.5f));
    const auto lastY = static_cast<long long>(std::floor(top - 0.5f));
    // Far outside any frame: nothing to cover.
    constexpr long long kFar = 1 << 20;
    // An empty or far-off quad still returns true: it is upright and simply covers no pixel.
    if (lastX < firstX || lastY < firstY || firstX < -kFar || firstY < -kFar || lastX > kFar || lastY > kFar) {
        *box = {0, 0, 0, 0};
        return true;
    }
    *box = {static_cast<int>(firstX), static_cast<int>(firstY), static_cast<int>(lastX - firstX + 1),
            static_cast<int>(lastY - firstY + 1)};
    return true;
}

}  // namespace engine
