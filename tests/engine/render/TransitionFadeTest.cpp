#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEScene.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETransitionFade.h"
#include "tests/engine/core/HandDrivenDirector.h"
#include "tests/engine/core/LoggingScene.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using enginetest::LoggingScene;
using enginetest::RGBA;

namespace {

// A scene filled with one colour that logs its life.
LoggingScene* colouredScene(const std::string& name, std::vector<std::string>* log, const Color4B& fill) {
    LoggingScene* scene = LoggingScene::create(name, log, false);
    scene->addChild(GELayerColor::create(fill));
    return scene;
}

class TransitionTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = GEDirector::sharedDirector();
        enginetest::driveDirectorByHand(director, &clock);
        directorOnHeadlessView();
    }

    void TearDown() override {
        enginetest::endHandDrivenDirector(director);
        glStateCacheInvalidate();
        resetGL();
    }

    // One frame after the given time has passed.
    void frame(double seconds) {
        clock.tv_usec += static_cast<long>(seconds * 1e6 + 0.5);
        clock.tv_sec += clock.tv_usec / 1000000;
        clock.tv_usec %= 1000000;
        director->mainLoop();
    }

    bool dispatching() { return director->getTouchDispatcher()->isDispatchEvents(); }

    static bool near(const RGBA& c, int r, int g, int b) {
        return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
    }

    GEDirector* director = nullptr;
    GETimeValue clock{2000, 0};
    std::vector<std::string> log;
};

TEST_F(TransitionTest, AFadeSwapsTheScenesUnderItsColourWithTouchesOff) {
    LoggingScene* a = colouredScene("A", &log, Color4B{0, 0, 255, 255});
    director->runWithScene(a);
    frame(0.0);
    // Made after the frame drained the pool that held A's creator reference.
    LoggingScene* b = colouredScene("B", &log, Color4B{0, 255, 0, 255});
    ASSERT_EQ(director->getRunningScene(), a);
    EXPECT_EQ(pixelAt(10, 10), (RGBA{0, 0, 255, 255}));
    log.clear();
    // Kept to look at after the transition lets it go.
    a->retain();

    GETransitionFade* fade = GETransitionFade::create(1.0f, b, Color3B{255, 0, 0});
    fade->retain();
    EXPECT_FALSE(dispatching());
    EXPECT_EQ(fade->getOutScene(), a);
    EXPECT_EQ(fade->getInScene(), b);
    director->replaceScene(fade);

    frame(0.01);  // the transition takes over; B enters hidden
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(log, (std::vector<std::string>{"enter B"}));
    EXPECT_FALSE(b->isVisible());
    ASSERT_NE(fade->getChildByTag(GETransitionFade::kSceneFadeTag), nullptr);

    frame(0.01);  // the fade starts
    frame(0.25);  // half way into the red
    EXPECT_TRUE(near(pixelAt(10, 10), 128, 0, 127)) << pixelAt(10, 10);
    EXPECT_FALSE(dispatching());

    frame(0.5);  // past the swap: red fading out over B
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(near(pixelAt(10, 10), 127, 128, 0)) << pixelAt(10, 10);
    EXPECT_FALSE(dispatching());

    frame(0.3);  // the fade ends; the switch waits for the next tick
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_FALSE(dispatching());

    frame(0.02);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(dispatching());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"enter B", "exit A", "finished B", "cleanup A"}));
    EXPECT_EQ(fade->getChildByTag(GETransitionFade::kSceneFadeTag), nullptr);
    EXPECT_EQ(pixelAt(10, 10), (RGBA{0, 255, 0, 255}));

    frame(0.02);
    EXPECT_EQ(log.size(), 4u);
    fade->release();
    a->release();
}

TEST_F(TransitionTest, ASceneThatReplacesAFadeUnderWayIsEnteredAndTheFadesScenesLeave) {
    LoggingScene* a = colouredScene("A", &log, Color4B{0, 0, 255, 255});
    director->runWithScene(a);
    frame(0.0);
    LoggingScene* b = colouredScene("B", &log, Color4B{0, 255, 0, 255});
    LoggingScene* c = colouredScene("C", &log, Color4B{255, 255, 0, 255});
    b->retain();
    c->retain();
    director->replaceScene(GETransitionFade::create(1.0f, b, Color3B{0, 0, 0}));
    frame(0.01);
    frame(0.25);
    log.clear();

    // The screens switch again before the fade is over (a start-up that was quick).
    director->replaceScene(c);
    frame(0.01);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_TRUE(c->isRunning()) << "the new scene is entered";
    EXPECT_FALSE(b->isRunning()) << "the fade's incoming scene left with it";
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "finished B", "exit B", "cleanup B", "enter C", "finished C"}));

    // Past the fade's end nothing switches back.
    frame(0.5);
    frame(0.5);
    frame(0.02);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_EQ(pixelAt(10, 10), (RGBA{255, 255, 0, 255}));
    EXPECT_TRUE(dispatching());
    b->release();
    c->release();
}

TEST_F(TransitionTest, WithNothingRunningTheOutgoingSceneIsANewEmptyOne) {
    LoggingScene* b = colouredScene("B", &log, Color4B{0, 255, 0, 255});
    GETransitionFade* fade = GETransitionFade::create(0.5f, b);
    ASSERT_NE(fade->getOutScene(), nullptr);
    EXPECT_NE(fade->getOutScene(), b);
    EXPECT_EQ(fade->getOutScene()->getChildren(), nullptr);
    EXPECT_EQ(fade->getColor().r, 0);
    EXPECT_EQ(fade->getColor().a, 0);
    // Nothing runs, so the transition is made and dropped without entering.
    director->getTouchDispatcher()->setDispatchEvents(true);
}

TEST_F(TransitionTest, AZeroLengthFadeStillSwapsAndSwitchesInOrder) {
    LoggingScene* a = colouredScene("A", &log, Color4B{0, 0, 255, 255});
    director->runWithScene(a);
    frame(0.0);
    // Made after the frame drained the pool that held A's creator reference.
    LoggingScene* b = colouredScene("B", &log, Color4B{0, 255, 0, 255});
    log.clear();
    GETransitionFade* fade = GETransitionFade::create(0.0f, b, Color3B{255, 255, 255});
    director->replaceScene(fade);

    frame(0.02);  // entered
    EXPECT_FALSE(b->isVisible());
    // Both fades, the swap and the end run in one step of the sequence.
    for (int i = 0; i < 4 && !b->isVisible(); ++i) {
        frame(0.02);
    }
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(dispatching());
    frame(0.02);  // the switch
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(dispatching());
    EXPECT_EQ(log, (std::vector<std::string>{"enter B", "exit A", "finished B", "cleanup A"}));
}

}  // namespace
