/*
 * Runs the pet's side of a run. Each start call pairs a pet state with a shared movement. The
 * skill calls choose a jelly and a dash, and the magnet aura is an endless effect that follows the
 * pet with its sound. Collection reports from jellies go on to the owning runner, or to the play
 * data for coins, and are dropped without an owner. Removal reports clear the pet's pointers to
 * the aura and to the target jelly.
 */
#include "game/runner/TWLBasePet.h"

#include "engine/core/GENode.h"
#include "game/course/TWLJellyObject.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/runner/PetMovementFeverEnd.h"
#include "game/runner/PetMovementFeverFollowing.h"
#include "game/runner/PetMovementFeverReady.h"
#include "game/runner/PetMovementFollowing.h"
#include "game/runner/PetMovementGetMissingJelly.h"
#include "game/runner/PetMovementMagnet.h"
#include "game/runner/PetMovementTransformJelly.h"
#include "game/runner/RunnerPlayDataSource.h"
#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLPetAniNameContainer.h"
#include "game/runner/TWLPetMovement.h"
#include "game/runner/TWLRunnerServices.h"
#include "game/runner/TWPetStateFever.h"
#include "game/runner/TWPetStateFeverEnd.h"
#include "game/runner/TWPetStateFeverReady1.h"
#include "game/runner/TWPetStateFeverReady2.h"
#include "game/runner/TWPetStateFeverTouchUp.h"
#include "game/runner/TWPetStateFollow.h"
#include "game/runner/TWPetStateGetMissingJelly.h"
#include "game/runner/TWPetStateMagnetic.h"
#include "game/runner/TWPetStateTransformJelly.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAuraSound = "SoundEff_item05_Loop";

RunnerPlayDataSource* playData() {
    // Every play-data use in this file goes through here.
    return TWLRunnerServices::getInstance()->getPlayData();
}

std::string nameOf(int code) {
    // Names depend on the pet last given to TWLPetAniNameContainer.
    return TWLPetAniNameContainer::getInstance()->getName(code);
}

}  // namespace

TWLBasePet::TWLBasePet(int objectId) : TWLActiveObject(objectId) {
    position = std::make_unique<VRKBasePosition>();
    position->point = engine::GEPoint(kStartX, kStartY);
    setNode(VRKGESprite::create());
}

TWLBasePet::~TWLBasePet() {
    // An aura still shown is finished with the pet, so it does not go on following a deleted
    // object.
    dropAura();
}

void TWLBasePet::dropAura() {
    if (aura == nullptr) {
        return;
    }
    TWLEffect* going = aura;
    aura = nullptr;
    // Let go first: the aura must neither follow nor report to this pet any more.
    going->setFollowedObject(nullptr, engine::GEPoint(0.0f, 0.0f));
    going->setFinished(true, true);
}

std::string TWLBasePet::getCurrentAnimationName() {
    return nameOf(currentAnimationCode);
}

std::string TWLBasePet::getQueuedOnceAnimationName() {
    return nameOf(queuedOnceAnimationCode);
}

std::string TWLBasePet::getQueuedLoopAnimationName() {
    return nameOf(queuedLoopAnimationCode);
}

void TWLBasePet::onObjectRemoved(VRKBaseObject* object) {
    if (object == nullptr) {
        return;
    }
    // Only the pointer is cleared here.
    if (aura != nullptr && aura->getEffectObject() == object) {
        aura = nullptr;
    }
    // Unlike setTargetJelly, a removed jelly is not marked passed.
    if (targetJelly != nullptr && object == targetJelly) {
        targetJelly = nullptr;
    }
}

// Collected jellies.

void TWLBasePet::addJellyScore(int points) {
    // Without an owning runner the points are dropped; the other reports below behave the same
    // way.
    if (owner != nullptr) {
        owner->addJellyScore(points);
    }
}

void TWLBasePet::onJellyCollected(int) {}

void TWLBasePet::addJellyCoins(int, int coins) {
    // Coins go straight to the play data, with or without an owner; the jelly id is not used.
    playData()->addCoins(coins);
}

void TWLBasePet::collectBonusLetter(int jellyId, int letterIndex) {
    if (owner != nullptr) {
        owner->collectBonusLetter(jellyId, letterIndex);
    }
}

void TWLBasePet::onShieldJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onShieldJelly(jellyId);
    }
}

void TWLBasePet::onFeverJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onFeverJelly(jellyId);
    }
}

void TWLBasePet::onInvincibleJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onInvincibleJelly(jellyId);
    }
}

void TWLBasePet::onGiganticJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onGiganticJelly(jellyId);
    }
}

void TWLBasePet::onMagnetJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onMagnetJelly(jellyId);
    }
}

void TWLBasePet::onCoinJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onCoinJelly(jellyId);
    }
}

void TWLBasePet::onBearBeanJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onBearBeanJelly(jellyId);
    }
}

void TWLBasePet::onEnergyJelly(int jellyId) {
    if (owner != nullptr) {
        owner->onEnergyJelly(jellyId);
    }
}

// Skills.

