#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Turns the target by an angle from wherever it stands.
class GERotateBy : public GEActionInterval {
public:
    GERotateBy();

    static GERotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

protected:
    float m_angle;
    float m_startAngle;
};

}  // namespace engine
