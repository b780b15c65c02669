/*
 * Moves the pet ahead of the runner. Over the first half second it blends from startRel to offset.
 * After that it holds x at the runner's x plus 150 and y at 120. Only x follows the runner; y is
 * an absolute height in both phases.
 */
#include "game/runner/PetMovementMagnet.h"

#include "game/runner/TWLBasePet.h"
#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

constexpr float kMagnetBlendTime = 0.5f;
constexpr float kMagnetOffsetX = 250.0f;
constexpr float kMagnetOffsetY = 120.0f;
// The offset's x counts from this far behind the runner.
constexpr float kRelativeOrigin = 100.0f;

}  // namespace

PetMovementMagnet* PetMovementMagnet::sharedInstance() {
    static PetMovementMagnet instance;
    return &instance;
}

void PetMovementMagnet::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kMagnetBlendTime;
    offset = engine::GEPoint(kMagnetOffsetX, kMagnetOffsetY);
}

void PetMovementMagnet::update(TWLBasePet* pet, float dt) {
    elapsed += dt;
    TWLCharacter* runner = runnerOf(pet);
    if (runner == nullptr || !pet->position) {
        return;
    }
    const float runnerX = runner->position->point.x;
    if (elapsed < blendTime) {
        const float share = elapsed / blendTime;
        // Halfway through with startRel (-61, 60): x is runnerX - 61 + 155.5 - 100 = runnerX -
        // 5.5, and y is 60 + 30 = 90.
        moveTo(pet, engine::GEPoint(runnerX + startRel.x + share * (offset.x - startRel.x) - kRelativeOrigin,
                                    startRel.y + share * (offset.y - startRel.y)));
        return;
    }
    // The height is fixed, whatever the runner's.
    moveTo(pet, engine::GEPoint(runnerX + offset.x - kRelativeOrigin, offset.y));
}

}  // namespace VRKLibrary
