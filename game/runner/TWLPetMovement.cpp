/*
 * Holds the steps every pet movement shares. beginCommon resets the clock and records where the
 * pet starts, both as an absolute point and relative to the runner. dashToTarget advances the
 * clock each frame and places the pet between that start and its target jelly, then goes straight
 * to the jelly once blendTime has passed.
 */
#include "game/runner/TWLPetMovement.h"

#include "engine/core/GENode.h"
#include "game/course/TWLJellyObject.h"
#include "game/runner/TWLBasePet.h"
#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

// The pet's start is measured from this far behind the runner.
constexpr float kRelativeOrigin = 100.0f;

}  // namespace

void TWLPetMovement::end(TWLBasePet*) {
    // Resetting the clock here keeps the next movement from starting mid-blend.
    elapsed = 0.0f;
}

void TWLPetMovement::beginCommon(TWLBasePet* pet) {
    elapsed = 0.0f;
    if (pet == nullptr || !pet->position) {
        return;
    }
    const engine::GEPoint& at = pet->position->point;
    const TWLCharacter* runner = runnerOf(pet);
    const float runnerX = runner != nullptr ? runner->position->point.x : 0.0f;
    // For example, with the runner at x 500 and the pet at x 450, startRel.x is 100 - (500 - 450)
    // = 50. Without a runner, runnerX counts as 0.
    startRel = engine::GEPoint(kRelativeOrigin - (runnerX - at.x), at.y);
    startAbs = at;
}

TWLCharacter* TWLPetMovement::runnerOf(TWLBasePet* pet) {
    if (pet == nullptr || pet->owner == nullptr || !pet->owner->position) {
        return nullptr;
    }
    return pet->owner;
}

void TWLPetMovement::moveTo(TWLBasePet* pet, const engine::GEPoint& point) {
    pet->position->point = point;
    pet->placeNode();
}

engine::GEPoint TWLPetMovement::blendTowards(const engine::GEPoint& goal) const {
    // dashToTarget calls this only while elapsed < blendTime, so the share stays under 1. For
    // example, elapsed 0.05 of blendTime 0.2 gives 0.25, a quarter of the way.
    const float share = elapsed / blendTime;
    return engine::GEPoint(startAbs.x + share * (goal.x - startAbs.x), startAbs.y + share * (goal.y - startAbs.y));
}

void TWLPetMovement::dashToTarget(TWLBasePet* pet, float dt) {
    if (pet == nullptr || !pet->position) {
        return;
    }
    elapsed += dt;
    TWLJellyObject* jelly = pet->getTargetJelly();
    if (jelly == nullptr || !jelly->position) {
        // The jelly went before the skill state noticed: the pet waits where it is.
        pet->placeNode();
        return;
    }
    const engine::GEPoint goal = jelly->getPoint();
    // The goal is read afresh each frame, so the pet tracks a jelly that moves.
    moveTo(pet, elapsed < blendTime ? blendTowards(goal) : goal);
}

}  // namespace VRKLibrary
