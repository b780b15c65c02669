/*
 * Checks the profiling helper's per-section records and its own clock. Measurements recorded under
 * a name gather into a record, and the helper reports that record's current value, running average
 * and maximum, with -1 meaning no value. Each test forgets the singleton before and after it runs,
 * so getInstance always gives a fresh helper with profiling off.
 */
#include <gtest/gtest.h>

#include "game/foundation/VRKTimeProfileHelper.h"
#include "tests/support/GameState.h"

using VRKLibrary::VRKTimeProfileHelper;

namespace {

class TimeProfileTest : public ::testing::Test {
protected:
    // The singleton is cleared on both sides so that records and the enabled flag never carry from
    // one test to the next, whatever order the tests run in.
    void SetUp() override { testsupport::forgetSingletons<VRKTimeProfileHelper>(); }
    void TearDown() override { testsupport::forgetSingletons<VRKTimeProfileHelper>(); }
};

TEST_F(TimeProfileTest, ARecordWithoutAFinishedMeasurementHasNoValue) {
    VRKTimeProfileHelper* profile = VRKTimeProfileHelper::getInstance();
    EXPECT_EQ(profile->findRecord("GameEventTarget::updateET"), nullptr);
    // -1 is the helper's sign for "no value", and a null record gets it too.
    EXPECT_FLOAT_EQ(profile->currentValue(nullptr), -1.0f);
    EXPECT_FLOAT_EQ(profile->averageValue(nullptr), -1.0f);

    profile->recordMeasurement("Section_A", 5);
    VRKTimeProfileHelper::Record* record = profile->findRecord("Section_A");
    ASSERT_NE(record, nullptr);
    // A measurement still running hides the values.
    record->running = true;
    // Both the current value and the average are hidden by the running flag, even though a
    // finished measurement of 5 is already stored.
    EXPECT_FLOAT_EQ(profile->currentValue(record), -1.0f);
    EXPECT_FLOAT_EQ(profile->averageValue(record), -1.0f);
}

TEST_F(TimeProfileTest, CurrentAverageAndMaximumOfAllMeasurementsUntilReset) {
    VRKTimeProfileHelper* profile = VRKTimeProfileHelper::getInstance();
    for (int duration : {2, 6, 4}) {
        profile->recordMeasurement("Section_B", duration);
    }
    VRKTimeProfileHelper::Record* record = profile->findRecord("Section_B");
    ASSERT_NE(record, nullptr);
    // After 2, 6 and 4, the current value is the last one, 4. The average is (2 + 6 + 4) / 3 = 4
    // and the maximum is 6. Adding 1 gives a sum of 13 over four measurements.
    EXPECT_FLOAT_EQ(profile->currentValue(record), 4.0f);
    EXPECT_FLOAT_EQ(profile->averageValue(record), 4.0f);
    EXPECT_EQ(record->max, 6);
    profile->recordMeasurement("Section_B", 1);
    EXPECT_FLOAT_EQ(profile->averageValue(record), 13.0f / 4);

    // resetAll clears the numbers but keeps the record, so the same pointer stays valid and reads
    // as no value with a maximum of 0.
    profile->resetAll();
    EXPECT_FLOAT_EQ(profile->currentValue(record), -1.0f);
    EXPECT_FLOAT_EQ(profile->averageValue(record), -1.0f);
    EXPECT_EQ(record->max, 0);
}

TEST_F(TimeProfileTest, ItsOwnClockRunsOnlyWhileProfilingIsOn) {
    VRKTimeProfileHelper* profile = VRKTimeProfileHelper::getInstance();
    EXPECT_FALSE(profile->isEnabled());
    // While profiling is off, update drops the step. Once it is on, steps add up: 0.5 + 0.25 =
    // 0.75.
    profile->update(0.5f);
    EXPECT_FLOAT_EQ(profile->getElapsed(), 0.0f);
    profile->setEnabled(true);
    profile->update(0.5f);
    profile->update(0.25f);
    EXPECT_FLOAT_EQ(profile->getElapsed(), 0.75f);
}

}  // namespace
