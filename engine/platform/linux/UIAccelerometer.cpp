#include "engine/platform/linux/UIAccelerometer.h"

namespace engine {

namespace {
// Trivially destructible, so it stays usable while other statics shut down.
UIAccelerometer s_sharedAccelerometer;
}  // namespace

UIAccelerometer* UIAccelerometer::sharedAccelerometer() {
    return &s_sharedAccelerometer;
}

bool UIAccelerometer::deliverSample(double x, double y, double z, double timestamp) {
    if (m_delegate == nullptr) {
        return false;
    }
    const UIAcceleration sample{x, y, z, timestamp};
    m_delegate->accelerometer(this, &sample);
    return true;
}

}  // namespace engine
