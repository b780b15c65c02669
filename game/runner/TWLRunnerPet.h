#pragma once

namespace VRKLibrary {

// The pet as the runner's buffs steer it: the magnet item shows the pet's
// aura and sends it after jellies. The pet implements it.
class TWLRunnerPet {
public:
    virtual ~TWLRunnerPet() = default;

    virtual void setMagnetAura(bool on) = 0;
    virtual bool isMagnetAura() = 0;
    // The pet collects the jellies it touches while it is on.
    virtual void setMagnetMode(bool on) = 0;
    // The magnet's movement and state.
    virtual void startMagnetic() = 0;
    // Back to following the runner.
    virtual void startFollowing() = 0;
};

}  // namespace VRKLibrary
