#pragma once

#include <vector>

namespace VRKLibrary {

class VRKEventTarget;
class VRKEventTargetManager;

// An overlay that several waits may show at once (the network wait): each
// caller that shows it holds it, each caller's end releases its own hold, and
// the overlay leaves with its last holder. Holds count only while the overlay
// is on the stack: a new scene or a pop that took it away leaves no hold
// behind. Nothing on the stack changes while the screens are locked. Main
// thread only.
class SharedOverlay {
public:
    // The manager outlives this; the id is the overlay's registry position.
    SharedOverlay(VRKEventTargetManager& screens, int overlayId);

    // Shows the overlay on top of the display: pushed when it is not on the
    // stack, taken off and pushed again when other screens came above it, so
    // the screens below wait too. A holder counts once however often it holds.
    void hold(const void* holder);
    // The holder's hold ends, and the overlay goes when nobody holds it any
    // more. A caller that holds nothing takes down only an overlay nobody holds.
    void release(const void* holder);

    bool isHeldBy(const void* holder) const;
    // Whether the overlay is on the stack.
    bool isShown() const;

private:
    VRKEventTarget* overlay() const;
    // Holds whose overlay left the stack meanwhile are dropped.
    void forgetHoldsUnlessShown();

    VRKEventTargetManager& m_screens;
    int m_overlayId;
    std::vector<const void*> m_holders;
};

}  // namespace VRKLibrary
