/*
 * Runs the player's runner through a course: each frame applies gravity, lands it on floors or
 * lets it drop through gaps, moves it forward, drops boost trail puffs and eases its giant size,
 * while input and obstacle hits switch its shared state objects. Timed items live in the buff
 * manager, whose start and end callbacks here flip the boosting, giant, immortal and bear-bean
 * flags and drive the pet's magnet. Jelly pickups either add such buffs or write score, coins,
 * energy and letters to the run's play data. Animation names come from the revive-count container,
 * so init fills container 0 and reloadCharacter fills container 1 for the relief character. init
 * must run before frames, since it ties the buff manager to this runner and enables its fixed
 * updates.
 */
#include "game/runner/TWLCharacter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/TWLCourseHooks.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLEquipmentData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLJellyStatData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLPlatform.h"
#include "game/course/TWLPlatformManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKProbabilityHelper.h"
#include "game/runner/CharacterBuffGiganticGinger.h"
#include "game/runner/CharacterBuffImmotal.h"
#include "game/runner/CharacterBuffInvincibleBoost.h"
#include "game/runner/CharacterBuffMagnet.h"
#include "game/runner/CharacterBuffMakeBearBean.h"
#include "game/runner/CharacterBuffShield.h"
#include "game/runner/CharacterStateCrash.h"
#include "game/runner/CharacterStateDoubleJump.h"
#include "game/runner/CharacterStateFeverCrash.h"
#include "game/runner/CharacterStateFeverJump.h"
#include "game/runner/CharacterStateHookRun.h"
#include "game/runner/CharacterStateHookTry.h"
#include "game/runner/CharacterStateHooknFall.h"
#include "game/runner/CharacterStateJump.h"
#include "game/runner/CharacterStateRevive.h"
#include "game/runner/CharacterStateRun.h"
#include "game/runner/CharacterStateSlide.h"
#include "game/runner/CharacterStateTripleJump.h"
#include "game/runner/IGameEvent.h"
#include "game/runner/RunnerPlayDataSource.h"
#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLCharAniNameContainerManager.h"
#include "game/runner/TWLCharacterBuffManager.h"
#include "game/runner/TWLCharacterStateFeverNormal.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLRunnerPet.h"
#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

namespace {

// Half the runner's width at the floor test; a slide is half as wide again.
constexpr float kFootHalfWidth = 15.0f;
constexpr float kSlideFootFactor = 1.5f;
// Below the camera's lower edge by this much the runner is off the screen.
constexpr float kOffScreenMargin = 100.0f;
// The giant size eases by this much per second.
constexpr float kGiantEaseRate = 2.0f;
// Sums of 1/60 s steps drift; a size this close to its target has reached it.
constexpr float kGiantRoundingSlack = 1.0e-4f;
// The giant target size as a whole-runner multiplier; updateGiantScale eases from 1 towards it and
// back.
constexpr float kGiantScale = 2.0f;
// Handed to the current name container's setSizeMode when giant size starts and ends.
constexpr int kGiantSizeMode = 2;
constexpr int kNormalSizeMode = 1;

// A boost puff is dropped each time the runner has moved this far, placed this far behind it and
// this high (the slide height instead while sliding, doubled when giant), and lives this many
// seconds.
constexpr float kTrailSpacing = 20.0f;
constexpr float kTrailBehind = 30.0f;
constexpr float kTrailHeight = 30.0f;
constexpr float kSlideTrailHeight = 15.0f;
constexpr float kTrailTime = 0.5f;
// The shield-break effect lives this long and follows the runner at this offset; the double-jump
// puff lives the time before.
constexpr float kShieldCrashTime = 0.5f;
constexpr float kDoubleJumpEffectTime = 0.3f;
constexpr float kShieldCrashOffsetX = 20.0f;
constexpr float kShieldCrashOffsetY = 40.0f;

// Sprite opacity while the immortal buff lasts; full opacity comes back when it ends or a boost
// starts.
constexpr unsigned char kImmortalOpacity = 100;
constexpr unsigned char kFullOpacity = 255;

// Item times when the jelly has no stat record, in seconds.
constexpr float kDefaultBoostTime = 3.0f;
constexpr float kDefaultGiantTime = 5.0f;
constexpr float kDefaultMagnetTime = 3.0f;
constexpr float kDefaultBearBeanTime = 4.0f;
// Length of the invincible boost the relief character starts with after a revive.
constexpr float kReliefBoostTime = 1.0f;
// The share of the energy maximum a revive gives without an ability.
constexpr double kReviveEnergyShare = 0.25;

// Reactions hitObstacle returns to the course: none when the hit was absorbed, knocked for an
// ordinary crash, flung for the giant and shrug-off cases.
constexpr int kReactionCodeNone = TWLCourseRunner::kReactionNone;
constexpr int kReactionCodeKnocked = TWLCourseRunner::kReactionKnocked;
constexpr int kReactionCodeFlung = TWLCourseRunner::kReactionFlung;
// Tip type passed to the course hooks when a crash empties the energy.
constexpr int kCrashTipType = 2;

constexpr const char* kSoundCrashBody = "SoundEff_CrashWithBody";
constexpr const char* kSoundCrashPower = "SoundEff_CrashWithPower";
constexpr const char* kSoundCrashShield = "SoundEff_CrashWithShield";
constexpr const char* kSoundBoost = "SoundEff_item03_Loop";
constexpr const char* kSoundGiant = "SoundEff_item04_Start";
constexpr const char* kSoundBearBean = "SoundEff_item07_Start";
constexpr const char* kSoundGiantLand = "Char_Land_Gigantic";
constexpr const char* kSoundGiantJump = "Char_Jump_Gigantic";

// Null-safe, so a missing current or queued state simply compares false.
bool isStateId(VRKState* state, int stateId) {
    return state != nullptr && state->getStateId() == stateId;
}

// Plays without looping; only startInvincibleBoost keeps the returned id, to stop that sound when
// the boost ends.
unsigned int playSound(const char* key) {
    return TWLSimpleSoundManager::getInstance()->playEffect(key, false);
}

}  // namespace

