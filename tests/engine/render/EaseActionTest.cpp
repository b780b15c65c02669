/*
 * Tests the ease actions by the progress each one passes to the action it wraps. Most tests wrap a
 * ProgressProbe, call startWithTarget and then update with a raw progress, and read the eased
 * value from the probe's last. Others wrap a GEMoveBy and read the node's x instead. Together they
 * cover the curves at chosen points, runs through the action manager, reverses, copies, the
 * elastic in-out default period and the back-in dip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/GEActionEase.h"
#include "engine/render/GEEaseBackIn.h"
#include "engine/render/GEEaseBackInOut.h"
#include "engine/render/GEEaseBackOut.h"
#include "engine/render/GEEaseBounce.h"
#include "engine/render/GEEaseBounceIn.h"
#include "engine/render/GEEaseBounceInOut.h"
#include "engine/render/GEEaseBounceOut.h"
#include "engine/render/GEEaseElasticIn.h"
#include "engine/render/GEEaseElasticInOut.h"
#include "engine/render/GEEaseElasticOut.h"
#include "engine/render/GEEaseExponentialIn.h"
#include "engine/render/GEEaseExponentialOut.h"
#include "engine/render/GEEaseIn.h"
#include "engine/render/GEEaseInOut.h"
#include "engine/render/GEEaseOut.h"
#include "engine/render/GEMoveBy.h"
#include "tests/engine/render/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::ProgressProbe;

namespace {

using EaseMaker = std::function<GEActionEase*(GEActionInterval*)>;

// One row of the curve table: a label for the trace, a factory for the ease, the raw progress
// given, and the eased progress the inner action should receive.
struct CurvePoint {
    const char* name;
    EaseMaker make;
    float progress;
    float expected;
};

// Worked out by hand from the curves: powers, the exponential end points,
// the spring at a quarter and a half of its period, the bounce parabolas and
// the back curves' overshoot of 1.70158 (2.5949094 for in-out).
const CurvePoint kCurvePoints[] = {
    {"plain", [](GEActionInterval* a) { return GEActionEase::create(a); }, 0.3f, 0.3f},
    {"in 2", [](GEActionInterval* a) { return GEEaseIn::create(a, 2.0f); }, 0.5f, 0.25f},
    {"out 2", [](GEActionInterval* a) { return GEEaseOut::create(a, 2.0f); }, 0.25f, 0.5f},
    {"in-out 2 first half", [](GEActionInterval* a) { return GEEaseInOut::create(a, 2.0f); }, 0.25f,
     0.125f},
    {"in-out 2 second half", [](GEActionInterval* a) { return GEEaseInOut::create(a, 2.0f); }, 0.75f,
     0.875f},
    {"exponential in at 0", [](GEActionInterval* a) { return GEEaseExponentialIn::create(a); }, 0.0f,
     0.0f},
    {"exponential in at 0.9", [](GEActionInterval* a) { return GEEaseExponentialIn::create(a); }, 0.9f,
     0.499f},
    {"exponential in at 1", [](GEActionInterval* a) { return GEEaseExponentialIn::create(a); }, 1.0f,
     0.999f},
    {"exponential out at 0", [](GEActionInterval* a) { return GEEaseExponentialOut::create(a); }, 0.0f,
     0.0f},
    {"exponential out at 0.1", [](GEActionInterval* a) { return GEEaseExponentialOut::create(a); },
     0.1f, 0.5f},
    {"exponential out at 1", [](GEActionInterval* a) { return GEEaseExponentialOut::create(a); }, 1.0f,
     1.0f},
    {"elastic in at 0", [](GEActionInterval* a) { return GEEaseElasticIn::create(a, 0.3f); }, 0.0f, 0.0f},
    {"elastic in at 1", [](GEActionInterval* a) { return GEEaseElasticIn::create(a, 0.3f); }, 1.0f, 1.0f},
    {"elastic in at a crest", [](GEActionInterval* a) { return GEEaseElasticIn::create(a, 0.3f); }, 0.85f,
     -0.35355339f},
    {"elastic out at a crest", [](GEActionInterval* a) { return GEEaseElasticOut::create(a, 0.3f); },
     0.15f, 1.35355339f},
    {"elastic out at a node", [](GEActionInterval* a) { return GEEaseElasticOut::create(a, 0.3f); },
     0.075f, 1.0f},
    {"elastic in-out at the middle",
     [](GEActionInterval* a) { return GEEaseElasticInOut::create(a, 0.3f); }, 0.5f, 0.5f},
    {"bounce out on the first parabola", [](GEActionInterval* a) { return GEEaseBounceOut::create(a); },
     0.2f, 0.3025f},
    {"bounce out at 4/11", [](GEActionInterval* a) { return GEEaseBounceOut::create(a); },
     4.0f / 11.0f, 1.0f},
    {"bounce out at 1", [](GEActionInterval* a) { return GEEaseBounceOut::create(a); }, 1.0f, 1.0f},
    {"bounce in", [](GEActionInterval* a) { return GEEaseBounceIn::create(a); }, 0.8f, 0.6975f},
    {"bounce in-out first half", [](GEActionInterval* a) { return GEEaseBounceInOut::create(a); }, 0.25f,
     0.1171875f},
    {"bounce in-out at the middle", [](GEActionInterval* a) { return GEEaseBounceInOut::create(a); },
     0.5f, 0.5f},
    {"back in dips", [](GEActionInterval* a) { return GEEaseBackIn::create(a); }, 0.5f, -0.0876975f},
    {"back in at 1", [](GEActionInterval* a) { return GEEaseBackIn::create(a); }, 1.0f, 1.0f},
    {"back out overshoots", [](GEActionInterval* a) { return GEEaseBackOut::create(a); }, 0.5f,
     1.0876975f},
    {"back out at 1", [](GEActionInterval* a) { return GEEaseBackOut::create(a); }, 1.0f, 1.0f},
    {"back in-out first half", [](GEActionInterval* a) { return GEEaseBackInOut::create(a); }, 0.25f,
     -0.0996818f},
    {"back in-out second half", [](GEActionInterval* a) { return GEEaseBackInOut::create(a); }, 0.75f,
     1.0996818f},
};

}  // namespace

// Worked rows: in 2 at 0.5 gives 0.5² = 0.25, and out 2 at 0.25 gives its square root, 0.5. In-out
// 2 at 0.25 doubles to 0.5, squares to 0.25 and halves to 0.125; at 0.75 it gives 1 - 0.125 =
// 0.875.
TEST_F(ActionTest, EaseCurvesPassTheExpectedProgressToTheInnerAction) {
    for (const CurvePoint& point : kCurvePoints) {
        SCOPED_TRACE(point.name);
        // Each row gets a new probe, so no value carries over from the row before.
        auto* probe = ProgressProbe::create(2.0f);
        GEActionEase* ease = point.make(probe);
        // The ease reports the duration of the action it wraps, here 2 s.
        EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
        ease->startWithTarget(node);
        // Starting the ease also starts the inner action on the same node.
        EXPECT_EQ(probe->getTarget(), node);
        ease->update(point.progress);
        // A tolerance of 2e-6 leaves room for float rounding in the curve formulas.
        EXPECT_NEAR(probe->last(), point.expected, 2e-6f);
    }
}

TEST_F(ActionTest, ExponentialEndPointsAreExact) {
    auto* probe = ProgressProbe::create(1.0f);
    auto* in = GEEaseExponentialIn::create(probe);
    in->startWithTarget(node);
    in->update(0.0f);
    // These are exact comparisons: at the end points the exponential curves must give exactly 0
    // and 1, which a near check would not catch.
    EXPECT_EQ(probe->last(), 0.0f);
    auto* out = GEEaseExponentialOut::create(probe);
    out->startWithTarget(node);
    out->update(1.0f);
    EXPECT_EQ(probe->last(), 1.0f);
    EXPECT_EQ(GEEaseBounce::bounceTime(1.0f), 1.0f);
}

TEST_F(ActionTest, EaseWrapperCountsItsOwnTimeAndStopsItsInnerAction) {
    auto* move = GEMoveBy::create(1.0f, GEPoint(100.0f, 0.0f));
    auto* ease = GEEaseIn::create(move, 2.0f);
    run(ease);
    // Ticks of 0 and then 0.5 s bring the one-second ease to half its time. In 2 turns 0.5 into
    // 0.25, so the move has gone 25 of its 100 points.
    manager->update(0.0f);
    manager->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-4f);
    EXPECT_FLOAT_EQ(move->getElapsed(), 0.0f);  // updated, never stepped
    manager->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4f);
    // When the ease finishes it stops the inner move, which clears that move's target, and the
    // manager no longer runs the ease.
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_FALSE(isRunning(ease));
}

TEST_F(ActionTest, EaseReversesUseTheMirrorCurveAndReversedInner) {
    struct Case {
        const char* name;
        EaseMaker make;
        float progress;
        float expected;
    };
    // Worked reverses: in 2 becomes in 0.5, so 0.5 gives √0.5 ≈ 0.7071. Out 2 becomes out 0.5, so
    // 0.5 gives 0.5² = 0.25. The other rows reuse values of the mirror curve from the table above.
    const Case cases[] = {
        {"in 2 reverses to in 0.5", [](GEActionInterval* a) { return GEEaseIn::create(a, 2.0f); }, 0.5f,
         0.70710678f},
        {"out 2 reverses to out 0.5", [](GEActionInterval* a) { return GEEaseOut::create(a, 2.0f); }, 0.5f,
         0.25f},
        {"exponential in reverses to out", [](GEActionInterval* a) { return GEEaseExponentialIn::create(a); },
         1.0f, 1.0f},
        {"back in reverses to back out", [](GEActionInterval* a) { return GEEaseBackIn::create(a); }, 0.5f,
         1.0876975f},
        {"bounce out reverses to bounce in", [](GEActionInterval* a) { return GEEaseBounceOut::create(a); },
         0.8f, 0.6975f},
        {"elastic out reverses to elastic in",
         [](GEActionInterval* a) { return GEEaseElasticOut::create(a, 0.3f); }, 0.85f, -0.35355339f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* move = GEMoveBy::create(1.0f, GEPoint(100.0f, 0.0f));
        GEFiniteTimeAction* back = c.make(move)->reverse();
        ASSERT_NE(back, nullptr);
        // All cases share one node, so each reversed move starts again from x = 0.
        node->setPosition(0.0f, 0.0f);
        back->startWithTarget(node);
        // For in 2 reversed at 0.5, the node ends at -100 × 0.7071 = -70.71.
        back->update(c.progress);
        // The reversed move goes left: its position is minus the curve's value.
        EXPECT_NEAR(node->getPositionX(), -100.0f * c.expected, 2e-4f);
    }
}

TEST_F(ActionTest, ElasticInOutWithZeroPeriodSettlesOnTheDefaultSpring) {
    auto* ease = GEEaseElasticInOut::create(ProgressProbe::create(1.0f), 0.0f);
    ease->startWithTarget(node);
    ease->update(0.0f);
    ease->update(1.0f);
    EXPECT_EQ(ease->getPeriod(), 0.0f);  // the end points do not touch it
    // The first update between the end points replaces the zero period with 0.3 × 1.5 and keeps
    // it.
    ease->update(0.25f);
    EXPECT_EQ(ease->getPeriod(), 0.3f * 1.5f);
    // 0.3f × 1.5f rounds to 0.45000002 in float, and the two are compared exactly.
    EXPECT_EQ(ease->getPeriod(), 0.45000002f);
}

TEST_F(ActionTest, BackInDipsBelowZeroBeforeItArrives) {
    auto* probe = ProgressProbe::create(1.0f);
    auto* ease = GEEaseBackIn::create(probe);
    ease->startWithTarget(node);
    float lowest = 1.0f;
    float lowestAt = 0.0f;
    // Samples progress 0, 0.01, … up to 1, and keeps the lowest eased value and the progress where
    // it occurred.
    for (int i = 0; i <= 100; ++i) {
        ease->update(static_cast<float>(i) / 100.0f);
        if (probe->last() < lowest) {
            lowest = probe->last();
            lowestAt = static_cast<float>(i) / 100.0f;
        }
    }
    // The curve bottoms out near -0.1 at about progress 0.42, yet it still ends exactly at 1.
    EXPECT_NEAR(lowest, -0.1f, 0.001f);
    EXPECT_NEAR(lowestAt, 0.42f, 0.015f);
    EXPECT_FLOAT_EQ(probe->last(), 1.0f);
}

TEST_F(ActionTest, EaseCopiesKeepTheirParametersButOnlyThePlainWrapperKeepsTheTag) {
    auto* plain = GEActionEase::create(GEMoveBy::create(1.0f, GEPoint(10.0f, 0.0f)));
    plain->setTag(5);
    auto* rate = GEEaseIn::create(GEMoveBy::create(1.0f, GEPoint(10.0f, 0.0f)), 3.0f);
    rate->setTag(6);
    auto* plainCopy = static_cast<GEActionEase*>(plain->copy());
    auto* rateCopy = static_cast<GEEaseIn*>(rate->copy());
    EXPECT_EQ(plainCopy->getTag(), 5);
    // The copy of the rate ease starts with the tag -1, while the plain copy kept its tag of 5.
    EXPECT_EQ(rateCopy->getTag(), -1);
    EXPECT_FLOAT_EQ(rateCopy->getRate(), 3.0f);
    // The copy wraps its own copy of the move, not the original one.
    EXPECT_NE(rateCopy->getInnerAction(), rate->getInnerAction());
    rateCopy->startWithTarget(node);
    rateCopy->update(0.5f);
    // Rate 3 survives the copy: 0.5³ = 0.125 of the 10-point move is 1.25.
    EXPECT_NEAR(node->getPositionX(), 1.25f, 1e-5f);
    // The test releases both copies itself.
    plainCopy->release();
    rateCopy->release();
}
