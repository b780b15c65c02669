/*
 * A kMagnet buff for buffDuration. Start and end forward to the owner's startMagnet and endMagnet,
 * and a null owner is ignored.
 */
#include "game/runner/CharacterBuffMagnet.h"

#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

CharacterBuffMagnet::CharacterBuffMagnet(float buffDuration) : TWLCharacterBuff(kMagnet, buffDuration, false, 0) {}

CharacterBuffMagnet::~CharacterBuffMagnet() = default;

void CharacterBuffMagnet::start(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->startMagnet();
    }
}

void CharacterBuffMagnet::end(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->endMagnet();
    }
}

}  // namespace VRKLibrary