// Makes the buff manager, position and sprite only; init fills in the character and ties the buff
// manager to this runner.
TWLCharacter::TWLCharacter(int objectId) : TWLActiveObject(objectId), buffManager(std::make_unique<TWLCharacterBuffManager>()) {
    position = std::make_unique<VRKBasePosition>();
    setNode(VRKGESprite::create());
}

TWLCharacter::~TWLCharacter() {
    // Sounds are unloaded only if the sound manager still exists, using the current character's
    // name, the one init or reloadCharacter preloaded last.
    if (TWLSimpleSoundManager* sounds = TWLSimpleSoundManager::existingInstance()) {
        const std::string character = characterNameOf(playData()->getCurrentCharacterData());
        sounds->unloadEffect(kSoundGiantLand);
        sounds->unloadEffect(kSoundGiantJump);
        sounds->unloadEffect(soundName("Char_Slide_", character));
        sounds->unloadEffect(soundName("Char_Jump_", character));
    }
    letGoOfHeldEffect();
    buffManager.reset();
}

// Does nothing when no effect is held; otherwise the member is cleared first, so a second call
// does nothing.
void TWLCharacter::letGoOfHeldEffect() {
    if (heldEffect == nullptr) {
        return;
    }
    TWLEffect* effect = heldEffect;
    heldEffect = nullptr;
    // Detached first: once the runner is gone the effect must neither follow nor report to it.
    effect->setFollowedObject(nullptr, engine::GEPoint(0.0f, 0.0f));
    effect->setFinished(true, true);
}

RunnerPlayDataSource* TWLCharacter::playData() {
    return TWLRunnerServices::getInstance()->getPlayData();
}

int TWLCharacter::ability(int abilityId) {
    return playData()->getAbilityValue(abilityId, 0);
}

