/*
 * Rotates its target by speed times step time and never finishes: 90 degrees per second at dt 0.5
 * adds 45 degrees.
 */
#include "app/linux/SpinAction.h"

#include "engine/core/GENode.h"

SpinAction* SpinAction::create(float degreesPerSecond) {
    auto* action = new SpinAction(degreesPerSecond);
    action->autorelease();
    return action;
}

void SpinAction::step(float dt) {
    if (m_target != nullptr) {
        m_target->setRotation(m_target->getRotation() + m_degreesPerSecond * dt);
    }
}
