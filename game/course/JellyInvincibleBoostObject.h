#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The invincible boost item; it adds no score.
class JellyInvincibleBoostObject : public JellyItemObject {
public:
    JellyInvincibleBoostObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item03_invincible0", 8, 11, false, &TWLGetJellyProtocol::onInvincibleJelly, false};
};

}  // namespace VRKLibrary