// Truncates towards zero and clamps to the int range, with NaN giving 0: 2.9 gives 2, -2.9 gives
// -2, 1e20 gives INT_MAX.
int TWLCharacter::wholePart(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Falls back to the default character when the record is null or has an empty resource key, so
// sound names are never built from an empty name.
std::string TWLCharacter::characterNameOf(const TWLEquipmentData* record) {
    return record != nullptr && !record->resourceKey.empty() ? record->resourceKey : std::string(kDefaultCharacter);
}

std::string TWLCharacter::soundName(const char* prefix, const std::string& character) {
    return prefix + character;
}

TWLCharacterAniNameContainer* TWLCharacter::currentNames() {
    return TWLCharAniNameContainerManager::getInstance()->getCurrentContainer();
}

// Speed abilities are per-mille rates: 1200 gives 1.2; 0 or a negative value leaves the rate at
// 1.0.
void TWLCharacter::readSpeedAbilities() {
    const int speed = ability(kAbilitySpeed);
    abilitySpeedRate = speed >= 1 ? static_cast<float>(speed) / 1000.0f : 1.0f;
    const int feverSpeed = ability(kAbilityFeverSpeed);
    abilityFeverSpeedRate = feverSpeed >= 1 ? static_cast<float>(feverSpeed) / 1000.0f : 1.0f;
}

// The shield maximum is the ability plus 2 and the starting stack the ability plus 1: with both
// abilities at 0 the runner starts with one shield out of a maximum of two.
void TWLCharacter::addStartShields() {
    playData()->setShieldMax(ability(kAbilityShieldMax) + 2);
    buffManager->addBuff(std::make_unique<CharacterBuffShield>(ability(kAbilityStartShields) + 1));
}

// Sets up the character the run starts with: its name goes into container 0, flags and physics are
// reset, the buff manager is tied to this runner and given the starting shields, and in
// energy-drain runs the energy abilities are added.
void TWLCharacter::init(int characterSeq) {
    railMover = nullptr;
    seq = characterSeq;
    std::string name = TWLEquipmentManager::getInstance()->getEquipmentName(characterSeq);
    if (name.empty()) {
        name = kDefaultCharacter;
    }
    // Container 0 always exists, as the manager makes both containers up front.
    TWLCharAniNameContainerManager::getInstance()->getContainer(0)->setCharacterName(name.c_str());

    position->point = engine::GEPoint(0.0f, 0.0f);
    // The tuning's normal box becomes the base, scaled by the position's current scale.
    setBaseCollisionBox(getCharacterTuning().normalColBox);
    getNode()->setAnchorPoint(engine::GEPoint(0.5f, 0.0f));

    boosting = false;
    hasAbility1028 = false;
    immortal = false;
    giant = false;
    bearBeanActive = false;
    readSpeedAbilities();

    // Starting airborne with no speed makes the first frames fall to the floor and land into the
    // run state.
    airborne = true;
    verticalSpeed = 0.0f;
    gravity = getCharacterTuning().gravity;
    timeSinceJelly = 0;
    lastJellyValue = 0;

    buffManager->owner = this;
    buffManager->fixedUpdateEnabled = true;
    addStartShields();

    RunnerPlayDataSource* play = playData();
    if (play->getEndRule() == RunnerPlayDataSource::kEndRuleEnergyDrain) {
        if (const int extra = ability(kAbilityEnergyMax); extra > 0) {
            play->addMaxEnergy(extra, true);
        }
        if (const int extra = ability(kAbilityStartEnergy); extra > 0) {
            play->addEnergy(extra, true);
        }
    }

    // assetScale at 1 makes updateGiantScale reapply the sprite scale on the first frame if the
    // name container's size factor differs.
    giantScale = 1.0f;
    assetScale = 1;

    TWLSimpleSoundManager* sounds = TWLSimpleSoundManager::getInstance();
    const std::string character = characterNameOf(play->getCurrentCharacterData());
    sounds->preloadEffect(kSoundGiantLand);
    sounds->preloadEffect(kSoundGiantJump);
    sounds->preloadEffect(soundName("Char_Slide_", character));
    sounds->preloadEffect(soundName("Char_Jump_", character));

    hasAbility1028 = ability(kAbilityMagnetRadius) > 0;
}

// Brings in the relief character after a revive: its name goes into container 1, buffs are cleared
// and replaced by a short invincible boost and fresh shields, energy is refilled to a share of the
// maximum, and the runner drops from the top of the window into the run state.
void TWLCharacter::reloadCharacter() {
    RunnerPlayDataSource* play = playData();
    railMover = nullptr;
    seq = play->getCurrentCharacterSeq();
    const std::string name = characterNameOf(play->getCurrentCharacterData());
    TWLCharAniNameContainerManager::getInstance()->getContainer(1)->setCharacterName(name.c_str());

    clearBuffs();
    buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(kReliefBoostTime));
    trailDistance = 0.0f;

    addStartShields();
    if (play->getEndRule() == RunnerPlayDataSource::kEndRuleEnergyDrain) {
        if (const int extra = ability(kAbilityEnergyMax); extra > 0) {
            play->addMaxEnergy(extra, true);
        }
    }

    // The share comes from the after-death revive ability, else the revive ability, else 0.25, per
    // mille and capped at 1: with a maximum of 200, ability 500 gives 100 energy, no ability gives
    // 50, and 1500 gives the full 200.
    double share = kReviveEnergyShare;
    if (const int afterDeath = ability(kAbilityReviveAfterDeathEnergy); afterDeath >= 1) {
        share = static_cast<double>(afterDeath) / 1000.0;
    } else if (const int revive = ability(kAbilityReviveEnergy); revive >= 1) {
        share = static_cast<double>(revive) / 1000.0;
    }
    play->setEnergy(wholePart(static_cast<double>(play->getMaxEnergy()) * std::min(share, 1.0)));

    TWLSimpleSoundManager* sounds = TWLSimpleSoundManager::getInstance();
    // Unloads the main character's sounds and preloads the relief character's in their place.
    const std::string main = characterNameOf(play->getMainCharacterData());
    sounds->unloadEffect(soundName("Char_Slide_", main));
    sounds->unloadEffect(soundName("Char_Jump_", main));
    sounds->preloadEffect(soundName("Char_Slide_", name));
    sounds->preloadEffect(soundName("Char_Jump_", name));

    readSpeedAbilities();
    // Placed at the window's height with no speed, so gravity brings it down onto the floor.
    position->point.y = engine::GEDirector::sharedDirector()->getWinSize().height;
    airborne = true;
    verticalSpeed = 0.0f;
    gravity = getCharacterTuning().gravity;

    changeState(CharacterStateRun::sharedInstance());
    hasAbility1028 = ability(kAbilityMagnetRadius) > 0;
}

// Buffs tick only once init has enabled them, and after the base update.
void TWLCharacter::fixedUpdate(float dt) {
    TWLActiveObject::fixedUpdate(dt);
    if (buffManager && buffManager->fixedUpdateEnabled) {
        buffManager->fixedUpdate(dt);
    }
}

// A revive counts as crashing, and a crash or revive already queued counts too, so input, pickups
// and landing can't pull the runner out of it.
bool TWLCharacter::isCrashing() {
    for (VRKState* state : {getCurrentState(), getQueuedState()}) {
        if (isStateId(state, CharacterStateCrash::kStateId) || isStateId(state, CharacterStateRevive::kStateId)) {
            return true;
        }
    }
    return false;
}

