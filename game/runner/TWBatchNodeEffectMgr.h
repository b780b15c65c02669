#pragma once

#include "game/runner/TWLEffectManager.h"

namespace VRKLibrary {

// The run's effects drawn from the effect sheet in one sprite batch: jelly
// stars and banners, the shield break, the boost's flame, the pet's aura,
// jelly transformations and the double-jump puff.
class TWBatchNodeEffectMgr : public TWLEffectManager {
public:
    static constexpr const char* kTexture = "effect.png";
    static constexpr const char* kSheet = "effect";
    static constexpr unsigned int kCapacity = 29;
    static constexpr int kAnimationFileCount = 5;
    static const char* const kAnimationFiles[kAnimationFileCount];

    static TWBatchNodeEffectMgr* sharedManager();
    static void purgeSharedManager();

    // Loads the sheet and its animations, then draws into a batch of the texture.
    explicit TWBatchNodeEffectMgr(const char* textureFile);
    ~TWBatchNodeEffectMgr() override;

    void loadResources() override;
    // Also lets go of the batch node.
    void unloadResources() override;
};

}  // namespace VRKLibrary
