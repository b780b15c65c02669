#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine::extension {

// Rotation tween of timelines: turns by the plain difference of the angles,
// so 350 to 10 degrees goes back through 340 degrees.
class GEBRotateTo : public GEActionInterval {
public:
    GEBRotateTo();

    static GEBRotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;

private:
    float m_startAngle;
    float m_dstAngle;
    float m_diffAngle;
};

}  // namespace engine::extension