// The order matters: gravity and landing, walking off edges, the off-screen check, the forward
// move, the rail mover, the boost trail, the sprite, the held effect, then the giant size; x0 and
// y0 are the position before this frame.
void TWLCharacter::frameUpdate(float dt) {
    RunnerPlayDataSource* play = playData();
    const bool fever = play->isFeverMode();
    engine::GEPoint& point = position->point;
    const float x0 = point.x;
    const float y0 = point.y;

    // Gravity.
    if (airborne) {
        // Exact step under constant gravity, with the height using the speed from the start of the
        // step: with v = 0, g = 1200 and dt = 1/60 the runner sinks 1/6 and leaves the step at
        // speed -20.
        const float v = verticalSpeed;
        const float g = gravity;
        verticalSpeed = v - g * dt;
        point.y = y0 + v * dt - g * dt * dt / 2.0f;
        // Only a crossing of y = 0 from above can land; over a gap the runner keeps falling below
        // 0 unless fever or the no-fall rule holds it at the floor.
        if (y0 >= 0.0f && point.y < 0.0f) {
            if (fever || isOverFloor(false) || !canFallThroughGaps()) {
                point.y = 0.0f;
                airborne = false;
                // Fever keeps its own states on landing, and a crash is not ended by touching
                // ground.
                if (!isCrashing() && !fever) {
                    changeState(CharacterStateRun::sharedInstance());
                    if (giant) {
                        playSound(kSoundGiantLand);
                    }
                }
            }
        } else if (y0 < 0.0f && point.y < 0.0f) {
            // Fallen into a hole and run into the side of the next floor.
            if (!isCrashing() && isOverFloor(true) && verticalSpeed <= 0.0f) {
                // Passed as forced, so neither giant size nor a shield absorbs this hit; it
                // happens only while the runner is not rising.
                hitObstacle(nullptr, true);
            }
        }
    }

    // Walking off a floor's edge.
    if (!airborne && y0 == 0.0f && !fever && !isOverFloor(false) && canFallThroughGaps()) {
        // The fall starts as one gravity step from rest; the y0 == 0 test is exact because landing
        // sets y to 0.
        verticalSpeed = -gravity * dt;
        point.y = y0 - gravity * dt * dt / 2.0f;
        airborne = true;
    }

    // Dropping off the screen ends the run outright: energy goes to 0 and queued states are
    // dropped so nothing replaces the crash state.
    if (hasFallenOffScreen() && !isCrashing()) {
        play->setEnergy(0);
        clearQueuedStates();
        changeState(CharacterStateCrash::sharedInstance());
    }

    if (!isCrashing()) {
        float advance = runSpeed * dt;
        // In the fever-start state the runner covers half the distance.
        if (isStateId(getCurrentState(), kStateFeverStart)) {
            advance /= 2.0f;
        }
        point.x = x0 + advance;
    }

    // The rail mover follows after the forward move, so it sees this frame's position.
    if (railMover != nullptr) {
        railMover->followRunner(this);
    }

    if (boosting) {
        // Counts distance moved, not time: at 600 per second and 1/60 s steps the runner moves 10
        // a frame, so a puff drops every second frame; the count restarts at 0, dropping any
        // overshoot.
        trailDistance += point.x - x0;
        if (trailDistance >= kTrailSpacing) {
            const bool sliding = isStateId(getCurrentState(), CharacterStateSlide::kStateId);
            const float height = sliding ? kSlideTrailHeight : kTrailHeight;
            const engine::GEPoint puff(point.x - kTrailBehind, point.y + (giant ? 2.0f * height : height));
            TWLEffect* effect = TWBatchNodeEffectMgr::sharedManager()->addEffect(kEffectBoostFire, puff, kTrailTime);
            if (effect != nullptr && effect->getNode() != nullptr) {
                const float scale = sliding ? 0.5f : 1.0f;
                // Puffs are squashed to half height on a slide and doubled when giant.
                effect->getNode()->setScaleY(giant ? 2.0f * scale : scale);
            }
            trailDistance = 0.0f;
        }
    }

    placeSprite();

    if (heldEffect != nullptr) {
        heldEffect->followTarget(dt);
    }

    updateGiantScale(dt);
}

// The sprite follows the logical position, lowered while crashing or sliding by twice its y scale
// cut to a whole number: scale 1 lowers it 2, scale 1.5 lowers 3, scale 0.4 not at all.
void TWLCharacter::placeSprite() {
    engine::GENode* sprite = getNode();
    if (sprite == nullptr) {
        return;
    }
    engine::GEPoint shown = position->point;
    VRKState* state = getCurrentState();
    if (isStateId(state, CharacterStateCrash::kStateId) || isStateId(state, CharacterStateSlide::kStateId)) {
        shown.y -= static_cast<float>(static_cast<int>(2.0f * sprite->getScaleY()));
    }
    sprite->setPosition(shown);
}

// Without a platform manager every place counts as floor. The exact test checks the single x;
// otherwise the feet span 15 times giantScale each side, half again on a slide: a giant runner at
// size 2 sliding tests 45 each side.
bool TWLCharacter::isOverFloor(bool exact) {
    if (platformManager == nullptr) {
        return true;
    }
    float halfWidth = 0.0f;
    if (!exact) {
        halfWidth = kFootHalfWidth * giantScale;
        if (isStateId(getCurrentState(), CharacterStateSlide::kStateId)) {
            halfWidth *= kSlideFootFactor;
        }
    }
    const float x = position->point.x;
    return platformManager->isOverFloor(x - halfWidth, x + halfWidth);
}

// Fever and debug immortality never fall through gaps; otherwise boosting and the immortal buff
// keep the runner over them.
bool TWLCharacter::canFallThroughGaps() {
    if (playData()->isFeverMode() || VRKDebugConfig::getInstance()->immortal) {
        return false;
    }
    return !boosting && !immortal;
}

