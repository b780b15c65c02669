#pragma once

namespace VRKLibrary {

// Told by the clock on every frame.
class VRKTimeManagerDelegate {
public:
    virtual ~VRKTimeManagerDelegate() = default;
    virtual void onTimeTick(float elapsedSeconds) = 0;
};

}  // namespace VRKLibrary
