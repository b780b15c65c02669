#pragma once

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/runner/TWLEffect.h"

namespace engine::extension {
class GEBAnimationManager;
}

namespace VRKLibrary {

class EffectFeverEnterDelegate;

// The fever banner over the runner: it plays the scene file's opening
// timeline, then its closing one, and reports each step to its delegate at
// the next frame: 1 when it starts, 2 when the opening ends, 3 when the
// closing ends, and then it is finished.
class EffectFeverEnter : public TWLEffect, public engine::extension::GEBAnimationManagerDelegate {
public:
    static constexpr const char* kSceneFile = "fever.gebi";
    static constexpr const char* kStartTimeline = "Fever_start";
    static constexpr const char* kEndTimeline = "Fever_end";
    // Above the runner by this share of its height.
    static constexpr float kRaise = 0.25f;
    // How far below the view's top edge the banner's centre stays: the HUD's letters and gauges are above.
    static constexpr float kHudClearance = 96.0f;

    EffectFeverEnter();
    ~EffectFeverEnter() override;

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
    void frameUpdate(float dt) override;
    void onSequenceFinished(const char* name) override;

    // Not owned.
    EffectFeverEnterDelegate* delegate = nullptr;
    // Retained.
    engine::extension::GEBAnimationManager* animationManager = nullptr;
    int step = 0;
    int nextStep = 0;
};

}  // namespace VRKLibrary
