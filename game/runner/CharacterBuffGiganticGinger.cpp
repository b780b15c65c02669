/*
 * A kGigantic buff that lasts buffDuration. Its start and end only hand over to the owner's
 * startGigantic and endGigantic, and a null owner makes either call do nothing.
 */
#include "game/runner/CharacterBuffGiganticGinger.h"

#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

// Built as a timed buff of fixed type; the length comes from the caller.
CharacterBuffGiganticGinger::CharacterBuffGiganticGinger(float buffDuration) : TWLCharacterBuff(kGigantic, buffDuration, false, 0) {}

CharacterBuffGiganticGinger::~CharacterBuffGiganticGinger() = default;

void CharacterBuffGiganticGinger::start(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->startGigantic();
    }
}

void CharacterBuffGiganticGinger::end(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->endGigantic();
    }
}

}  // namespace VRKLibrary