bool TWLBasePet::canStartSkill() {
    // The skill waits while it rests and while the magnet aura shows, and it only starts from the
    // following state.
    if (skillCooldown > 0.0f || auraShown) {
        return false;
    }
    VRKState* state = getCurrentState();
    return state != nullptr && state->getStateId() == TWPetStateFollow::kStateId;
}

void TWLBasePet::resetMovement(TWLJellyObject* jelly) {
    // Set before the movement begins, so the dash has its jelly; the previous target is marked
    // passed first.
    setTargetJelly(jelly);
    // Only the collecting ability picks the missed-jelly dash; any other id, 0 included, takes the
    // transforming one.
    if (playData()->getPetSkillAbilityId() == kSkillCollectMissed) {
        changeState(TWPetStateGetMissingJelly::sharedInstance());
        setMovement(PetMovementGetMissingJelly::sharedInstance());
    } else {
        changeState(TWPetStateTransformJelly::sharedInstance());
        setMovement(PetMovementTransformJelly::sharedInstance());
    }
    // The rest restarts on every use, taking its seconds from the play data.
    skillCooldown = playData()->getPetSkillCooldown();
}

void TWLBasePet::setTargetJelly(TWLJellyObject* jelly) {
    if (targetJelly != nullptr) {
        // Released: it is not picked again.
        targetJelly->petState = TWLJellyObject::kPetPassed;
    }
    targetJelly = jelly;
}

TWLJellyObject* TWLBasePet::getTargetJelly() {
    return targetJelly;
}

void TWLBasePet::updateSkillCooldown(float dt) {
    // The rest stands still in fever and may go below zero, since canStartSkill only asks that it
    // not be above zero. A 10-second rest at 60 steps a second takes 600 steps outside fever.
    if (skillCooldown > 0.0f && !playData()->isFeverMode()) {
        skillCooldown -= dt;
    }
}

// The runner's magnet and fever.

void TWLBasePet::setMagnetAura(bool on) {
    // Repeated calls with the same value do nothing, so the aura and its sound are not started
    // twice.
    if (on == auraShown) {
        return;
    }
    auraShown = on;
    if (on) {
        dropAura();
        // Spawns at the drawn position when there is a node, and at the logical point otherwise.
        const engine::GEPoint at = getNode() != nullptr ? getNode()->getPosition() : position->point;
        aura = TWBatchNodeEffectMgr::sharedManager()->addEffect(kEffectMagnetAura, at, TWLEffect::kEndless);
        // addEffect may give no effect; the sound still plays then.
        if (aura != nullptr) {
            aura->setFollowedObject(this, engine::GEPoint(0.0f, 0.0f));
        }
        // The id is kept as an int so that -1 can mean no sound.
        auraSoundId = static_cast<int>(TWLSimpleSoundManager::getInstance()->playEffect(kAuraSound, false));
        return;
    }
    dropAura();
    if (auraSoundId != -1) {
        TWLSimpleSoundManager::getInstance()->stopEffect(static_cast<unsigned int>(auraSoundId));
    }
    auraSoundId = -1;
}

void TWLBasePet::startMagnetic() {
    changeState(TWPetStateMagnetic::sharedInstance());
    setMovement(PetMovementMagnet::sharedInstance());
}

void TWLBasePet::startFollowing() {
    changeState(TWPetStateFollow::sharedInstance());
    setMovement(PetMovementFollowing::sharedInstance());
}

void TWLBasePet::startFeverReady() {
    changeState(TWPetStateFeverReady1::sharedInstance());
    setMovement(PetMovementFeverReady::sharedInstance());
}

void TWLBasePet::startFeverFusion() {
    changeState(TWPetStateFeverReady2::sharedInstance());
    setMovement(PetMovementFeverFollowing::sharedInstance());
}

// Fusion and flight share the fever-following movement; switching from one to the other ends that
// movement and begins it again.
void TWLBasePet::startFeverFlight() {
    changeState(TWPetStateFever::sharedInstance());
    setMovement(PetMovementFeverFollowing::sharedInstance());
}

// Only the state changes; the pet keeps its current movement.
void TWLBasePet::startFeverTouchUp() {
    changeState(TWPetStateFeverTouchUp::sharedInstance());
}

void TWLBasePet::startFeverEnd() {
    changeState(TWPetStateFeverEnd::sharedInstance());
    setMovement(PetMovementFeverEnd::sharedInstance());
}

void TWLBasePet::setMovement(TWLPetMovement* newMovement) {
    // The old movement ends before the new one begins, and the same instance given again is ended
    // and begun again. Each movement kind is one shared instance, so its fields, such as elapsed,
    // blendTime and offset, are shared by every pet that uses it.
    if (movement != nullptr) {
        movement->end(this);
    }
    movement = newMovement;
    // Null leaves the pet without a movement; PetChocoSmo's frame step then skips it.
    if (movement != nullptr) {
        movement->begin(this);
    }
}

void TWLBasePet::placeNode() {
    // Copies the logical point to the node; without a node nothing happens.
    if (engine::GENode* node = getNode()) {
        node->setPosition(position->point);
    }
}

}  // namespace VRKLibrary
