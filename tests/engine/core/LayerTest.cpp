#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEAccelerometer.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GELayer.h"
#include "engine/core/GELayerColor.h"
#include "engine/core/GELayerGradient.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/platform/linux/UIAccelerometer.h"

using namespace engine;

namespace {

// A layer that notes what reached it under its name.
class RecordingLayer : public GELayer {
public:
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

    // One finger down, one back key, one menu key and one accelerometer sample.
    std::vector<std::string> sendInput() {
        log.clear();
        auto* touches = new GESet();
        touches->autorelease();
        auto* touch = new GETouch();
        touch->setTouchInfo(0, 10.0f, 10.0f);
        touches->addObject(touch);
        touch->release();
        director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        director->getKeypadDispatcher()->dispatchKeypadMSG(GEKeypadDispatcher::kTypeBackClicked);
        director->getKeypadDispatcher()->dispatchKeypadMSG(GEKeypadDispatcher::kTypeMenuClicked);
        UIAccelerometer::sharedAccelerometer()->deliverSample(0.1, 0.2, 0.3, 1.0);
        std::vector<std::string> taken;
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
    EXPECT_EQ(sendInput(), Lines{});

    layer->onEnter();
    EXPECT_EQ(sendInput(), (Lines{"a.touches", "a.back", "a.menu", "a.accelerate"}));

    layer->onExit();
    EXPECT_EQ(sendInput(), Lines{});
    // The dispatchers let go of the layer as well, once the frame's pool is drained.
    GEPoolManager::sharedPoolManager()->pop();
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
    first->onEnterTransitionFinished();
    EXPECT_EQ(sendInput(), Lines{"first.accelerate"});
    second->onExit();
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
    EXPECT_EQ(sendInput(), Lines{});
}

TEST_F(LayerInputTest, ASuspendedLayerThatReentersIsRegisteredOnceOnly) {
    RecordingLayer* layer = makeLayer("a");
    layer->setTouchEnabled(true);
    layer->onEnter();
    layer->suspendInput();
    layer->onExit();
    layer->onEnter();
    EXPECT_TRUE(layer->isTouchSuspended());
    layer->restoreInput();
    EXPECT_EQ(sendInput(), Lines{"a.touches"});
}

TEST_F(LayerInputTest, SuspensionWithChildrenReachesLayersAtAnyDepthThroughPlainNodes) {
    RecordingLayer* root = makeLayer("root");
    RecordingLayer* child = makeLayer("child");
    RecordingLayer* deep = makeLayer("deep");
    auto* plain = new GENode();
    root->addChild(child);
    root->addChild(plain);
    plain->addChild(deep);
    plain->release();
    for (GELayer* layer : {static_cast<GELayer*>(root), static_cast<GELayer*>(child), static_cast<GELayer*>(deep)}) {
        layer->setKeypadEnabled(true);
    }
    root->onEnter();
    // Keys are registered after the children entered.
    EXPECT_EQ(sendInput(), (Lines{"child.back", "deep.back", "root.back", "child.menu", "deep.menu", "root.menu"}));

    root->suspendInputWithChildren();
    EXPECT_TRUE(deep->isKeypadSuspended());
    EXPECT_EQ(sendInput(), Lines{});
    root->restoreInputWithChildren();
    EXPECT_FALSE(deep->isKeypadSuspended());
    // Re-registered in the order of the walk: the layer, then its descendants.
    EXPECT_EQ(sendInput(), (Lines{"root.back", "child.back", "deep.back", "root.menu", "child.menu", "deep.menu"}));
    root->onExit();
    root->removeAllChildren(true);
}

// Leaves the keypad when the back key reaches it, as a closing popup would.
class LeavingOnBackLayer : public GELayer {
public:
    LeavingOnBackLayer() { init(); }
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
    EXPECT_EQ(sendInput(), (Lines{"staying.back", "staying.menu"}));
    EXPECT_FALSE(leaving->isKeypadEnabled());
    EXPECT_EQ(sendInput(), (Lines{"staying.back", "staying.menu"}));
}

TEST_F(LayerInputTest, ALayerIsWindowSizedAndPlacedByItsOrigin) {
    GELayer* layer = GELayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FLOAT_EQ(layer->getAnchorPoint().x, 0.5f);
    EXPECT_TRUE(layer->getContentSize().equals(director->getWinSize()));
    EXPECT_TRUE(layer->touchBegan(nullptr, nullptr));
    GEScene* scene = GEScene::create();
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(scene->getContentSize().equals(director->getWinSize()));
}

// Colour and gradient arithmetic needs no GL: the quad and its corner colours.
class LayerColourTest : public ::testing::Test {
protected:
    void TearDown() override {
        GEDirector::sharedDirector()->purgeDirector();
        GEPoolManager::purgePoolManager();
    }

