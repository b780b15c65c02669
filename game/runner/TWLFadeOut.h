#pragma once

#include "game/runner/TWLAdditiveEffect.h"

namespace VRKLibrary {

class TWLEffect;

// Fades an effect's picture from opaque to clear over a time. It never ends
// the effect: the effect's own lifetime does.
class TWLFadeOut : public TWLAdditiveEffect {
public:
    // The owner is not owned; it owns the fade.
    TWLFadeOut(TWLEffect* owner, float duration);

    void update(float dt) override;

    TWLEffect* owner;
    float duration;
    float elapsed = 0.0f;
};

}  // namespace VRKLibrary
