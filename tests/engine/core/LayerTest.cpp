/*
 * Tests how a layer's touch, keypad and accelerometer switches interact with entering and leaving
 * the scene and with input suspension. Each recording layer logs the input that reaches it under
 * its name. sendInput fires one touch, a back key, a menu key and an accelerometer sample through
 * the director's dispatchers and returns what was logged, so each expectation is a list of events.
 * The fixture keeps every layer it makes. In TearDown it calls onExit on those still running,
 * releases them, and purges the director and the pool, so no registration outlives a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GELayer.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/platform/GEAccelerometer.h"
#include "engine/platform/linux/UIAccelerometer.h"

using namespace engine;

namespace {

// A layer that notes what reached it under its name.
class RecordingLayer : public GELayer {
public:
    // Calls init() itself because the layer is built with new rather than a create function.
    RecordingLayer(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) { init(); }

    void touchesBegan(GESet*, void*) override { m_log->push_back(m_name + ".touches"); }
    void backKeyPressed() override { m_log->push_back(m_name + ".back"); }
    void menuKeyPressed() override { m_log->push_back(m_name + ".menu"); }
    void didAccelerate(GEAcceleration*) override { m_log->push_back(m_name + ".accelerate"); }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class LayerInputTest : public ::testing::Test {
protected:
    void SetUp() override { director = GEDirector::sharedDirector(); }
    void TearDown() override {
        for (GELayer* layer : layers) {
            // A running layer is still registered with the dispatchers, so it leaves before it is
            // released.
            if (layer->isRunning()) {
                layer->onExit();
            }
            layer->release();
        }
        director->purgeDirector();
        GEPoolManager::purgePoolManager();
    }

    RecordingLayer* makeLayer(const std::string& name) {
        auto* layer = new RecordingLayer(name, &log);
        layers.push_back(layer);
        return layer;
    }

    // A layer with touch and keys on, suspended while running, then off the scene.
    RecordingLayer* suspendedLayerThatLeft() {
        RecordingLayer* layer = makeLayer("a");
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->onEnter();
        // It is suspended before it leaves, so the reentry tests start from a layer that left
        // while suspended.
        layer->suspendInput();
        layer->onExit();
        return layer;
    }

    // One finger down, one back key, one menu key and one accelerometer sample.
    std::vector<std::string> sendInput() {
        log.clear();
        auto* touches = new GESet();
        // Autoreleased, so the pool frees the set after dispatch.
        touches->autorelease();
        auto* touch = new GETouch();
        touch->setTouchInfo(0, 10.0f, 10.0f);
        touches->addObject(touch);
        touch->release();
        // Only the began phase is sent, which is the only touch hook the recording layer
        // overrides.
        director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        director->getKeypadDispatcher()->dispatchKeypadMSG(GEKeypadDispatcher::kTypeBackClicked);
        director->getKeypadDispatcher()->dispatchKeypadMSG(GEKeypadDispatcher::kTypeMenuClicked);
        UIAccelerometer::sharedAccelerometer()->deliverSample(0.1, 0.2, 0.3, 1.0);
        std::vector<std::string> taken;
        // Swapping hands back the events and leaves the log empty for the next call.
        taken.swap(log);
        return taken;
    }

    GEDirector* director = nullptr;
    std::vector<std::string> log;
    std::vector<GELayer*> layers;
};

using Lines = std::vector<std::string>;

TEST_F(LayerInputTest, SwitchesTakeEffectOnlyWhileRunning) {
    RecordingLayer* layer = makeLayer("a");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    // Switches set before entering register nothing.
    EXPECT_EQ(sendInput(), Lines{});

    layer->onEnter();
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu", "a.accelerate"}));

    layer->onExit();
    EXPECT_EQ(sendInput(), Lines{});
    // The dispatchers let go of the layer as well, once the frame's pool is drained.
    GEPoolManager::sharedPoolManager()->pop();
    // Only the reference from new is left.
    EXPECT_EQ(layer->retainCount(), 1u);
}

TEST_F(LayerInputTest, SwitchingWhileRunningRegistersAndUnregistersAtOnce) {
    RecordingLayer* layer = makeLayer("a");
    layer->onEnter();
    EXPECT_EQ(sendInput(), Lines{});
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu", "a.accelerate"}));
    // Setting the same value again registers nothing twice.
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu", "a.accelerate"}));
    layer->setTouchEnabled(false);
    layer->setKeypadEnabled(false);
    layer->setAccelerometerEnabled(false);
    EXPECT_EQ(sendInput(), Lines{});
}

TEST_F(LayerInputTest, TheLastLayerToEnterOwnsTheAccelerometerAndAnyLeavingOneClearsIt) {
    RecordingLayer* first = makeLayer("first");
    RecordingLayer* second = makeLayer("second");
    first->setAccelerometerEnabled(true);
    second->setAccelerometerEnabled(true);
    first->onEnter();
    second->onEnter();
    EXPECT_EQ(sendInput(), Lines{"second.accelerate"});
    // Finishing the enter transition also claims the accelerometer, which moves it from second
    // back to first.
    first->onEnterTransitionFinished();
    EXPECT_EQ(sendInput(), Lines{"first.accelerate"});
    second->onExit();
    // Second leaving clears the accelerometer even though first, now the owner, still has it
    // enabled.
    EXPECT_EQ(sendInput(), Lines{});
}

TEST_F(LayerInputTest, SuspensionMutesTouchAndKeysButNotTheAccelerometer) {
    RecordingLayer* layer = makeLayer("a");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    layer->onEnter();
    layer->suspendInput();
    EXPECT_TRUE(layer->isTouchSuspended());
    EXPECT_TRUE(layer->isKeypadSuspended());
    EXPECT_TRUE(layer->isTouchEnabled());
    // Samples still arrive while suspended, but touch and keys stop even though their switches
    // stay on.
    EXPECT_EQ(sendInput(), Lines{"a.accelerate"});
    layer->restoreInput();
    EXPECT_FALSE(layer->isTouchSuspended());
    EXPECT_FALSE(layer->isKeypadSuspended());
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu", "a.accelerate"}));
}

TEST_F(LayerInputTest, SuspendingADisabledChannelMarksNothingAndRestoresNothing) {
    RecordingLayer* layer = makeLayer("a");
    layer->onEnter();
    layer->suspendInput();
    EXPECT_FALSE(layer->isTouchSuspended());
    EXPECT_FALSE(layer->isKeypadSuspended());
    // Enabled in between: registered by the switch, and restore adds nothing.
    layer->setTouchEnabled(true);
    layer->restoreInput();
    // Only touch was enabled, and it is delivered once.
    EXPECT_EQ(sendInput(), Lines{"a.touches"});
}

TEST_F(LayerInputTest, RestoringAfterTheSwitchWentOffClearsTheMarkWithoutRegistering) {
    RecordingLayer* layer = makeLayer("a");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->onEnter();
    layer->suspendInput();
    layer->setTouchEnabled(false);
    layer->setKeypadEnabled(false);
    layer->restoreInput();
    EXPECT_FALSE(layer->isTouchSuspended());
    EXPECT_FALSE(layer->isKeypadSuspended());
    // Turning the switches off unregistered the layer, so restore only clears the marks.
    EXPECT_EQ(sendInput(), Lines{});
}

TEST_F(LayerInputTest, ASuspendedLayerThatReentersIsRegisteredOnceOnly) {
    RecordingLayer* layer = suspendedLayerThatLeft();
    layer->onEnter();
    // Entering registered it again, and the marks say so.
    EXPECT_FALSE(layer->isTouchSuspended());
    EXPECT_FALSE(layer->isKeypadSuspended());
    layer->restoreInput();
    // The helper never turns on the accelerometer. Each event appears once, which shows the layer
    // is not registered twice.
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu"}));
    // A screen shown again and then covered is suspended like any other.
    layer->suspendInput();
    EXPECT_EQ(sendInput(), Lines{});
    layer->restoreInput();
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu"}));
}

TEST_F(LayerInputTest, RestoringALayerOffTheSceneRegistersItOnlyWhenItEnters) {
    RecordingLayer* layer = suspendedLayerThatLeft();
    layer->restoreInput();
    // Restoring off the scene clears the mark but registers nothing, so no input arrives until
    // onEnter.
    EXPECT_FALSE(layer->isTouchSuspended());
    EXPECT_EQ(sendInput(), Lines{});
    layer->onEnter();
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu"}));
}

// A standard layer that runs a step when a touch reaches it.
class TriggerLayer : public GELayer {
public:
    TriggerLayer() { init(); }
    void touchesBegan(GESet*, void*) override {
        if (onTouch) {
            onTouch();
        }
    }
    std::function<void()> onTouch;
};

// Suspends and restores in any order, from a press or from outside one (a
// server's answer): the dispatchers hold the layer exactly when its marks
// say it is not suspended, and a suspension takes one restore to undo.
TEST_F(LayerInputTest, TheDispatchersHoldTheLayerExactlyWhenItIsNotSuspended) {
    struct Case {
        const char* steps;  // s: suspend, r: restore, S/R: with children
        bool suspended;
    };
    const std::vector<Case> cases = {
        {"s", true},    {"ss", true},  {"ssr", false}, {"srs", true},  {"rs", true},
        {"srr", false}, {"r", false},  {"sr", false},  {"sSrR", false}, {"SsR", false},
    };
    // Every sequence runs both directly and from inside a touch delivery. In the second case the
    // steps change registrations while the touch dispatcher is in the middle of delivering.
    for (const bool inAPress : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.steps) + (inAPress ? " in a press" : " outside a press"));
            auto* trigger = new TriggerLayer();
            layers.push_back(trigger);
            trigger->setTouchEnabled(true);
            trigger->onEnter();
            RecordingLayer* layer = makeLayer("a");
            layer->setTouchEnabled(true);
            layer->setKeypadEnabled(true);
            layer->onEnter();
            auto run = [&] {
                for (const char* step = c.steps; *step != '\0'; ++step) {
                    switch (*step) {
                        case 's': layer->suspendInput(); break;
                        case 'r': layer->restoreInput(); break;
                        case 'S': layer->suspendInputWithChildren(); break;
                        // Any letter other than s, r or S restores with children, and only R is
                        // used for that.
                        default: layer->restoreInputWithChildren(); break;
                    }
                }
            };
            if (inAPress) {
                trigger->onTouch = run;
                sendInput();
                // Cleared so that later sendInput calls in this case do not run the steps again.
                trigger->onTouch = nullptr;
            } else {
                run();
            }
            EXPECT_EQ(layer->isTouchSuspended(), c.suspended);
            EXPECT_EQ(layer->isKeypadSuspended(), c.suspended);
            EXPECT_EQ(sendInput(), c.suspended ? Lines{} : (Lines{"a.touches", "a.back", "a.menu"}));
            // Whatever came before, one restore gives the layer its input back.
            layer->restoreInput();
            EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu"}));
            // Both leave the scene so the next case starts with no registrations, and the fixture
            // still releases them at the end.
            trigger->onExit();
            layer->onExit();
        }
    }
}

TEST_F(LayerInputTest, SuspensionWithChildrenReachesLayersAtAnyDepthThroughPlainNodes) {
    RecordingLayer* root = makeLayer("root");
    RecordingLayer* child = makeLayer("child");
    RecordingLayer* deep = makeLayer("deep");
    auto* plain = new GENode();
    root->addChild(child);
    root->addChild(plain);
    plain->addChild(deep);
    // The root now holds the plain node, so the test's own reference is dropped.
    plain->release();
    for (GELayer* layer : {static_cast<GELayer*>(root), static_cast<GELayer*>(child), static_cast<GELayer*>(deep)}) {
        layer->setKeypadEnabled(true);
    }
    root->onEnter();
    // Keys are registered after the children entered.
    EXPECT_EQ(sendInput(), (Lines{"child.back", "deep.back", "root.back", "child.menu", "deep.menu", "root.menu"}));

    root->suspendInputWithChildren();
    EXPECT_TRUE(deep->isKeypadSuspended());
    // Suspending with children mutes every layer in the tree, including the one under the plain
    // node.
    EXPECT_EQ(sendInput(), Lines{});
    root->restoreInputWithChildren();
    EXPECT_FALSE(deep->isKeypadSuspended());
    // Re-registered in the order of the walk: the layer, then its descendants.
    EXPECT_EQ(sendInput(), (Lines{"root.back", "child.back", "deep.back", "root.menu", "child.menu", "deep.menu"}));
    root->onExit();
    // Takes the children and the plain node out of the tree before TearDown releases the layers.
    root->removeAllChildren(true);
}

// Leaves the keypad when the back key reaches it, as a closing popup would.
class LeavingOnBackLayer : public GELayer {
public:
    LeavingOnBackLayer() { init(); }
    // Turning the keypad off inside its own back handler removes this layer while the dispatcher
    // is still delivering.
    void backKeyPressed() override { setKeypadEnabled(false); }
};

TEST_F(LayerInputTest, ALayerLeavingTheKeypadDuringAKeyPressDoesNotStopTheOthers) {
    auto* leaving = new LeavingOnBackLayer();
    layers.push_back(leaving);
    RecordingLayer* staying = makeLayer("staying");
    leaving->setKeypadEnabled(true);
    staying->setKeypadEnabled(true);
    leaving->onEnter();
    staying->onEnter();
    // The leaving layer logs nothing, and the staying layer still gets both keys in the same pass.
    EXPECT_EQ(sendInput(), (Lines{"staying.back", "staying.menu"}));
    EXPECT_FALSE(leaving->isKeypadEnabled());
    // A second round shows that the staying layer's registration survived the removal.
    EXPECT_EQ(sendInput(), (Lines{"staying.back", "staying.menu"}));
}

TEST_F(LayerInputTest, ALayerIsWindowSizedAndPlacedByItsOrigin) {
    GELayer* layer = GELayer::create();
    ASSERT_NE(layer, nullptr);
    // The layer ignores its anchor point for positioning, so its origin places it even though the
    // anchor reads 0.5.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().x, 0.5f);
    EXPECT_TRUE(layer->getContentSize().equals(director->getWinSize()));
    // The default touchBegan claims the touch, even with null arguments.
    EXPECT_TRUE(layer->touchBegan(nullptr, nullptr));
    GEScene* scene = GEScene::create();
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(scene->getContentSize().equals(director->getWinSize()));
}

}  // namespace
