#pragma once

#include <string>

#include "engine/render/GEActionInterval.h"

namespace engine {

// Feeds a value running from one number to another, with a key, to a target
// that is a GEActionTweenDelegate.
class GEActionTween : public GEActionInterval {
public:
    GEActionTween();
    ~GEActionTween() override;

    static GEActionTween* create(float duration, const char* key, float from, float to);
    bool initWithDuration(float duration, const char* key, float from, float to);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

protected:
    std::string m_key;
    float m_from;
    float m_to;
    float m_delta;
};

}  // namespace engine
