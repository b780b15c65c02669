#pragma once

namespace VRKLibrary {

// How a buff starts and ends its effect on the runner. The runner implements it.
class TWLCharacterBuffProtocol {
public:
    virtual ~TWLCharacterBuffProtocol() = default;

    virtual void startMagnet() = 0;
    virtual void endMagnet() = 0;
    virtual void startShield() = 0;
    // The shield's stacks changed.
    virtual void onShieldAdded() = 0;
    virtual void onShieldRemoved() = 0;
    virtual void endShield() = 0;
    virtual void startImmortal() = 0;
    virtual void endImmortal() = 0;
    virtual void startInvincibleBoost() = 0;
    virtual void endInvincibleBoost() = 0;
    virtual void startGigantic() = 0;
    virtual void endGigantic() = 0;
    virtual void startBearBean() = 0;
    virtual void endBearBean() = 0;
};

}  // namespace VRKLibrary
