#pragma once

#include <string>

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// An icon of the result page flying in a straight line to one of its
// counters, which it reaches as its lifetime runs out; its arrival sounds.
// Each kind takes its counter's place when it is made.
class EffectResultMovingIconBase : public TWLEffect {
public:
    EffectResultMovingIconBase(const engine::GEPoint& target, std::string imageName);

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
    // Placed from the time before the step.
    void fixedUpdate(float dt) override;
    void onFinish() override;
    virtual const std::string& getImageName() const { return imageName; }

    engine::GEPoint startPoint;
    engine::GEPoint targetPoint;
    std::string imageName;
};

}  // namespace VRKLibrary