// Never while fever or input locking hold. With a camera offset of -50 and a sprite 80 high the
// runner is gone once its y is at or below -230.
bool TWLCharacter::hasFallenOffScreen() {
    RunnerPlayDataSource* play = playData();
    if (play->isFeverMode() || play->isInputLocked()) {
        return false;
    }
    // Asked every frame: the entry's name is made once.
    static const std::string kCameraEntry = "Camera_Offset_From_Character";
    const float cameraOffset = TWLInnerSystemConfig::getInstance()->getTaggedValue(kCameraEntry, "OffsetY");
    const float height = getNode() != nullptr ? getNode()->getContentSize().height : 0.0f;
    return position->point.y <= cameraOffset - height - kOffScreenMargin;
}

// Eases in sprite-scale units, giantScale divided by the container's size factor, at 2 per second:
// with factor 1 and 1/60 s steps going giant takes 30 frames from 1 to 2; with factor 2 the sprite
// goes from 0.5 to 1 while the whole runner goes from 1 to 2.
void TWLCharacter::updateGiantScale(float dt) {
    const float target = giant ? kGiantScale : 1.0f;
    TWLCharacterAniNameContainer* names = currentNames();
    const int sizeFactor = names != nullptr ? names->getSizeFactor() : 1;
    const auto factor = static_cast<float>(sizeFactor);
    bool apply = false;
    // A changed size factor forces the sprite and box to be rescaled even when the size is already
    // at its target.
    if (sizeFactor != assetScale) {
        assetScale = sizeFactor;
        apply = true;
    }
    float scale = giantScale / factor;
    const float wanted = target / factor;
    if (scale < wanted) {
        scale = std::min(wanted, scale + kGiantEaseRate * dt);
        apply = true;
    } else if (scale > wanted) {
        scale = std::max(wanted, scale - kGiantEaseRate * dt);
        apply = true;
    }
    // Snaps a near miss onto the target so the next frame sees them equal and stops rescaling.
    if (std::fabs(scale - wanted) < kGiantRoundingSlack) {
        scale = wanted;
    }
    if (apply) {
        if (engine::GENode* sprite = getNode()) {
            sprite->setScaleX(scale);
            sprite->setScaleY(scale);
        }
        // The position's scale uses the whole-runner size, sprite scale times the factor;
        // reapplying the base box makes the collision box follow it.
        position->scaleX = scale * factor;
        position->scaleY = scale * factor;
        setBaseCollisionBox(position->bounds);
    }
    giantScale = scale * factor;
}

// Keeps the unscaled box and derives the collision box by scaling origin and size: base (-10, 0,
// 20, 40) at scale 2 gives (-20, 0, 40, 80).
void TWLCharacter::setBaseCollisionBox(const engine::GERect& box) {
    position->bounds = box;
    position->collisionBox = engine::GERect(box.origin.x * position->scaleX, box.origin.y * position->scaleY,
                                            box.size.width * position->scaleX, box.size.height * position->scaleY);
}

// Forgets the held effect when its object is removed, without finishing it.
void TWLCharacter::onObjectRemoved(VRKBaseObject* object) {
    if (heldEffect != nullptr && object != nullptr && heldEffect->getEffectObject() == object) {
        heldEffect = nullptr;
    }
}

// The names come from the container of the current revive count; the name is empty when there is
// none.
std::string TWLCharacter::getCurrentAnimationName() {
    TWLCharacterAniNameContainer* names = currentNames();
    return names != nullptr ? names->getName(currentAnimationCode) : std::string();
}

std::string TWLCharacter::getQueuedOnceAnimationName() {
    TWLCharacterAniNameContainer* names = currentNames();
    return names != nullptr ? names->getName(queuedOnceAnimationCode) : std::string();
}

std::string TWLCharacter::getQueuedLoopAnimationName() {
    TWLCharacterAniNameContainer* names = currentNames();
    return names != nullptr ? names->getName(queuedLoopAnimationCode) : std::string();
}

// The count stays between 0 and limitedCountMax.
void TWLCharacter::incrementLimitedCount() {
    limitedCount = std::min(limitedCount + 1, limitedCountMax);
}

void TWLCharacter::decrementLimitedCount() {
    limitedCount = std::max(limitedCount - 1, 0);
}

// The course may only move the runner into the hook run or the hook fall; any other id is logged
// and ignored.
void TWLCharacter::requestState(int stateId) {
    switch (stateId) {
        case CharacterStateHookRun::kStateId:
            changeState(CharacterStateHookRun::sharedInstance());
            break;
        case CharacterStateHooknFall::kStateId:
            changeState(CharacterStateHooknFall::sharedInstance());
            break;
        default:
            engine::GELog("TWLCharacter: the course asked for state %d, which it may not ask for", stateId);
            break;
    }
}

void TWLCharacter::playJumpSound() {
    playSound(soundName("Char_Jump_", characterNameOf(playData()->getCurrentCharacterData())).c_str());
}

void TWLCharacter::playSlideSound() {
    playSound(soundName("Char_Slide_", characterNameOf(playData()->getCurrentCharacterData())).c_str());
}

// Input.

