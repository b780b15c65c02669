#pragma once

#include "engine/core/GEPoint.h"
#include "game/foundation/VRKBaseManager.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

class TWLEffect;

// Builds effects by type, draws them into its node (newer ones on top),
// steps them and deletes those that have finished. The shared effect manager
// draws into a particle batch node for the fever's particle trail; the other
// shared managers are its subclasses, which differ in their node and in the
// frames and animations they keep loaded. Each shared manager is made by the
// first call of its accessor and lives on.
class TWLEffectManager : public VRKBaseManager {
public:
    static constexpr int kFirstType = 1;
    static constexpr int kLastType = 34;
    static constexpr const char* kParticleTexture = "particleTexture.png";
    static constexpr unsigned int kParticleCapacity = 500;

    static TWLEffectManager* sharedManager();
    // Deletes the shared manager; the next accessor call makes a new one.
    static void purgeSharedManager();
    // The effect of a type, not started; null outside kFirstType..kLastType.
    static TWLEffect* createEffect(int type);

    TWLEffectManager();
    // Deletes every effect and releases the node.
    ~TWLEffectManager() override;

    // A started effect at the position for the duration in seconds
    // (TWLEffect::kEndless: until it is ended), following the target node;
    // null for a type outside kFirstType..kLastType.
    TWLEffect* addEffect(int type, const engine::GEPoint& position, float duration);
    // An effect of this manager ends without its own ending and goes at the
    // next step; others are ignored.
    virtual void removeEffect(TWLEffect* effect);
    virtual bool isLoaded();
    virtual void loadResources();
    virtual void unloadResources();
    // Every effect of the type goes now, without its own ending.
    void removeEffectsOfType(int type);
    // Finished effects go; the others take their step.
    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;
    // Every effect goes, without its own ending.
    void removeAllObjects() override;

    // Every new effect follows it; not retained.
    engine::GENode* targetNode = nullptr;
    bool loaded = false;

protected:
    // The first user of a shared manager: counted, with its resources loaded.
    void becomeShared();
    // A manager's own resources: the sheet's frames and its animation files,
    // loaded once and let go once (`loaded` tells which).
    void loadSheet(const char* sheet, const char* const* animationFiles, int animationFileCount);
    void unloadSheet(const char* sheet, const char* const* animationFiles, int animationFileCount);
    void dropEffect(TWLEffect* effect);

private:
    // While the step walks the list, removals only hide and mark the effects;
    // the walk deletes them.
    bool m_walking = false;
};

}  // namespace VRKLibrary
