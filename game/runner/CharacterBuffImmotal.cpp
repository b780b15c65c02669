/*
 * A kImmortal buff that runs for buffDuration. Its start and end only forward to the owner's
 * startImmortal and endImmortal, and they skip a null owner.
 */
#include "game/runner/CharacterBuffImmotal.h"

#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

CharacterBuffImmotal::CharacterBuffImmotal(float buffDuration) : TWLCharacterBuff(kImmortal, buffDuration, false, 0) {}

CharacterBuffImmotal::~CharacterBuffImmotal() = default;

void CharacterBuffImmotal::start(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->startImmortal();
    }
}

void CharacterBuffImmotal::end(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->endImmortal();
    }
}

}  // namespace VRKLibrary