bool TWLCharacter::applyInput(bool jumpHeld, bool slideHeld) {
    // Returns true only when a held jump changed the state. Without jump, slide held on a run
    // starts a slide and slide released ends it, but only when nothing is queued; a crashing
    // runner ignores input.
    if (isCrashing()) {
        return false;
    }
    VRKState* state = getCurrentState();
    const bool waiting = getQueuedState() != nullptr;
    if (!jumpHeld) {
        if (!slideHeld && !waiting && isStateId(state, CharacterStateSlide::kStateId)) {
            changeState(CharacterStateRun::sharedInstance());
        } else if (slideHeld && !waiting && isStateId(state, CharacterStateRun::kStateId)) {
            changeState(CharacterStateSlide::sharedInstance());
        }
        return false;
    }

    VRKState* next = nullptr;
    if (isStateId(state, CharacterStateRun::kStateId) || isStateId(state, CharacterStateSlide::kStateId)) {
        next = CharacterStateJump::sharedInstance();
    } else if (isStateId(state, CharacterStateJump::kStateId) || isStateId(state, CharacterStateHooknFall::kStateId)) {
        // From a jump or hook fall, a rail-mover platform not yet hit turns the press into a hook
        // try; otherwise it is a double jump.
        TWLPlatform* mover = platformManager != nullptr
                                 ? platformManager->findPlatform(TWLPlatform::kRailMoverObjectId, TWLPlatform::kRailMoverTag)
                                 : nullptr;
        if (mover != nullptr && !mover->hit) {
            next = CharacterStateHookTry::sharedInstance();
        } else {
            next = CharacterStateDoubleJump::sharedInstance();
        }
    } else if (isStateId(state, CharacterStateHookRun::kStateId)) {
        next = CharacterStateHooknFall::sharedInstance();
    } else if (isStateId(state, CharacterStateDoubleJump::kStateId) && ability(kAbilityTripleJump) >= 1) {
        next = CharacterStateTripleJump::sharedInstance();
    }
    if (next == nullptr) {
        return false;
    }
    changeState(next);
    // The air-jump puff is drawn at the runner's position and grows with the giant size.
    if (next == CharacterStateDoubleJump::sharedInstance() || next == CharacterStateTripleJump::sharedInstance()) {
        TWLEffect* puff =
            TWBatchNodeEffectMgr::sharedManager()->addEffect(kEffectDoubleJump, position->point, kDoubleJumpEffectTime);
        if (puff != nullptr && puff->getNode() != nullptr && giantScale != 1.0f) {
            puff->getNode()->setScale(giantScale);
        }
    }
    return true;
}

// In fever any held button lifts the runner and releasing both drops it back; returns true when
// the state changed.
bool TWLCharacter::applyFeverInput(bool jumpHeld, bool slideHeld) {
    if (isCrashing()) {
        return false;
    }
    VRKState* state = getCurrentState();
    if (!jumpHeld && !slideHeld && isStateId(state, CharacterStateFeverJump::kStateId)) {
        changeState(TWLCharacterStateFeverNormal::sharedInstance());
        return true;
    }
    if ((jumpHeld || slideHeld) && isStateId(state, TWLCharacterStateFeverNormal::kStateId)) {
        changeState(CharacterStateFeverJump::sharedInstance());
        return true;
    }
    return false;
}

// Collisions.

void TWLCharacter::slowDownCombo() {
    // Halves the combo speed's excess over 1: 3.0 becomes 2.0, 1.4 becomes 1.2; 1 or less stays.
    if (comboSpeedFactor > 1.0f) {
        comboSpeedFactor = static_cast<float>(std::max(1.0, (static_cast<double>(comboSpeedFactor) - 1.0) * 0.5 + 1.0));
    }
}

// The first matching case wins: debug immortality and boosting only play a sound; giant size
// flings the obstacle unless forced; fever takes its own crash and penalty; a shield is spent
// outside energy-drain runs on unforced hits; a passed shrug-off roll flings; otherwise the crash
// damage is taken. Returns the reaction for the course.
int TWLCharacter::hitObstacle(TWLPlatform* obstacle, bool forced) {
    RunnerPlayDataSource* play = playData();
    const float crashImmortalTime = getCharacterTuning().crashImmortalTime;
    int code = kReactionCodeKnocked;
    const char* sound = nullptr;
    if (VRKDebugConfig::getInstance()->immortal) {
        sound = kSoundCrashBody;
    } else if (boosting) {
        sound = kSoundCrashPower;
    } else if (giant && !forced) {
        code = kReactionCodeFlung;
        sound = kSoundCrashPower;
    } else if (play->isFeverMode()) {
        changeState(CharacterStateFeverCrash::sharedInstance());
        play->applyFeverCrashPenalty();
        code = kReactionCodeNone;
        sound = kSoundCrashBody;
        startImmortality(crashImmortalTime);
    } else if (buffManager->getStackCount(TWLCharacterBuff::kShield) > 0 &&
               play->getEndRule() != RunnerPlayDataSource::kEndRuleEnergyDrain && !forced) {
        slowDownCombo();
        buffManager->removeOneStack(TWLCharacterBuff::kShield);
        code = kReactionCodeNone;
        sound = kSoundCrashShield;
        startImmortality(crashImmortalTime);
    } else if (VRKProbabilityHelper::getInstance()->chance(1000, ability(kAbilityShrugOff))) {
        code = kReactionCodeFlung;
        sound = kSoundCrashPower;
    } else {
        slowDownCombo();
        // Energy left above 0 means the runner survives with a short immortality; at 0 or below,
        // queued states are dropped, the crash starts, and a real obstacle gets its tutorial tip.
        play->addEnergy(-play->getCrashDamage(), false);
        if (play->getEnergy() > 0) {
            sound = kSoundCrashShield;
            startImmortality(crashImmortalTime);
        } else {
            clearQueuedStates();
            changeState(CharacterStateCrash::sharedInstance());
            sound = kSoundCrashBody;
            if (obstacle != nullptr) {
                TWLCourseServices::getInstance()->getHooks()->showTutorialTip(kCrashTipType, obstacle->kind, 1, obstacle);
            }
        }
    }
    if (sound != nullptr) {
        playSound(sound);
    }
    return code;
}

