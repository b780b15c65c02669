/*
 * Compares a frame's draw list with remembered ones to choose between drawing the whole frame,
 * starting a new kept picture, or redrawing only a changed box into the kept picture. plan both
 * reads and replaces the remembered draws, so it is called once per frame with that frame's
 * sketch.
 */
#include "engine/core/StillFrames.h"

#include <algorithm>

namespace engine {

namespace {

using Draw = GEFrameSketch::Draw;

bool sameBox(const GEOccluders::Box& a, const GEOccluders::Box& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The smallest box holding both (an empty box adds nothing).
GEOccluders::Box join(const GEOccluders::Box& a, const GEOccluders::Box& b) {
    if (GEOccluders::area(a) == 0) {
        return b;
    }
    if (GEOccluders::area(b) == 0) {
        return a;
    }
    // Example: joining {0,0,10,10} with {5,5,10,10} gives left 0, bottom 0, right 15, top 15, so
    // {0,0,15,15}.
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

bool StillFrames::changedBox(const std::vector<Draw>& now, const std::vector<Draw>& before, const Box& frame,
                             Box* changed) {
    // Draw for draw in order: a pixel outside every draw that differs is
    // covered by the same draws, in the same order, in both frames.
    Box box{0, 0, 0, 0};
    const std::size_t longest = std::max(now.size(), before.size());
    for (std::size_t i = 0; i < longest; ++i) {
        const Draw* a = i < now.size() ? &now[i] : nullptr;
        const Draw* b = i < before.size() ? &before[i] : nullptr;
        // A pair with the same signature and box counts as unchanged; otherwise both boxes join
        // the change, covering where the old draw was and where the new one is, and a draw present
        // in only one list adds its own box.
        if (a != nullptr && b != nullptr && a->signature == b->signature && sameBox(a->box, b->box)) {
            continue;
        }
        if (a != nullptr) {
            box = join(box, a->box);
        }
        if (b != nullptr) {
            box = join(box, b->box);
        }
    }
    *changed = GEOccluders::intersect(box, frame);
    // Past half the frame, drawing it whole costs about as much.
    return GEOccluders::area(*changed) * 2 <= GEOccluders::area(frame);
}

StillFrames::Plan StillFrames::plan(const GEFrameSketch& sketch) {
    const Box& frame = sketch.frame();
    Plan plan;
    Box changed{};
    // Mending needs a picture of the same frame box and is judged against the picture's own draws,
    // which are then replaced by this frame's so the next mend starts from them.
    if (m_hasPicture && sameBox(frame, m_pictureFrame) &&
        changedBox(sketch.draws(), m_picture, frame, &changed)) {
        plan.way = Way::kMend;
        plan.box = changed;
        m_picture.assign(sketch.draws().begin(), sketch.draws().end());
    } else if (m_hasLast && sameBox(frame, m_lastFrame) && GEOccluders::area(frame) > 0 &&
               changedBox(sketch.draws(), m_last, frame, &changed)) {
        plan.way = Way::kNewPicture;
        plan.box = frame;
        m_picture.assign(sketch.draws().begin(), sketch.draws().end());
        m_pictureFrame = frame;
        m_hasPicture = true;
    }
    // The previous frame is remembered in every case, including kWhole, where the picture is left
    // untouched.
    m_last.assign(sketch.draws().begin(), sketch.draws().end());
    m_lastFrame = frame;
    m_hasLast = true;
    return plan;
}

void StillFrames::forgetPicture() {
    m_hasPicture = false;
    m_picture.clear();
}

void StillFrames::reset() {
    forgetPicture();
    m_last.clear();
    m_hasLast = false;
}

}  // namespace engine
