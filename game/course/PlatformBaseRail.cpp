/*
 * Places every rail piece at the tuning's rail height, anchored at its top centre so that it hangs
 * down from that line.
 */
#include "game/course/PlatformBaseRail.h"

#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformBaseRail::PlatformBaseRail(int railKind, engine::GESpriteFrame* frame, float x)
    : TWLPlatform(railKind, frame, x) {
    setPosition(x, TWLPlatformTuning::getInstance()->railY());
    setAnchorPoint(0.5f, 1.0f);
}

PlatformBaseRail::~PlatformBaseRail() = default;

}  // namespace VRKLibrary
