/*
 * A kBearBean buff of length buffDuration. Its start and end pass through to the owner's
 * startBearBean and endBearBean, with a null owner left alone.
 */
#include "game/runner/CharacterBuffMakeBearBean.h"

#include "game/runner/TWLCharacterBuffProtocol.h"

namespace VRKLibrary {

CharacterBuffMakeBearBean::CharacterBuffMakeBearBean(float buffDuration) : TWLCharacterBuff(kBearBean, buffDuration, false, 0) {}

CharacterBuffMakeBearBean::~CharacterBuffMakeBearBean() = default;

void CharacterBuffMakeBearBean::start(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->startBearBean();
    }
}

void CharacterBuffMakeBearBean::end(TWLCharacterBuffProtocol* owner) {
    if (owner != nullptr) {
        owner->endBearBean();
    }
}

}  // namespace VRKLibrary
