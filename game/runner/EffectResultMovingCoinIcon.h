#pragma once

#include "game/runner/EffectResultMovingIconBase.h"

namespace VRKLibrary {

// A coin flying to the result page's coins.
class EffectResultMovingCoinIcon : public EffectResultMovingIconBase {
public:
    static constexpr const char* kImageName = "result_coin_l.png";

    // Where every later icon of this kind flies: its counter on the result page.
    static void setTargetPosition(const engine::GEPoint& position);

    EffectResultMovingCoinIcon();
};

}  // namespace VRKLibrary
