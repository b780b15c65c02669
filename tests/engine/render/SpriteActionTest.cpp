/*
 * Tests sprite-frame animation and the colour actions (fades and tints) by driving them by hand.
 * Some tests use a private action manager updated with time steps in seconds; others call
 * startWithTarget and then update with progress normalized from 0 to 1. The fixture builds a 4x1
 * texture whose texels are four one-pixel frames, plus an original frame over the whole texture
 * that the sprite starts with. shownFrame maps what the sprite displays back to a frame index, or
 * to -2 for the original and -1 for neither.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GEAnimate.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEFadeIn.h"
#include "engine/render/GEFadeOut.h"
#include "engine/render/GEFadeTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETintTo.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

// Sprites on a small texture of four one-pixel frames, run by their own manager.
class SpriteActionTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        enginetest::RenderTest::SetUp();
        // Only makes sure the shared director exists before anything here uses it.
        GEDirector::sharedDirector();
        // A separate manager, not the director's, so actions advance only when a test calls
        // update.
        manager = new GEActionManager();
        const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        texture = new GETexture2D();
        ASSERT_TRUE(texture->initWithData(pixels, kGETexture2DPixelFormat_RGBA8888, 4, 1, GESize(4, 1)));
        for (int i = 0; i < 4; ++i) {
            frames.push_back(GESpriteFrame::createWithTexture(texture, GERect(static_cast<float>(i), 0, 1, 1)));
        }
        original = GESpriteFrame::createWithTexture(texture, GERect(0, 0, 4, 1));
        sprite = GESprite::createWithSpriteFrame(original);
        // Retained so it lives until TearDown, which releases it.
        sprite->retain();
    }

    void TearDown() override {
        manager->release();
        sprite->release();
        texture->release();
        GEPoolManager::sharedPoolManager()->pop();
        enginetest::RenderTest::TearDown();
    }

    // Four frames of one delay unit each at 0.1 s per unit.
    GEAnimation* animation(unsigned int loops = 1) {
        GEArray* spriteFrames = GEArray::create();
        for (GESpriteFrame* frame : frames) {
            spriteFrames->addObject(frame);
        }
        // 0.1 s per delay unit over four frames gives 0.4 s a loop, and the loop count multiplies
        // that.
        GEAnimation* result = GEAnimation::createWithSpriteFrames(spriteFrames, 0.1f);
        result->setLoops(loops);
        return result;
    }

    int shownFrame() {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) {
                return static_cast<int>(i);
            }
        }
        return sprite->isFrameDisplayed(original) ? -2 : -1;
    }

    GEActionManager* manager = nullptr;
    GETexture2D* texture = nullptr;
    std::vector<GESpriteFrame*> frames;
    GESpriteFrame* original = nullptr;
    GESprite* sprite = nullptr;
};

}  // namespace

TEST_F(SpriteActionTest, AnimateShowsOneFramePerUpdateInOrder) {
    auto* animate = GEAnimate::create(animation());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    manager->addAction(animate, sprite, false);
    manager->update(0.016f);
    // The first update shows frame 0, however short the step.
    EXPECT_EQ(shownFrame(), 0);
    manager->update(0.35f);  // time enough for frame 3, but frames are never skipped
    EXPECT_EQ(shownFrame(), 1);
    manager->update(0.0f);
    // Even a zero step moves on to the next frame.
    EXPECT_EQ(shownFrame(), 2);
    manager->update(0.1f);
    EXPECT_EQ(shownFrame(), 3);
}

TEST_F(SpriteActionTest, AnimateWaitsForAFramesSplitTime) {
    auto* animate = GEAnimate::create(animation());
    animate->startWithTarget(sprite);
    animate->update(0.0f);
    animate->update(0.2f);
    EXPECT_EQ(shownFrame(), 0);  // frame 1 starts at a quarter
    animate->update(0.25f);
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(SpriteActionTest, AnimateStartsEachLoopFromTheFirstFrame) {
    auto* animate = GEAnimate::create(animation(2));
    // Two loops double the 0.4 s. Each loop takes half the progress, so a new frame starts every
    // 0.125.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    animate->startWithTarget(sprite);
    for (float t : {0.0f, 0.125f, 0.25f, 0.375f}) {
        animate->update(t);
    }
    EXPECT_EQ(shownFrame(), 3);
    animate->update(0.5f);  // the second loop begins
    EXPECT_EQ(shownFrame(), 0);
    // 0.7 is 0.2 into the second loop's half, that is 0.4 of a loop, which is past frame 1's start
    // at a quarter.
    animate->update(0.7f);
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(SpriteActionTest, AnimateWithRestoreFlagPutsTheOriginalFrameBack) {
    GEAnimation* restoring = animation();
    restoring->setRestoreOriginalFrame(true);
    auto* animate = GEAnimate::create(restoring);
    manager->addAction(animate, sprite, false);
    // Eight 0.1 s steps run well past the 0.4 s duration, so the action finishes and the original
    // frame returns (-2).
    for (int frame = 0; frame < 8; ++frame) {
        manager->update(0.1f);
    }
    EXPECT_EQ(shownFrame(), -2);

    // Removed rather than finished: the sprite keeps the frame it shows.
    auto* again = GEAnimate::create(restoring);
    manager->addAction(again, sprite, false);
    // A zero step and then 0.1 s show frames 0 and 1.
    manager->update(0.0f);
    manager->update(0.1f);
    manager->removeAllActionsFromTarget(sprite);
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(SpriteActionTest, AnimateReversePlaysTheFramesBackwards) {
    // reverse gives a new action over the same frames in the opposite order.
    GEFiniteTimeAction* back = GEAnimate::create(animation())->reverse();
    ASSERT_NE(back, nullptr);
    back->startWithTarget(sprite);
    back->update(0.0f);
    // At progress 0 the reversed run shows the last frame; 0.3 passes the first quarter, so it
    // shows frame 2.
    EXPECT_EQ(shownFrame(), 3);
    back->update(0.3f);
    EXPECT_EQ(shownFrame(), 2);

    // The copy keeps the 0.4 s duration and plays forward; the test owns it and releases it.
    auto* copy = static_cast<GEAnimate*>(GEAnimate::create(animation())->copy());
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.4f);
    copy->startWithTarget(sprite);
    copy->update(0.0f);
    EXPECT_EQ(shownFrame(), 0);
    copy->release();
}

TEST_F(SpriteActionTest, FadesTruncateToBytes) {
    struct Case {
        const char* name;
        GEFiniteTimeAction* action;
        unsigned char startOpacity;
        float progress;
        unsigned char expected;
    };
    // Each result is the interpolated opacity truncated to a byte. 255 * 0.999 = 254.7 gives 254,
    // 255 * 0.5 = 127.5 gives 127, 200 + (100 - 200) * 0.5 = 150, and 255 * 0.3 = 76.5 gives 76. A
    // fade out starts from 255, whatever opacity the sprite had.
    const Case cases[] = {
        {"fade in near the end", GEFadeIn::create(1.0f), 0, 0.999f, 254},
        {"fade in at the end", GEFadeIn::create(1.0f), 0, 1.0f, 255},
        {"fade out at the start", GEFadeOut::create(1.0f), 0, 0.0f, 255},
        {"fade out half way", GEFadeOut::create(1.0f), 255, 0.5f, 127},
        {"fade to from 200 down to 100", GEFadeTo::create(1.0f, 100), 200, 0.5f, 150},
        {"fade to up", GEFadeTo::create(1.0f, 255), 0, 0.3f, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setOpacity(c.startOpacity);
        c.action->startWithTarget(sprite);
        c.action->update(c.progress);
        EXPECT_EQ(sprite->getOpacity(), c.expected);
    }
    // Reversing a fade in gives a fade out, and reversing a fade out gives a fade in.
    EXPECT_NE(dynamic_cast<GEFadeOut*>(GEFadeIn::create(2.0f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<GEFadeIn*>(GEFadeOut::create(2.0f)->reverse()), nullptr);
}

TEST_F(SpriteActionTest, TintMovesEachChannelFromTheStartColour) {
    sprite->setColor(Color3B{200, 0, 100});
    auto* tint = GETintTo::create(1.0f, 0, 255, 100);
    tint->startWithTarget(sprite);
    // Each channel moves from its start towards its target. Red goes from 200 to 0 and is 100 at
    // half, green goes from 0 to 255 and 127.5 truncates to 127, and blue stays at 100.
    tint->update(0.5f);
    EXPECT_EQ(sprite->getColor(), (Color3B{100, 127, 100}));
    tint->update(1.0f);
    EXPECT_EQ(sprite->getColor(), (Color3B{0, 255, 100}));
}

TEST_F(SpriteActionTest, ColourActionsSkipNodesWithoutColourAndChainOnSprites) {
    GENode* plain = GENode::create();
    GEFiniteTimeAction* actions[] = {GEFadeIn::create(1.0f), GEFadeOut::create(1.0f),
                                     GEFadeTo::create(1.0f, 9), GETintTo::create(1.0f, 1, 2, 3)};
    // A plain node has no colour; these runs need only to start, update and stop on it without
    // failing.
    for (GEFiniteTimeAction* action : actions) {
        action->startWithTarget(plain);
        action->update(0.5f);
        action->stop();
    }
    // A fade to 0 over 0.5 s, then a fade in over 0.5 s.
    auto* fade = GESequence::create(GEFadeTo::create(0.5f, 0), GEFadeIn::create(0.5f), nullptr);
    manager->addAction(fade, sprite, false);
    manager->update(0.0f);
    manager->update(0.25f);
    // At 0.25 s the sequence is halfway through its first action, so the opacity is half of its
    // start, truncated.
    EXPECT_EQ(sprite->getOpacity(), 127);
}
