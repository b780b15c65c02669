/*
 * Base of the runner's buffs. It keeps the kind, elapsed time, duration and stacks, and update
 * only advances the time and raises the finished flag. Subclasses supply start and end, which the
 * buff manager calls.
 */
#include "game/runner/TWLCharacterBuff.h"

#include <algorithm>

#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

TWLCharacterBuff::TWLCharacterBuff(int buffKind, float buffDuration, bool isStackable, int startStacks)
    : VRKBaseObject(kObjectId), kind(buffKind), duration(buffDuration), stackable(isStackable), stacks(startStacks) {}

TWLCharacterBuff::~TWLCharacterBuff() = default;

void TWLCharacterBuff::fixedUpdate(float) {}

void TWLCharacterBuff::frameUpdate(float) {}

void TWLCharacterBuff::addStack(TWLCharacterBuffProtocol*, int amount) {
    stacks += amount;
    if (stacks > maxStacks) {
        stacks = maxStacks;
    }
    // This check runs after the maximum is applied, so the result never drops below 0, even for
    // negative amounts such as the manager's -1.
    if (stacks < 0) {
        stacks = 0;
    }
}

void TWLCharacterBuff::removeStack(int amount) {
    stacks = std::max(0, stacks - amount);
}

void TWLCharacterBuff::update(TWLCharacterBuffProtocol*, float dt) {
    // A duration of kEndless never accumulates time.
    const bool endless = duration == kEndless;
    if (!endless && !TWLRunnerServices::getInstance()->getPlayData()->isInputLocked()) {
        elapsed += dt;
    }
    bool over = false;
    // A non-stackable buff ends only by time, an endless stackable one only when its last stack is
    // gone, and a timed stackable one by whichever comes first. With duration 5, elapsed 5.02 is
    // over.
    if (!stackable) {
        over = !endless && elapsed > duration;
    } else if (endless) {
        over = stacks == 0;
    } else {
        over = elapsed > duration || stacks == 0;
    }
    if (over) {
        // The flag is never cleared here; the manager ends the buff on its next step unless addNow
        // revives it.
        finished = true;
    }
}

}  // namespace VRKLibrary
