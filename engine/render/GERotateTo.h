#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Turns the target to an angle, the short way round.
class GERotateTo : public GEActionInterval {
public:
    GERotateTo();

    static GERotateTo* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;

protected:
    float m_dstAngle;
    float m_startAngle;
    float m_diffAngle;
};

}  // namespace engine
