/*
 * Places the pet 61 behind and 60 above the runner. For the first half second it blends there
 * through blendTowards. After that, x stays locked to the runner while y climbs or sinks towards a
 * whole-number target at 300 units a second, never going past it.
 */
#include "game/runner/PetMovementFollowing.h"

#include <algorithm>

#include "game/runner/TWLBasePet.h"
#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

constexpr float kFollowingBlendTime = 0.5f;
constexpr float kFollowingOffsetX = -61.0f;
constexpr float kFollowingOffsetY = 60.0f;
// Units per second the pet climbs or sinks after the runner's height.
constexpr float kClimbSpeed = 300.0f;

}  // namespace

PetMovementFollowing* PetMovementFollowing::sharedInstance() {
    static PetMovementFollowing instance;
    return &instance;
}

void PetMovementFollowing::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kFollowingBlendTime;
    offset = engine::GEPoint(kFollowingOffsetX, kFollowingOffsetY);
}

void PetMovementFollowing::update(TWLBasePet* pet, float dt) {
    elapsed += dt;
    TWLCharacter* runner = runnerOf(pet);
    if (runner == nullptr || !pet->position) {
        return;
    }
    const engine::GEPoint& at = runner->position->point;
    // The blend phase returns early, so the climb limit only applies after it.
    if (elapsed < blendTime) {
        moveTo(pet, blendTowards(engine::GEPoint(at.x + offset.x, at.y + offset.y)));
        return;
    }
    // Truncated, so the pet settles on a whole-number height.
    const auto target = static_cast<float>(static_cast<int>(at.y + offset.y));
    float y = pet->position->point.y;
    if (y < target) {
        // At 60 steps a second one step moves 5 units: from 100 towards 160 the pet goes to 105,
        // and from 158 it stops at 160.
        y = std::min(target, y + kClimbSpeed * dt);
    } else if (y > target) {
        y = std::max(target, y - kClimbSpeed * dt);
    }
    moveTo(pet, engine::GEPoint(at.x + offset.x, y));
}

}  // namespace VRKLibrary
