#pragma once

#include "game/runner/TWLEffect.h"

namespace engine {
class GELayerColor;
}

namespace VRKLibrary {

class EffectFeverEndDelegate;

// The dark at the end of fever: a black shade over the screen that deepens
// while the runner sinks off the bottom and lightens as it drops back in from
// the top. It reports its steps to its delegate: 0 when it starts, 1 at the
// first frame, 2 once the runner is at or above the window's top, 3 once it
// is down again, and then it is finished.
class EffectFeverEnd : public TWLEffect {
public:
    // The shade is this much larger than the window, whatever its parents do.
    static constexpr float kShadeScale = 2.0f;
    static constexpr float kBackDownY = 10.0f;

    ~EffectFeverEnd() override;

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
    void frameUpdate(float dt) override;

    // Not owned.
    EffectFeverEndDelegate* delegate = nullptr;
    // Retained.
    engine::GELayerColor* shade = nullptr;
    bool firstFrame = true;
    float startTop = -1.0f;
    int step = -1;
    int nextStep = -1;
};

}  // namespace VRKLibrary