// A duration of 0 or less uses the tuning's crash immortality time.
void TWLCharacter::startImmortality(float duration) {
    buffManager->addBuff(
        std::make_unique<CharacterBuffImmotal>(duration > 0.0f ? duration : getCharacterTuning().crashImmortalTime));
}

void TWLCharacter::clearBuffs() {
    buffManager->clearBuffs();
}

// Buffs.

void TWLCharacter::startMagnet() {
    // Turns on the pet's aura and magnet mode; its magnetic movement starts only outside fever.
    if (pet == nullptr) {
        return;
    }
    pet->setMagnetAura(true);
    pet->setMagnetMode(true);
    if (!playData()->isFeverMode()) {
        pet->startMagnetic();
    }
}

void TWLCharacter::endMagnet() {
    // Outside fever the pet goes back to following before its aura and magnet mode are turned off.
    if (pet == nullptr) {
        return;
    }
    if (!playData()->isFeverMode()) {
        pet->startFollowing();
    }
    pet->setMagnetAura(false);
    pet->setMagnetMode(false);
}

void TWLCharacter::startShield() {
    // Only syncs the shown shield count; the stack itself lives in the buff manager.
    onShieldAdded();
}

void TWLCharacter::onShieldAdded() {
    playData()->setShieldCount(buffManager->getStackCount(TWLCharacterBuff::kShield));
}

// Syncs the count and shows a break effect that follows the runner until another break or the
// runner's end lets it go.
void TWLCharacter::onShieldRemoved() {
    playData()->setShieldCount(buffManager->getStackCount(TWLCharacterBuff::kShield));
    TWLEffect* effect =
        TWBatchNodeEffectMgr::sharedManager()->addEffect(kEffectShieldCrash, position->point, kShieldCrashTime);
    if (effect == nullptr) {
        return;
    }
    // Only one break follows the runner: an earlier one stays where it is.
    if (heldEffect != nullptr) {
        heldEffect->setFollowedObject(nullptr, engine::GEPoint(0.0f, 0.0f));
    }
    effect->setFollowedObject(this, engine::GEPoint(kShieldCrashOffsetX, kShieldCrashOffsetY));
    heldEffect = effect;
}

void TWLCharacter::endShield() {
    playData()->setShieldCount(0);
}

void TWLCharacter::startImmortal() {
    // Faded while immortal; the flag also keeps the runner from falling through gaps.
    if (VRKGESprite* sprite = getSprite()) {
        sprite->setOpacity(kImmortalOpacity);
    }
    immortal = true;
}

void TWLCharacter::endImmortal() {
    if (VRKGESprite* sprite = getSprite()) {
        sprite->setOpacity(kFullOpacity);
    }
    immortal = false;
}

// The boost multiplier: 2 without the ability, else twice the per-mille value, so 1500 gives 3.
// The boost's start multiplies runSpeed by it and its end divides by it.
float TWLCharacter::boostFactor() {
    const int boost = ability(kAbilityBoostSpeed);
    return boost > 0 ? 2.0f * static_cast<float>(boost) / 1000.0f : 2.0f;
}

void TWLCharacter::startInvincibleBoost() {
    runSpeed *= boostFactor();
    boosting = true;
    boostSoundId = static_cast<int>(playSound(kSoundBoost));
    if (VRKGESprite* sprite = getSprite()) {
        sprite->setOpacity(kFullOpacity);
    }
}

void TWLCharacter::endInvincibleBoost() {
    runSpeed /= boostFactor();
    boosting = false;
    if (boostSoundId != -1) {
        TWLSimpleSoundManager::getInstance()->stopEffect(static_cast<unsigned int>(boostSoundId));
    }
    boostSoundId = -1;
    // The after-item immortality comes from whichever of boost and giant ends last: each end skips
    // it while the other still runs.
    if (!giant) {
        startImmortality(kAfterItemImmortalTime);
    }
}

// Asks for the current animation again so the container's new size mode shows at once; skipped
// with no animation playing or no animation code.
void TWLCharacter::switchToSizedAnimation() {
    VRKGESprite* sprite = getSprite();
    if (sprite == nullptr || sprite->animation == nullptr || currentAnimationCode < 0) {
        return;
    }
    sprite->switchAnimation(getCurrentAnimationName());
}

void TWLCharacter::startGigantic() {
    // Starting again while giant does nothing.
    if (giant) {
        return;
    }
    giant = true;
    if (TWLCharacterAniNameContainer* names = currentNames()) {
        names->setSizeMode(kGiantSizeMode);
    }
    switchToSizedAnimation();
    playSound(kSoundGiant);
}

void TWLCharacter::endGigantic() {
    giant = false;
    if (TWLCharacterAniNameContainer* names = currentNames()) {
        names->setSizeMode(kNormalSizeMode);
    }
    switchToSizedAnimation();
    if (!boosting) {
        startImmortality(kAfterItemImmortalTime);
    }
}

