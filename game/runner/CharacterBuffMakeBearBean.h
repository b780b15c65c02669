#pragma once

#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

// The bear-bean item: jellies turn into bear beans.
class CharacterBuffMakeBearBean : public TWLCharacterBuff {
public:
    explicit CharacterBuffMakeBearBean(float buffDuration);
    ~CharacterBuffMakeBearBean() override;

    void start(TWLCharacterBuffProtocol* owner) override;
    void end(TWLCharacterBuffProtocol* owner) override;
};

}  // namespace VRKLibrary
