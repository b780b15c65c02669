#pragma once

#include "engine/core/GEAction.h"

namespace engine {

// An action with a duration in seconds and, where the class has one, a reverse.
class GEFiniteTimeAction : public GEAction {
public:
    GEFiniteTimeAction();
    ~GEFiniteTimeAction() override;

    GEObject* copyWithZone(GEZone* zone) override;

    // A new autoreleased action that undoes this one, or null.
    virtual GEFiniteTimeAction* reverse();

    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration;
};

}  // namespace engine
