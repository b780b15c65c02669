#pragma once

namespace engine {

// One acceleration sample, in units of gravity, already turned to match the
// interface orientation.
struct GEAcceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Seconds, as the platform reports it.
    double timestamp = 0.0;
};

class GEAccelerometerDelegate {
public:
    virtual ~GEAccelerometerDelegate() = default;
    virtual void didAccelerate(GEAcceleration* acceleration) = 0;
};

}  // namespace engine
