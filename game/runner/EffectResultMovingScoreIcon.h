#pragma once

#include "game/runner/EffectResultMovingIconBase.h"

namespace VRKLibrary {

// A jelly flying to the result page's score.
class EffectResultMovingScoreIcon : public EffectResultMovingIconBase {
public:
    static constexpr const char* kImageName = "result_jelly_l.png";

    // Where every later icon of this kind flies: its counter on the result page.
    static void setTargetPosition(const engine::GEPoint& position);

    EffectResultMovingScoreIcon();
};

}  // namespace VRKLibrary