    static void expectCorner(const GELayerColor* layer, int corner, float r, float g, float b, float a) {
        const Color4F& c = layer->getSquareColors()[corner];
        EXPECT_NEAR(c.r, r, 1e-4f) << "corner " << corner;
        EXPECT_NEAR(c.g, g, 1e-4f) << "corner " << corner;
        EXPECT_NEAR(c.b, b, 1e-4f) << "corner " << corner;
        EXPECT_NEAR(c.a, a, 1e-4f) << "corner " << corner;
    }
};

TEST_F(LayerColourTest, AColourLayerSpansItsSizeWithOneColour) {
    GELayerColor* layer = GELayerColor::create(Color4B{255, 51, 0, 128}, 100.0f, 50.0f);
    ASSERT_NE(layer, nullptr);
    const Vertex2F* v = layer->getSquareVertices();
    const float expected[4][2] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        expectCorner(layer, i, 1.0f, 0.2f, 0.0f, 128 / 255.0f);
    }
    EXPECT_EQ(layer->getBlendFunc(), (BlendFunc{770, 771}));
    layer->setPosition(30.0f, 40.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].x, 100.0f);

    layer->setOpacity(255);
    layer->setColor(Color3B{0, 0, 255});
    for (int i = 0; i < 4; ++i) {
        expectCorner(layer, i, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    layer->setOpacityModifyRGB(true);
    EXPECT_FALSE(layer->isOpacityModifyRGB());
}

TEST_F(LayerColourTest, OnlyTheColourLayersOwnSizeSetterMovesTheQuad) {
    GELayerColor* layer = GELayerColor::create(Color4B{1, 2, 3, 4}, 10.0f, 20.0f);
    static_cast<GENode*>(layer)->setContentSize(GESize(300.0f, 400.0f));
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 300.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].x, 10.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].y, 20.0f);
    layer->setContentSize(GESize(30.0f, 40.0f));
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[1].x, 30.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[2].y, 40.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].y, 40.0f);
}

TEST_F(LayerColourTest, GradientCornersFollowTheVector) {
    const Color4B red{255, 0, 0, 255};
    const Color4B blue{0, 0, 255, 255};
    const float c = 1.4142135f;
    const float d = 2.828427f;
    struct Case {
        const char* name;
        GEPoint vector;
        bool compressed;
        float startShare[4];  // how much of the start colour each corner gets
    };
    const Case cases[] = {
        {"left to right", GEPoint(1, 0), true, {1, 0, 1, 0}},
        {"top to bottom (default)", GEPoint(0, -1), true, {0, 0, 1, 1}},
        {"bottom to top, not normalised", GEPoint(0, 7), true, {1, 1, 0, 0}},
        {"top to bottom uncompressed", GEPoint(0, -1), false, {(c - 1) / d, (c - 1) / d, (c + 1) / d, (c + 1) / d}},
        {"diagonal", GEPoint(1, 1), true, {1, 0.5f, 0.5f, 0}},
        {"zero vector: the plain colour", GEPoint(0, 0), true, {1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GELayerGradient* layer = GELayerGradient::create(red, blue, k.vector);
        ASSERT_NE(layer, nullptr);
        layer->setCompressedInterpolation(k.compressed);
        for (int corner = 0; corner < 4; ++corner) {
            const float s = k.startShare[corner];
            // With no vector every corner is the layer colour: red, and opaque.
            expectCorner(layer, corner, s, 0.0f, 1.0f - s, 1.0f);
        }
    }
}

TEST_F(LayerColourTest, GradientOpacitiesScaleWithTheLayerOpacity) {
    GELayerGradient* layer = GELayerGradient::create(Color4B{0, 255, 0, 255}, Color4B{0, 0, 0, 51}, GEPoint(1, 0));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getStartOpacity(), 255);
    EXPECT_EQ(layer->getEndOpacity(), 51);
    expectCorner(layer, 0, 0.0f, 1.0f, 0.0f, 1.0f);
    expectCorner(layer, 1, 0.0f, 0.0f, 0.0f, 0.2f);
    layer->setOpacity(102);
    expectCorner(layer, 0, 0.0f, 1.0f, 0.0f, 0.4f);
    expectCorner(layer, 1, 0.0f, 0.0f, 0.0f, 0.08f);
    layer->setEndColor(Color3B{255, 255, 255});
    layer->setStartOpacity(0);
    expectCorner(layer, 0, 0.0f, 1.0f, 0.0f, 0.0f);
    expectCorner(layer, 1, 1.0f, 1.0f, 1.0f, 0.08f);
}

TEST_F(LayerColourTest, APlainGradientLayerShadesNothingUntilItsPropertiesAreSet) {
    GELayerGradient* layer = GELayerGradient::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isCompressedInterpolation());
    EXPECT_FLOAT_EQ(layer->getVector().x, 0.0f);
    EXPECT_FLOAT_EQ(layer->getVector().y, 0.0f);
    for (int corner = 0; corner < 4; ++corner) {
        expectCorner(layer, corner, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    // As a scene file sets them, one by one.
    layer->setStartColor(Color3B{255, 0, 0});
    layer->setEndColor(Color3B{0, 0, 255});
    layer->setOpacity(255);
    layer->setStartOpacity(255);
    layer->setEndOpacity(255);
    layer->setVector(GEPoint(1, 0));
    layer->setCompressedInterpolation(true);
    EXPECT_EQ(layer->getStartColor(), (Color3B{255, 0, 0}));
    expectCorner(layer, 0, 1.0f, 0.0f, 0.0f, 1.0f);
    expectCorner(layer, 3, 0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace
