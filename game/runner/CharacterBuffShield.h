#pragma once

#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

// Shields: each stack absorbs one hit; the buff ends with its last stack.
class CharacterBuffShield : public TWLCharacterBuff {
public:
    static constexpr int kMaxShieldStacks = 5;

    // Endless; starts with the stack count.
    explicit CharacterBuffShield(int startStacks);
    ~CharacterBuffShield() override;

    // Clamped within 0 and 5; the runner hears of every change.
    void addStack(TWLCharacterBuffProtocol* owner, int amount) override;
    void start(TWLCharacterBuffProtocol* owner) override;
    void end(TWLCharacterBuffProtocol* owner) override;
};

}  // namespace VRKLibrary
