#pragma once

namespace engine {

class GEAccelerometerDelegate;

// The engine's handle on the device accelerometer. Samples go to one delegate
// at a time; setting another replaces it, and null stops the samples.
class GEAccelerometer {
public:
    void setDelegate(GEAccelerometerDelegate* delegate);
};

}  // namespace engine
