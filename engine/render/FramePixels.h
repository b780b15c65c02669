#pragma once

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/core/GEFrameSignature.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GETypes.h"

namespace engine {

class GEFrameSketch;
struct Mat4;

// Where draws land in the frame, in whole pixels, as GL places them: what a
// draw that cuts itself with the scissor, or leaves out covered pixels, needs.
class FramePixels {
public:
    using Box = GEOccluders::Box;

    // Window coordinates this close count as one: what float error leaves of
    // a quad upright in the window.
    static constexpr float kSlack = 1.0f / 64.0f;

    // Window coordinates of a vertex under a projection and model view and
    // the viewport; false behind the eye or where not finite.
    static bool toWindow(const Mat4& mvp, const GLint viewport[4], const Vertex3F& vertex, float* x, float* y);
    // Window coordinates of a quad's corners (bottom left, bottom right, top
    // left, top right) under the current projection, model view and
    // viewport, which it gives too; false as toWindow is.
    static bool placeQuad(const Vertex3F corners[4], float x[4], float y[4], GLint viewport[4]);
    // The framebuffer and viewport draws go to now.
    static GEOccluders::Target currentTarget();
    // The pixels a draw may reach now: the viewport, within the scissor box
    // while the scissor test is on.
    static Box reach();
    // Adds to the sketch a draw of the signature, with the current
    // projection and model view added to it, over the points given in the
    // model view's space (any pixel of the frame where one cannot be placed).
    static void sketchDraw(GEFrameSketch& sketch, GEFrameSignature signature, const Vertex3F* points,
                           std::size_t count);
    // The same for a draw within the box from `low` to `high` of the model
    // view's space.
    static void sketchBoundsDraw(GEFrameSketch& sketch, const GEFrameSignature& signature, const Vertex3F& low,
                                 const Vertex3F& high);
    // Whether a quad's corners (bottom left, bottom right, top left, top
    // right) in window coordinates make a rectangle upright in the window.
    static bool isUpright(const float x[4], const float y[4]);
    // The pixels of a quad upright in the window whose centres lie inside
    // it, given its corners' window coordinates (bottom left, bottom right,
    // top left, top right); false for a quad that is turned or skewed.
    static bool coveredPixels(const float x[4], const float y[4], Box* box);
};

}  // namespace engine
