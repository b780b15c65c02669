/*
 * Tests one-shot actions and callbacks run on the fixture's node: show and hide, GECallFunc and
 * GECallFuncN with their retain counts and copies, GEActionTween feeding a delegate, and
 * GEOrbitCamera moving the node's camera eye. Some tests run an action through the fixture's
 * manager, where one update runs it and removes it. Others call startWithTarget and then step or
 * update with a progress value directly. Receiver counts selector calls and records the nodes
 * passed to it, and TweenedNode records each value and key a tween sends.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GECamera.h"
#include "engine/render/GEActionTween.h"
#include "engine/render/GEActionTweenDelegate.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GECallFuncN.h"
#include "engine/render/GEHide.h"
#include "engine/render/GEOrbitCamera.h"
#include "engine/render/GEReverseTime.h"
#include "engine/render/GEShow.h"
#include "tests/engine/render/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;

namespace {

class Receiver : public GEObject {
public:
    void ping() { ++pings; }
    void pingNode(GENode* node) { nodes.push_back(node); }
    int pings = 0;
    std::vector<GENode*> nodes;
};

class TweenedNode : public GENode, public GEActionTweenDelegate {
public:
    // Each call appends to both vectors, so a value and its key share an index.
    void updateTweenAction(float value, const char* key) override {
        values.push_back(value);
        keys.push_back(key);
    }
    std::vector<float> values;
    std::vector<std::string> keys;
};

}  // namespace

TEST_F(ActionTest, ShowAndHideRunOnceAndLeaveTheManager) {
    node->setVisible(false);
    auto* show = GEShow::create();
    run(show);
    // A single update runs the action and removes it from the manager.
    manager->update(0.016f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(isRunning(show));

    // Reversing a show gives a hide, and reversing that gives a show, as checked by dynamic type.
    GEFiniteTimeAction* hide = show->reverse();
    EXPECT_NE(dynamic_cast<GEHide*>(hide), nullptr);
    run(hide);
    manager->update(0.016f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_NE(dynamic_cast<GEShow*>(hide->reverse()), nullptr);
}

TEST_F(ActionTest, CallbackKeepsItsSelectorTargetAliveAndDoesNothingWithoutSelector) {
    auto* receiver = new Receiver();
    auto* call = GECallFunc::create(receiver, nullptr);
    call->retain();
    // Two holds: the receiver's own from new, plus the one taken by the action.
    EXPECT_EQ(receiver->retainCount(), 2u);
    run(call);
    manager->update(0.016f);
    // With a null selector, running the action calls nothing on the target.
    EXPECT_EQ(receiver->pings, 0);
    receiver->release();
    EXPECT_EQ(receiver->retainCount(), 1u);  // the action still holds it
    call->release();
}

TEST_F(ActionTest, CallbackCopyCallsTheSameSelectorAndRetainsItsTarget) {
    auto* receiver = new Receiver();
    auto* call = GECallFunc::create(receiver, callfunc_selector(&Receiver::ping));
    call->setTag(3);
    auto* copy = static_cast<GECallFunc*>(call->copy());
    EXPECT_EQ(copy->getTag(), 3);
    // Three holds: the one from new, the original action's and the copy's; the copy also keeps the
    // tag.
    EXPECT_EQ(receiver->retainCount(), 3u);
    copy->startWithTarget(node);
    // A zero step is enough to run the selector and finish the action.
    copy->step(0.0f);
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_TRUE(copy->isDone());
    copy->release();
    EXPECT_EQ(receiver->retainCount(), 2u);
    receiver->release();
}

TEST_F(ActionTest, CallbackWithNodeReceivesTheNodeItRunsOn) {
    auto* receiver = new Receiver();
    auto* call = GECallFuncN::create(receiver, callfuncN_selector(&Receiver::pingNode));
    run(call);
    manager->update(0.016f);
    auto* copy = static_cast<GECallFuncN*>(call->copy());
    GENode* other = GENode::create();
    copy->startWithTarget(other);
    copy->step(0.016f);
    // The manager ran the original on the fixture's node, and the copy then ran on other.
    EXPECT_EQ(receiver->nodes, (std::vector<GENode*>{node, other}));
    EXPECT_EQ(copy->getClassTypeInfo(), call->getClassTypeInfo());
    EXPECT_NE(call->getClassTypeInfo(), 0);
    copy->release();
    receiver->release();
}

TEST_F(ActionTest, TweenFeedsItsDelegateAndReversesWithTheSameKey) {
    auto* target = new TweenedNode();
    auto* tween = GEActionTween::create(2.0f, "width", 0.0f, 100.0f);
    tween->startWithTarget(target);
    // A quarter of the way from 0 to 100 is 25.
    tween->update(0.25f);
    GEFiniteTimeAction* back = tween->reverse();
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
    back->startWithTarget(target);
    // The reverse runs from 100 down to 0 over the same 2.0 duration, so a quarter of the way
    // gives 75 under the same key.
    back->update(0.25f);
    EXPECT_EQ(target->values, (std::vector<float>{25.0f, 75.0f}));
    EXPECT_EQ(target->keys, (std::vector<std::string>{"width", "width"}));

    // A node that is not a delegate is left alone.
    tween->startWithTarget(node);
    // node does not implement the delegate, so the update sends nothing and the recorded values
    // stay at two.
    tween->update(0.5f);
    EXPECT_EQ(target->values.size(), 2u);
    target->release();
}

TEST_F(ActionTest, OrbitCameraSwingsTheEyeFromTheTopToTheSide) {
    auto* orbit = GEOrbitCamera::create(1.0f, 1.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f);
    orbit->startWithTarget(node);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With radius 1 the eye starts on the z axis at FLT_EPSILON, and at progress 1 it has swung
    // onto the x axis.
    orbit->update(0.0f);
    node->getCamera()->getEye(&x, &y, &z);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, FLT_EPSILON);
    orbit->update(1.0f);
    node->getCamera()->getEye(&x, &y, &z);
    EXPECT_FLOAT_EQ(x, FLT_EPSILON);
    EXPECT_FLOAT_EQ(y, 0.0f);
    // A zero coordinate computed through trigonometry is not exact in float, hence the near check.
    EXPECT_NEAR(z, 0.0f, 1e-12f);

    EXPECT_NE(dynamic_cast<GEReverseTime*>(orbit->reverse()), nullptr);
}

TEST_F(ActionTest, OrbitCameraWithNaNStartValuesReadsThemFromTheCamera) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    node->getCamera()->setEye(0.0f, 3.0f * FLT_EPSILON, 4.0f * FLT_EPSILON);
    // NaN start values make startWithTarget read the radius and angles from the camera's current
    // eye.
    auto* orbit = GEOrbitCamera::create(1.0f, nan, 0.0f, nan, 0.0f, nan, 0.0f);
    orbit->startWithTarget(node);
    orbit->update(0.5f);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    node->getCamera()->getEye(&x, &y, &z);
    // The eye stays where it was: five default eye distances away.
    EXPECT_NEAR(x, 0.0f, 1e-10f);
    // The eye (0, 3ε, 4ε) has length 5ε, so the radius is 5. Its zenith is acos(4/5) = acos(0.8),
    // and with x = 0 and y positive its azimuth is π/2.
    EXPECT_NEAR(y / FLT_EPSILON, 3.0f, 1e-4f);
    EXPECT_NEAR(z / FLT_EPSILON, 4.0f, 1e-4f);
    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    orbit->sphericalFromCamera(&radius, &zenith, &azimuth);
    EXPECT_NEAR(radius, 5.0f, 1e-4f);
    EXPECT_NEAR(zenith, std::acos(0.8f), 1e-5f);
    EXPECT_NEAR(azimuth, 1.5707964f, 1e-5f);
}
