#pragma once

#include <memory>
#include <string>

#include "engine/core/GERect.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/runner/TWLActiveObject.h"
#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

class IGameEvent;
class PlatformRailMover;
class RunnerPlayDataSource;
class TWLCharacterAniNameContainer;
class TWLCharacterBuffManager;
class TWLEffect;
struct TWLEquipmentData;
class TWLPlatformManager;
class TWLRunnerPet;

// The runner of a run: its physics (gravity, landing, walking off a floor
// edge, running into a floor's side from a hole, falling off the screen,
// forward motion, the rail), its states, what an obstacle hit does, its
// buffs and what collected jellies give. The run screen creates it, steps
// it every fixed step (states, animation, buffs) and every frame (physics).
class TWLCharacter : public TWLActiveObject,
                     public TWLGetJellyProtocol,
                     public TWLCharacterBuffProtocol,
                     public TWLCourseRunner {
public:
    static constexpr int kObjectId = 0;
    static constexpr const char* kDefaultCharacter = "ch01";
    // States of the fever, told apart by id.
    static constexpr int kStateFeverStart = 12;
    static constexpr int kStateFeverCrash = 17;
    // Effects the runner asks for.
    static constexpr int kEffectShieldCrash = 16;
    static constexpr int kEffectBoostFire = 17;
    static constexpr int kEffectDoubleJump = 21;
    static constexpr int kEffectFeverTrail = 30;
    // The run's abilities the runner reads.
    static constexpr int kAbilityShieldMax = 1002;
    static constexpr int kAbilityStartShields = 1003;
    static constexpr int kAbilityItemTime = 1013;
    static constexpr int kAbilityTripleJump = 1021;
    static constexpr int kAbilityEnergyMax = 1022;
    static constexpr int kAbilityStartEnergy = 1023;
    static constexpr int kAbilityEnergyItem = 1026;
    static constexpr int kAbilityMagnetRadius = 1028;
    static constexpr int kAbilityReviveEnergy = 1032;
    static constexpr int kAbilityReviveAfterDeathEnergy = 1033;
    static constexpr int kAbilityRescueEnergy = 1034;
    static constexpr int kAbilityBoostSpeed = 1035;
    static constexpr int kAbilityShrugOff = 1036;
    static constexpr int kAbilitySpeed = 1039;
    static constexpr int kAbilityFeverSpeed = 1040;
    // Immortality after the boost or the giant size ends, in seconds.
    static constexpr float kAfterItemImmortalTime = 2.0f;

    explicit TWLCharacter(int objectId = kObjectId);
    // Lets go of the held effect (it ends and no longer follows the runner).
    ~TWLCharacter() override;

    // Sets the runner up for a run with the character of the seq.
    void init(int characterSeq) override;
    // States and animation, then the buffs.
    void fixedUpdate(float dt) override;
    // The physics of one frame.
    void frameUpdate(float dt) override;
    void onObjectRemoved(VRKBaseObject* object) override;

    std::string getCurrentAnimationName() override;
    std::string getQueuedOnceAnimationName() override;
    std::string getQueuedLoopAnimationName() override;

    // After a revive: the relief character drops in from the top of the screen.
    virtual void reloadCharacter();
    virtual void incrementLimitedCount();
    virtual void decrementLimitedCount();

    // What collected jellies give.
    void addJellyScore(int points) override;
    void onJellyCollected(int value) override;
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

    // How buffs act on the runner.
    void startMagnet() override;
    void endMagnet() override;
    void startShield() override;
    void onShieldAdded() override;
    void onShieldRemoved() override;
    void endShield() override;
    void startImmortal() override;
    void endImmortal() override;
    void startInvincibleBoost() override;
    void endInvincibleBoost() override;
    void startGigantic() override;
    void endGigantic() override;
    void startBearBean() override;
    void endBearBean() override;

    // Eases the size towards 2 while giant and back to 1 afterwards.
    virtual void updateGiantScale(float dt);

    // What a struck obstacle shows (TWLCourseRunner::kReaction...). A forced
    // hit (the side of a floor) is not stopped by the giant size nor by shields.
    int hitObstacle(TWLPlatform* obstacle, bool forced) override;
    // Immortality for the time, or for the crash time when it is not above 0.
    void startImmortality(float duration);
    // Ends every buff.
    void clearBuffs();
    bool hasFallenOffScreen();
    // A floor under either foot (under the middle only when exact). Without a
    // platform manager there is floor everywhere.
    bool isOverFloor(bool exact);
    bool canFallThroughGaps();
    bool isPetSkillAllowed() const { return true; }
    // The current state, or the first one waiting, is the crash or the revive.
    bool isCrashing();
    // The run screen's buttons outside fever, applied once per fixed step:
    // true when the jump changed the state (the buttons are then let go).
    bool applyInput(bool jumpHeld, bool slideHeld);
    // The same in fever: either button held rises, neither sinks; true when
    // the state changed. The buttons stay as they are.
    bool applyFeverInput(bool jumpHeld, bool slideHeld);
    // The collision box (offset from the position, and size) before scaling.
    void setBaseCollisionBox(const engine::GERect& box);
    void playJumpSound();
    void playSlideSound();
    // The animation names of the character in play.
    static TWLCharacterAniNameContainer* currentNames();
    // The integer part (towards zero), kept within the int range.
    static int wholePart(double value);
    // The runner whose state machine a state is told of; null for any other owner.
    static TWLCharacter* fromOwner(VRKStateMain* owner) { return dynamic_cast<TWLCharacter*>(owner); }

    // The runner as the course sees it.
    VRKCollisionObject* getRunnerObject() override { return this; }
    TWLGetJellyProtocol* getJellyCollector() override { return this; }
    float getForwardSpeed() override { return runSpeed; }
    VRKStateMain* getStateMachine() override { return this; }
    void requestState(int stateId) override;
    bool isImmortal() override { return immortal; }
    bool isInvincibleBoost() override { return boosting; }
    bool isGigantic() override { return giant; }
    bool hasMagnet() override { return hasAbility1028; }
    bool isBearBeanActive() override { return bearBeanActive; }
    PlatformRailMover* getRiddenMover() override { return railMover; }
    void setRiddenMover(PlatformRailMover* mover) override { railMover = mover; }

    int limitedCountMax = 0;
    int limitedCount = 0;
    float runSpeed = 0.0f;
    float comboSpeedFactor = 1.0f;
    float abilitySpeedRate = 1.0f;
    float abilityFeverSpeedRate = 1.0f;
    float gravity = 0.0f;
    float verticalSpeed = 0.0f;
    bool airborne = false;
    bool hasAbility1028 = false;
    bool immortal = false;
    bool boosting = false;
    float trailDistance = 0.0f;
    int boostSoundId = -1;
    bool giant = false;
    float giantScale = 1.0f;
    int assetScale = 1;
    bool bearBeanActive = false;
    // Not owned.
    PlatformRailMover* railMover = nullptr;
    TWLRunnerPet* pet = nullptr;
    std::unique_ptr<TWLCharacterBuffManager> buffManager;
    IGameEvent* gameEvent = nullptr;
    TWLPlatformManager* platformManager = nullptr;
    int timeSinceJelly = 0;
    int lastJellyValue = 0;
    // The shield break that follows the runner; not owned.
    TWLEffect* heldEffect = nullptr;

private:
    static RunnerPlayDataSource* playData();
    static int ability(int abilityId);
    void readSpeedAbilities();
    void addStartShields();
    // A timed buff's time: the jelly's item value in ms, or the default,
    // lengthened by the item-time ability.
    static float itemDuration(int jellyId, float defaultSeconds);
    // The boost's speed factor.
    static float boostFactor();
    // Each costly hit halves the speed gained from combos.
    void slowDownCombo();
    void placeSprite();
    void switchToSizedAnimation();
    void letGoOfHeldEffect();
    // The sounds of a character, by its resource name.
    static std::string soundName(const char* prefix, const std::string& character);
    static std::string characterNameOf(const TWLEquipmentData* record);
};

}  // namespace VRKLibrary
