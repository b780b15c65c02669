#pragma once

#include "engine/core/GETypes.h"
#include "engine/render/GEActionInterval.h"

namespace engine {

// Tints the target from its colour to another. Nodes without colour are left alone.
class GETintTo : public GEActionInterval {
public:
    GETintTo();

    static GETintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);
    bool initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;

protected:
    Color3B m_to;
    Color3B m_from;
};

}  // namespace engine
