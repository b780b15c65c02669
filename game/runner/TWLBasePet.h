#pragma once

#include <string>

#include "game/course/TWLCoursePet.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/runner/TWLActiveObject.h"
#include "game/runner/TWLRunnerPet.h"

namespace VRKLibrary {

class TWLCharacter;
class TWLEffect;
class TWLJellyObject;
class TWLPetMovement;

// The pet that flies with the runner: it collects the jellies it touches for
// its runner, shows the magnet's aura (which pulls jellies towards it) while
// the runner's magnet lasts, now and then uses its skill on a jelly the jelly
// manager picks, and takes its own places in fever. Its state picks what it
// shows and its movement where it flies; both change together.
class TWLBasePet : public TWLActiveObject,
                   public TWLGetJellyProtocol,
                   public TWLRunnerPet,
                   public TWLCoursePet {
public:
    static constexpr int kObjectId = 6;
    static constexpr float kStartX = -61.0f;
    static constexpr float kStartY = 60.0f;
    // The aura's effect, and the skills' abilities.
    static constexpr int kEffectMagnetAura = 18;
    static constexpr int kSkillCollectMissed = 1014;

    explicit TWLBasePet(int objectId = kObjectId);
    // An aura still up is ended and let go, so it never reports to a pet that is gone.
    ~TWLBasePet() override;

    std::string getCurrentAnimationName() override;
    std::string getQueuedOnceAnimationName() override;
    std::string getQueuedLoopAnimationName() override;
    // Forgets the aura or the target jelly when either goes.
    void onObjectRemoved(VRKBaseObject* object) override;

    // Reports of the jellies it collects go to its runner; coins go straight to the run.
    void addJellyScore(int points) override;
    void onJellyCollected(int jellyId) override;
    void addJellyCoins(int jellyId, int coins) override;
    void collectBonusLetter(int jellyId, int letterIndex) override;
    void onShieldJelly(int jellyId) override;
    void onFeverJelly(int jellyId) override;
    void onInvincibleJelly(int jellyId) override;
    void onGiganticJelly(int jellyId) override;
    void onMagnetJelly(int jellyId) override;
    void onCoinJelly(int jellyId) override;
    void onBearBeanJelly(int jellyId) override;
    void onEnergyJelly(int jellyId) override;
    VRKCollisionObject* getCollectorObject() override { return this; }

    // Rested, no aura, and following.
    virtual bool canStartSkill();
    // Starts the run's skill on the jelly.
    void resetMovement(TWLJellyObject* jelly) override;
    // A target still held is released first.
    virtual void setTargetJelly(TWLJellyObject* jelly);
    virtual TWLJellyObject* getTargetJelly();
    // The rest after a skill runs down outside fever.
    virtual void updateSkillCooldown(float dt);

    // The runner's magnet and fever steer it.
    void setMagnetAura(bool on) override;
    bool isMagnetAura() override { return auraShown; }
    void setMagnetMode(bool on) override { magnetOn = on; }
    void startMagnetic() override;
    void startFollowing() override;
    void startFeverReady() override;
    void startFeverFusion() override;
    void startFeverFlight() override;
    void startFeverTouchUp() override;
    void startFeverEnd() override;

    // The pet as the jelly manager reads it.
    VRKCollisionObject* getPetObject() override { return this; }
    TWLGetJellyProtocol* getJellyCollector() override { return this; }
    bool isMagnetMode() override { return magnetOn; }

    // The old movement ends and the new one begins (also when they are the same).
    void setMovement(TWLPetMovement* newMovement);
    // Places the picture at the position.
    void placeNode();

    // Not owned.
    TWLCharacter* owner = nullptr;
    TWLPetMovement* movement = nullptr;
    bool magnetOn = false;
    bool auraShown = false;
    // Made by the batch-node effect manager; not owned.
    TWLEffect* aura = nullptr;
    int auraSoundId = -1;
    // Not owned.
    TWLJellyObject* targetJelly = nullptr;
    float skillCooldown = 0.0f;

private:
    // Ends the aura and lets go of it.
    void dropAura();
};

}  // namespace VRKLibrary
