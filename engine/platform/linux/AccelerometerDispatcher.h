#pragma once

#include "engine/core/GEAccelerometerDelegate.h"
#include "engine/platform/linux/UIAccelerometer.h"

namespace engine {

// Listens to the device accelerometer for the engine and passes each sample,
// turned to the interface orientation, to the one engine delegate.
class AccelerometerDispatcher : public UIAccelerometerDelegate {
public:
    // Created on first use; lives until the process ends.
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    AccelerometerDispatcher();
    ~AccelerometerDispatcher() override;
    AccelerometerDispatcher(const AccelerometerDispatcher&) = delete;
    AccelerometerDispatcher& operator=(const AccelerometerDispatcher&) = delete;

    // Replaces the delegate (not retained). Null also stops the device's samples.
    void addDelegate(GEAccelerometerDelegate* delegate);

    void accelerometer(UIAccelerometer* accelerometer, const UIAcceleration* acceleration) override;

private:
    GEAccelerometerDelegate* m_delegate;
    // Reused for every sample.
    GEAcceleration m_acceleration;
};

}  // namespace engine
