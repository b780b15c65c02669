#pragma once

#include "game/foundation/VRKBaseObject.h"

namespace VRKLibrary {

class TWLCharacterBuffProtocol;

// A temporary power of the runner: it runs for a time (or without end) or
// holds stacks, and starts and ends its effect through the runner's buff
// protocol. The buff manager counts it down and ends it.
class TWLCharacterBuff : public VRKBaseObject {
public:
    static constexpr int kObjectId = 10;
    static constexpr float kEndless = -1.0f;

    enum Kind : int {
        kMagnet = 0,
        kShield = 1,
        kImmortal = 2,
        kInvincibleBoost = 3,
        kGigantic = 4,
        kBearBean = 5,
    };

    TWLCharacterBuff(int buffKind, float buffDuration, bool isStackable, int startStacks);
    ~TWLCharacterBuff() override;

    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;

    // Stacks within 0 and the maximum.
    virtual void addStack(TWLCharacterBuffProtocol* owner, int amount);
    // Never below 0.
    virtual void removeStack(int amount);
    virtual void start(TWLCharacterBuffProtocol* owner) = 0;
    // Counts the time (not while input is locked) and marks the buff finished
    // once its time is over or its last stack is gone.
    virtual void update(TWLCharacterBuffProtocol* owner, float dt);
    virtual void end(TWLCharacterBuffProtocol* owner) = 0;

    int kind;
    float elapsed = 0.0f;
    float duration;
    bool finished = false;
    bool stackable;
    int maxStacks = -1;
    int stacks;
};

}  // namespace VRKLibrary
