/*
 * Keeps one process-wide dispatcher that is the device accelerometer's delegate only while an
 * engine delegate is set. It forwards each sample with x and y rotated to the status bar
 * orientation.
 */
#include "engine/platform/linux/AccelerometerDispatcher.h"

#include "engine/platform/linux/StatusBarOrientation.h"

namespace engine {

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
    // Built on first call and destroyed at process exit, which runs the destructor's unhooking.
    static AccelerometerDispatcher dispatcher;
    return &dispatcher;
}

AccelerometerDispatcher::AccelerometerDispatcher() : m_delegate(nullptr) {}

AccelerometerDispatcher::~AccelerometerDispatcher() {
    m_delegate = nullptr;
    UIAccelerometer* device = UIAccelerometer::sharedAccelerometer();
    // Clears the device's delegate only while it is still this dispatcher, so a delegate set
    // elsewhere since stays.
    if (device->delegate() == this) {
        device->setDelegate(nullptr);
    }
}

void AccelerometerDispatcher::addDelegate(GEAccelerometerDelegate* delegate) {
    m_delegate = delegate;
    // Null unhooks the dispatcher, so no samples arrive while nothing would receive them.
    UIAccelerometer::sharedAccelerometer()->setDelegate(delegate != nullptr ? this : nullptr);
}

void AccelerometerDispatcher::accelerometer(UIAccelerometer*, const UIAcceleration* acceleration) {
    if (m_delegate == nullptr) {
        return;
    }
    // The raw values are copied first; z and the timestamp pass through unchanged, and portrait or
    // an unknown orientation keeps x and y as they are.
    m_acceleration.x = acceleration->x;
    m_acceleration.y = acceleration->y;
    m_acceleration.z = acceleration->z;
    m_acceleration.timestamp = acceleration->timestamp;

    // Device axes are fixed to the hardware; turn them to the interface.
    const double x = acceleration->x;
    const double y = acceleration->y;
    switch (statusBarOrientation()) {
        // With landscape right, the device sample (x 0.2, y 0.7) reaches the delegate as (-0.7,
        // 0.2).
        case UIInterfaceOrientationLandscapeRight:
            m_acceleration.x = -y;
            m_acceleration.y = x;
            break;
        case UIInterfaceOrientationLandscapeLeft:
            m_acceleration.x = y;
            m_acceleration.y = -x;
            break;
        case UIInterfaceOrientationPortraitUpsideDown:
            // Half a turn: both axes flip. Swapping them as well would mirror the device.
            m_acceleration.x = -x;
            m_acceleration.y = -y;
            break;
        case UIInterfaceOrientationPortrait:
        default:
            break;
    }
    m_delegate->didAccelerate(&m_acceleration);
}

}  // namespace engine
