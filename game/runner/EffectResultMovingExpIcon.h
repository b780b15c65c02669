#pragma once

#include "game/runner/EffectResultMovingIconBase.h"

namespace VRKLibrary {

// A star flying to the result page's experience.
class EffectResultMovingExpIcon : public EffectResultMovingIconBase {
public:
    static constexpr const char* kImageName = "result_star_l.png";

    // Where every later icon of this kind flies: its counter on the result page.
    static void setTargetPosition(const engine::GEPoint& position);

    EffectResultMovingExpIcon();
};

}  // namespace VRKLibrary
