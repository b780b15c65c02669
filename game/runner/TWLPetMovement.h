#pragma once

#include "engine/core/GEPoint.h"

namespace VRKLibrary {

class TWLBasePet;
class TWLCharacter;

// Where the pet flies: each frame a movement sets the pet's position from
// its runner's (or its target jelly's) and places the pet's picture there,
// mostly blending over a short time from where the pet was when it began.
// Each movement class has one shared instance.
class TWLPetMovement {
public:
    virtual ~TWLPetMovement() = default;

    virtual void begin(TWLBasePet* pet) = 0;
    virtual void end(TWLBasePet* pet);
    virtual void update(TWLBasePet* pet, float dt) = 0;

    float elapsed = 0.0f;
    float blendTime = 0.0f;
    // x: how far the pet was ahead of the runner's 100 behind; y: the pet's height.
    engine::GEPoint startRel;
    engine::GEPoint startAbs;
    engine::GEPoint offset;

protected:
    TWLPetMovement() = default;

    // What every movement does as it begins.
    void beginCommon(TWLBasePet* pet);
    // The pet's runner with its position record, or null.
    static TWLCharacter* runnerOf(TWLBasePet* pet);
    // Sets the pet's position and places its picture there.
    static void moveTo(TWLBasePet* pet, const engine::GEPoint& point);
    // From the start towards the goal by the share of the blend time gone.
    engine::GEPoint blendTowards(const engine::GEPoint& goal) const;
    // The dash of a skill: to the target jelly within the blend time, then on it.
    // Without a target the pet stays where it is.
    void dashToTarget(TWLBasePet* pet, float dt);
};

}  // namespace VRKLibrary
