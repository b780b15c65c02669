#pragma once

namespace VRKLibrary {

// The pet as the runner steers it: the magnet item shows the pet's aura and
// sends it after jellies, and the fever states move it around the runner.
// Each start changes the pet's state and its movement together. The pet
// implements it.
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

    // The fever: the leap, the fusion, the flight, a rise (the movement
    // stays) and the end.
    virtual void startFeverReady() = 0;
    virtual void startFeverFusion() = 0;
    virtual void startFeverFlight() = 0;
    virtual void startFeverTouchUp() = 0;
    virtual void startFeverEnd() = 0;
};

}  // namespace VRKLibrary
