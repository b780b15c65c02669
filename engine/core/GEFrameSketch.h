#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GEFrameSignature.h"
#include "engine/core/GEOccluders.h"

namespace engine {

// What a frame will draw, draw by draw in the order of the scene walk: for
// each, its signature (GEFrameSignature) and the box of frame pixels it may
// touch. Two frames whose draws agree one for one are the same picture;
// where they differ, the boxes of the draws that differ, in either frame,
// hold every pixel that changed (StillFrames).
class GEFrameSketch {
public:
    using Box = GEOccluders::Box;
    struct Draw {
        std::uint64_t signature;
        Box box;
    };

    // Starts a frame drawn into this box of pixels (the viewport).
    void begin(const Box& frame);
    // A draw of this signature within the box, cut by the clip in force
    // (whose box joins the signature).
    void addDraw(GEFrameSignature signature, const Box& box);
    // A draw the sketch cannot follow (particles on the move, a transition):
    // it may touch any pixel and is unlike every other draw.
    void addChangingDraw();
    // What is drawn until the matching pop is cut to the box.
    void pushClip(const Box& box);
    void popClip();

    const std::vector<Draw>& draws() const { return m_draws; }
    const Box& frame() const { return m_frame; }

private:
    std::vector<Draw> m_draws;
    std::vector<Box> m_clips;
    Box m_frame{};
    // Counts changing draws over all frames, so that none is like another.
    std::uint64_t m_changingDraws = 0;
};

}  // namespace engine
