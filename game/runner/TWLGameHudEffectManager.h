#pragma once

#include "game/runner/TWLEffectManager.h"

namespace VRKLibrary {

// The HUD's effects: the bonus letters' flashes, the flying shield icon and
// the resume countdown, from the effect sheet.
class TWLGameHudEffectManager : public TWLEffectManager {
public:
    static constexpr const char* kSheet = "effect";
    static constexpr int kAnimationFileCount = 4;
    static const char* const kAnimationFiles[kAnimationFileCount];

    static TWLGameHudEffectManager* sharedManager();
    static void purgeSharedManager();

    ~TWLGameHudEffectManager() override;

    void loadResources() override;
    void unloadResources() override;
};

}  // namespace VRKLibrary