void TWLCharacter::startBearBean() {
    // Repeated starts while active do nothing, so the sound plays once.
    if (bearBeanActive) {
        return;
    }
    bearBeanActive = true;
    playSound(kSoundBearBean);
}

void TWLCharacter::endBearBean() {
    bearBeanActive = false;
}

// Jellies.

float TWLCharacter::itemDuration(int jellyId, float defaultSeconds) {
    // The stat record's item value is in milliseconds, and the item-time ability adds a per-mille
    // share: 5000 with ability 200 gives 6 seconds; with no record the default is used, so 3
    // seconds becomes 3.6.
    const TWLJellyStatData* record = TWLJellyStatDataManager::getInstance()->find(jellyId);
    const double seconds = record != nullptr ? static_cast<double>(record->itemValue) / 1000.0 : defaultSeconds;
    return static_cast<float>(seconds + seconds * static_cast<double>(ability(kAbilityItemTime)) / 1000.0);
}

void TWLCharacter::addJellyScore(int points) {
    playData()->addJellyScore(points);
}

// Restarts the time since the last jelly and keeps the collected value.
void TWLCharacter::onJellyCollected(int value) {
    timeSinceJelly = 0;
    lastJellyValue = value;
}

void TWLCharacter::addJellyCoins(int, int coins) {
    playData()->addCoins(coins);
}

void TWLCharacter::collectBonusLetter(int, int letterIndex) {
    if (isCrashing()) {
        return;
    }
    RunnerPlayDataSource* play = playData();
    // When collecting succeeds and completes the set, the letters are cleared and one bonus combo
    // starts.
    if (play->collectBonusLetter(letterIndex) && play->hasAllBonusLetters()) {
        play->clearBonusLetters();
        if (gameEvent != nullptr) {
            gameEvent->onBonusCombo(1);
        }
    }
    // Restarts the time since the last jelly even when the letter completed nothing.
    timeSinceJelly = 0;
}

void TWLCharacter::onShieldJelly(int) {
    if (isCrashing()) {
        return;
    }
    RunnerPlayDataSource* play = playData();
    // Outside energy-drain runs the jelly gives a shield only while one or none is stacked, so
    // jellies alone raise it to two at most; in energy-drain runs it gives energy instead.
    if (play->getEndRule() != RunnerPlayDataSource::kEndRuleEnergyDrain) {
        if (buffManager->getStackCount(TWLCharacterBuff::kShield) <= 1) {
            buffManager->addBuff(std::make_unique<CharacterBuffShield>(1));
        }
        return;
    }
    int energy = play->getEnergyUnit();
    // The energy-item ability scales the unit per mille: 1500 on a unit of 20 gives 30.
    if (const int share = ability(kAbilityEnergyItem); share >= 1) {
        energy = wholePart(static_cast<double>(static_cast<float>(share) * static_cast<float>(energy)) * 0.001);
    }
    play->addEnergy(energy, false);
}

void TWLCharacter::onFeverJelly(int) {
    // Ignored while crashing or without a game event.
    if (!isCrashing() && gameEvent != nullptr) {
        gameEvent->onBonusCombo(1);
    }
}

// A new boost restarts the trail count, so its first puff comes one spacing after the pickup.
void TWLCharacter::onInvincibleJelly(int jellyId) {
    if (isCrashing()) {
        return;
    }
    buffManager->addBuff(std::make_unique<CharacterBuffInvincibleBoost>(itemDuration(jellyId, kDefaultBoostTime)));
    trailDistance = 0.0f;
}

void TWLCharacter::onGiganticJelly(int jellyId) {
    if (!isCrashing()) {
        buffManager->addBuff(std::make_unique<CharacterBuffGiganticGinger>(itemDuration(jellyId, kDefaultGiantTime)));
    }
}

void TWLCharacter::onMagnetJelly(int jellyId) {
    if (!isCrashing()) {
        buffManager->addBuff(std::make_unique<CharacterBuffMagnet>(itemDuration(jellyId, kDefaultMagnetTime)));
    }
}

void TWLCharacter::onCoinJelly(int) {
    if (!isCrashing() && gameEvent != nullptr) {
        gameEvent->startCoinTransform();
    }
}

void TWLCharacter::onBearBeanJelly(int jellyId) {
    if (!isCrashing()) {
        buffManager->addBuff(std::make_unique<CharacterBuffMakeBearBean>(itemDuration(jellyId, kDefaultBearBeanTime)));
    }
}

// Energy comes only from the jelly's stat record, scaled like the shield jelly's; a jelly without
// one is logged and gives nothing.
void TWLCharacter::onEnergyJelly(int jellyId) {
    if (isCrashing()) {
        return;
    }
    const TWLJellyStatData* record = TWLJellyStatDataManager::getInstance()->find(jellyId);
    if (record == nullptr) {
        engine::GELog("energy jelly %d has no stat record; it gives no energy", jellyId);
        return;
    }
    int energy = record->itemValue;
    if (const int share = ability(kAbilityEnergyItem); share >= 1) {
        energy = wholePart(static_cast<double>(static_cast<float>(share) * static_cast<float>(energy)) * 0.001);
    }
    playData()->addEnergy(energy, false);
}

}  // namespace VRKLibrary
