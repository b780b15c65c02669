#pragma once

namespace engine {

// One raw sample of the device accelerometer, in units of gravity.
struct UIAcceleration {
    double x;
    double y;
    double z;
    double timestamp;
};

class UIAccelerometer;

class UIAccelerometerDelegate {
public:
    virtual ~UIAccelerometerDelegate() = default;
    virtual void accelerometer(UIAccelerometer* accelerometer, const UIAcceleration* acceleration) = 0;
};

// The device accelerometer. A desktop has none, so samples come from whoever
// drives it (tests, tools) through deliverSample; they reach the delegate only
// while one is set, as on the device.
class UIAccelerometer {
public:
    static UIAccelerometer* sharedAccelerometer();

    UIAccelerometerDelegate* delegate() const { return m_delegate; }
    void setDelegate(UIAccelerometerDelegate* delegate) { m_delegate = delegate; }

    // Returns whether a delegate received the sample.
    bool deliverSample(double x, double y, double z, double timestamp);

    constexpr UIAccelerometer() = default;

private:
    UIAccelerometerDelegate* m_delegate = nullptr;
};

}  // namespace engine
