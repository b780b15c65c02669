#pragma once

#include "game/runner/TWLEffectManager.h"

namespace VRKLibrary {

// The run's effects that are not drawn from one sheet: the fever banner, the
// fever end's shade and the fading picture of a character that went down.
class TWLNormalEffectManager : public TWLEffectManager {
public:
    static TWLNormalEffectManager* sharedManager();
    static void purgeSharedManager();
};

}  // namespace VRKLibrary
