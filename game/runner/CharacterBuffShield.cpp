/*
 * An endless, stacking shield buff. Start caps the count at kMaxShieldStacks and tells the owner.
 * addStack clamps the count and reports a change as added only for amounts of 1 or more.
 */
#include "game/runner/CharacterBuffShield.h"

#include <algorithm>

#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

CharacterBuffShield::CharacterBuffShield(int startStacks)
    : TWLCharacterBuff(kShield, kEndless, true, startStacks) {}

CharacterBuffShield::~CharacterBuffShield() = default;

void CharacterBuffShield::addStack(TWLCharacterBuffProtocol* owner, int amount) {
    // The count changes even when no owner is given: 4 plus 3 gives 5, and 1 minus 3 gives 0.
    stacks = std::clamp(stacks + amount, 0, kMaxShieldStacks);
    if (owner == nullptr) {
        return;
    }
    if (amount >= 1) {
        owner->onShieldAdded();
    } else {
        owner->onShieldRemoved();
    }
}

void CharacterBuffShield::start(TWLCharacterBuffProtocol* owner) {
    maxStacks = kMaxShieldStacks;
    if (owner != nullptr) {
        owner->startShield();
    }
}

void CharacterBuffShield::end(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->endShield();
    }
}

}  // namespace VRKLibrary
