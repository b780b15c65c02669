/*
 * A kInvincibleBoost buff that lasts buffDuration. Start and end call the owner's
 * startInvincibleBoost and endInvincibleBoost, and do nothing when no owner is given.
 */
#include "game/runner/CharacterBuffInvincibleBoost.h"

#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

CharacterBuffInvincibleBoost::CharacterBuffInvincibleBoost(float buffDuration) : TWLCharacterBuff(kInvincibleBoost, buffDuration, false, 0) {}

CharacterBuffInvincibleBoost::~CharacterBuffInvincibleBoost() = default;

void CharacterBuffInvincibleBoost::start(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->startInvincibleBoost();
    }
}

void CharacterBuffInvincibleBoost::end(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->endInvincibleBoost();
    }
}

}  // namespace VRKLibrary
