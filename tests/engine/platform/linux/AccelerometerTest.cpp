/*
 * Checks that samples handed to the shared UIAccelerometer reach a GEAccelerometer's delegate
 * turned to the status bar's orientation, and that the choice of delegate starts and stops
 * delivery. The shared device and the orientation outlive each test, so the fixture's TearDown
 * clears the delegate and puts the orientation back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GEAccelerometerDelegate.h"
#include "engine/platform/GEAccelerometer.h"
#include "engine/platform/linux/AccelerometerDispatcher.h"
#include "engine/platform/linux/StatusBarOrientation.h"
#include "engine/platform/linux/UIAccelerometer.h"

using namespace engine;

namespace {

class RecordingAccelerometerDelegate : public GEAccelerometerDelegate {
public:
    // Copies each sample, so a test can read the last one after the call has returned.
    void didAccelerate(GEAcceleration* acceleration) override { samples.push_back(*acceleration); }
    std::vector<GEAcceleration> samples;
};

class AccelerometerTest : public ::testing::Test {
protected:
    void TearDown() override {
        accelerometer.setDelegate(nullptr);
        // Resets the orientation that the cases change, so a later test starts from landscape
        // right.
        setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    }

    static bool deliver(double x, double y, double z, double timestamp) {
        return UIAccelerometer::sharedAccelerometer()->deliverSample(x, y, z, timestamp);
    }

    GEAccelerometer accelerometer;
    RecordingAccelerometerDelegate recorder;
};

TEST_F(AccelerometerTest, SamplesAreTurnedToTheInterfaceOrientation) {
    struct Case {
        UIInterfaceOrientation orientation;
        double x, y;
        double expectedX, expectedY;
    };
    // Landscape right maps (x, y) to (-y, x), so 0.2, -0.9 becomes 0.9, 0.2. Landscape left maps
    // it to (y, -x). Portrait keeps it, and upside down negates both. An out-of-range orientation,
    // 5, is left as portrait leaves it.
    const Case cases[] = {
        {UIInterfaceOrientationLandscapeRight, 0.2, -0.9, 0.9, 0.2},
        {UIInterfaceOrientationLandscapeRight, -0.5, 0.25, -0.25, -0.5},
        {UIInterfaceOrientationLandscapeLeft, 0.2, -0.9, -0.9, -0.2},
        {UIInterfaceOrientationLandscapeLeft, -0.5, 0.25, 0.25, 0.5},
        {UIInterfaceOrientationPortrait, 0.2, -0.9, 0.2, -0.9},
        // Upside down is half a turn from portrait.
        {UIInterfaceOrientationPortraitUpsideDown, 0.2, -0.9, -0.2, 0.9},
        {static_cast<UIInterfaceOrientation>(5), 0.2, -0.9, 0.2, -0.9},
    };
    accelerometer.setDelegate(&recorder);
    double timestamp = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " x " << c.x << " y " << c.y);
        setStatusBarOrientation(c.orientation);
        // Z and the timestamp pass through unturned, and the timestamp grows each case so that
        // every sample is told apart.
        ASSERT_TRUE(deliver(c.x, c.y, -0.1, timestamp));
        const GEAcceleration& seen = recorder.samples.back();
        EXPECT_DOUBLE_EQ(seen.x, c.expectedX);
        EXPECT_DOUBLE_EQ(seen.y, c.expectedY);
        EXPECT_DOUBLE_EQ(seen.z, -0.1);
        EXPECT_DOUBLE_EQ(seen.timestamp, timestamp);
        timestamp += 0.25;
    }
}

TEST_F(AccelerometerTest, NullDelegateStopsTheDeviceAndANewOneRestartsIt) {
    accelerometer.setDelegate(&recorder);
    // A delegate set on the GEAccelerometer puts the shared dispatcher, not the recorder, on the
    // device.
    EXPECT_EQ(UIAccelerometer::sharedAccelerometer()->delegate(),
              AccelerometerDispatcher::sharedAccelerometerDispather());
    EXPECT_TRUE(deliver(0.0, 1.0, 0.0, 1.0));

    accelerometer.setDelegate(nullptr);
    EXPECT_EQ(UIAccelerometer::sharedAccelerometer()->delegate(), nullptr);
    // With no delegate, deliverSample reports false and the recorder keeps its single sample.
    EXPECT_FALSE(deliver(0.0, 1.0, 0.0, 2.0));
    EXPECT_EQ(recorder.samples.size(), 1u);

    // Only the latest delegate hears the samples.
    RecordingAccelerometerDelegate replaced;
    accelerometer.setDelegate(&replaced);
    accelerometer.setDelegate(&recorder);
    EXPECT_TRUE(deliver(0.0, 1.0, 0.0, 3.0));
    EXPECT_EQ(recorder.samples.size(), 2u);
    EXPECT_TRUE(replaced.samples.empty());
}

}  // namespace
