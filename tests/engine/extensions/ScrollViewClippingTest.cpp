/*
 * Renders a scroll view over an oversized red layer on a headless view and reads back pixels. The
 * tests check that content is drawn only inside the view's frame, that switching clipping off lets
 * it spill out, and that a scaled view clips where it is drawn. Each test builds a scene, runs one
 * main-loop pass and then samples the framebuffer.
 */
#include <gtest/gtest.h>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/render/GELayerColor.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using namespace engine::extension;
using enginetest::kBlack;
using enginetest::kRed;
using enginetest::RGBA;

namespace {

class ScrollViewClippingTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Each test gets a director on the headless view, so drawFrame renders where pixelAt
        // reads.
        director = directorOnHeadlessView();
    }
    void TearDown() override {
        director->purgeDirector();
        GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    // A 20 x 20 view whose container is covered by a red layer much larger than the window.
    GEScrollView* redView(const GEPoint& position) {
        GEScrollView* view = GEScrollView::create(GESize(20, 20), nullptr);
        view->setContentSize(GESize(200, 200));
        view->addChild(GELayerColor::create(Color4B{255, 0, 0, 255}, 200, 200));
        // With the view at (10, 10), this offset puts the container's corner at (-40, -40), so the
        // red layer spans -40..160 on both axes and covers every pixel these tests sample; only
        // clipping limits it to 10..29.
        view->setContentOffset(GEPoint(-50, -50), false);
        view->setPosition(position);
        return view;
    }

    void drawFrame(GENode* content) {
        GEScene* scene = GEScene::create();
        scene->addChild(content);
        director->runWithScene(scene);
        director->mainLoop();
    }

    GEDirector* director = nullptr;
};

TEST_F(ScrollViewClippingTest, ContentIsDrawnOnlyInsideTheView) {
    drawFrame(redView(GEPoint(10, 10)));
    EXPECT_EQ(pixelAt(10, 10), kRed);
    EXPECT_EQ(pixelAt(29, 29), kRed);
    // The view covers pixels 10 through 29, so these samples sit one past each edge, plus one far
    // outside.
    EXPECT_EQ(pixelAt(9, 15), kBlack);
    EXPECT_EQ(pixelAt(30, 15), kBlack);
    EXPECT_EQ(pixelAt(15, 30), kBlack);
    EXPECT_EQ(pixelAt(60, 45), kBlack);
    // The scissor test must be switched back off after the view draws, or later drawing would be
    // clipped too.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ScrollViewClippingTest, WithoutClippingTheContentSpillsOut) {
    GEScrollView* view = redView(GEPoint(10, 10));
    view->setClippingToBounds(false);
    drawFrame(view);
    EXPECT_EQ(pixelAt(60, 45), kRed);
    // (5, 5) lies below and left of the view, yet inside the layer's -40..160 span.
    EXPECT_EQ(pixelAt(5, 5), kRed);
}

TEST_F(ScrollViewClippingTest, AScaledViewClipsWhereItIsDrawn) {
    GEScrollView* view = redView(GEPoint(20, 10));
    view->setScale(0.5f);  // a layer scales about its centre: the view covers (25..35, 15..25)
    drawFrame(view);
    EXPECT_EQ(pixelAt(25, 15), kRed);
    EXPECT_EQ(pixelAt(34, 24), kRed);
    // These samples lie one past each edge of the scaled 10 x 10 area.
    EXPECT_EQ(pixelAt(24, 20), kBlack);
    EXPECT_EQ(pixelAt(35, 20), kBlack);
    EXPECT_EQ(pixelAt(30, 25), kBlack);
    EXPECT_EQ(pixelAt(12, 7), kBlack);
}

}  // namespace
