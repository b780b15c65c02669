#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GEFrameSketch.h"

namespace engine {

// Decides how a frame is drawn from its sketch (GEFrameSketch) and those of
// the frames before it. The renderer keeps a picture of an earlier frame;
// where the new frame's draws are the picture's own, its pixels are too, so
// only the box of the draws that changed is drawn again, into the picture,
// and the picture is put into the frame: a frame that has not changed draws
// nothing new, and a tip standing still over the run redraws only what of
// the tip moves. A frame that changes over much of the view (a running run)
// is drawn whole, as without a picture; one that resembles the frame before
// it starts a picture.
class StillFrames {
public:
    using Box = GEFrameSketch::Box;

    enum class Way {
        kWhole,      // drawn whole into the frame; the picture stays as it was
        kNewPicture, // drawn whole into a new picture, which is put back
        kMend,       // `box` drawn again into the picture, which is put back
    };
    struct Plan {
        Way way = Way::kWhole;
        // kMend: the pixels drawn again (none: the picture is the frame).
        Box box{};
    };

    Plan plan(const GEFrameSketch& sketch);
    // The renderer has no picture (it could not keep one, or lost it).
    void forgetPicture();
    void reset();

    // The box of the pixels that differ between two frames' draws, as one
    // box, and whether it leaves most of the frame as it was.
    static bool changedBox(const std::vector<GEFrameSketch::Draw>& now,
                           const std::vector<GEFrameSketch::Draw>& before, const Box& frame, Box* changed);

private:
    std::vector<GEFrameSketch::Draw> m_last;
    Box m_lastFrame{};
    bool m_hasLast = false;
    std::vector<GEFrameSketch::Draw> m_picture;
    Box m_pictureFrame{};
    bool m_hasPicture = false;
};

}  // namespace engine
