#pragma once

#include "engine/core/GEAction.h"

// Turns its node at a steady speed, for ever: the demo's proof that actions step.
class SpinAction : public engine::GEAction {
public:
    static SpinAction* create(float degreesPerSecond);

    void step(float dt) override;
    bool isDone() override { return false; }

private:
    explicit SpinAction(float degreesPerSecond) : m_degreesPerSecond(degreesPerSecond) {}

    float m_degreesPerSecond;
};
