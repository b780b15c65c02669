#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Fades the target from its opacity to another. Nodes without colour are left alone.
class GEFadeTo : public GEActionInterval {
public:
    GEFadeTo();

    static GEFadeTo* create(float duration, unsigned char opacity);
    bool initWithDuration(float duration, unsigned char opacity);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;

protected:
    unsigned char m_toOpacity;
    unsigned char m_fromOpacity;
};

}  // namespace engine
