/*
 * Renders whole frames through the shared director on the headless view and reads the pixels back.
 * SetUp takes the director from directorOnHeadlessView and keeps the shared view. Each drawing
 * test gives runWithScene a scene from overlappingBlocks, then calls mainLoop once to draw one
 * frame. Block fills its content box with horizontal lines, and the green block sits under its red
 * parent because of a negative z. TearDown purges the director before it pops the pool and lets
 * the base fixture finish.
 */
#include <gtest/gtest.h>

#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/render/GEDrawingPrimitives.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using enginetest::RGBA;

namespace {

// A solid rectangle over its content, drawn with horizontal lines.
class Block : public GENode {
public:
    Block(float w, float h, int r, int g, int b) : m_r(r), m_g(g), m_b(b) { setContentSize(GESize(w, h)); }
    void draw() override {
        setDrawColor(m_r, m_g, m_b, 255);
        // Lines every half unit, starting at a quarter, put one line in each half-unit band. That
        // way every pixel row is crossed at one or two pixels per point; a 20-high block draws 40
        // lines.
        for (float y = 0.25f; y < getContentSize().height; y += 0.5f) {
            drawLine(GEPoint(0, y), GEPoint(getContentSize().width, y));
        }
    }

private:
    int m_r, m_g, m_b;
};

class DirectorFrameTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = directorOnHeadlessView();
        glView = GEEGLView::sharedOpenGLView();
    }
    void TearDown() override {
        director->purgeDirector();
        GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    // A scene with a green block half under a red one; the green one has z -1.
    GEScene* overlappingBlocks() {
        GEScene* scene = GEScene::create();
        auto* red = new Block(20, 20, 255, 0, 0);
        red->setPosition(10, 10);
        auto* green = new Block(20, 20, 0, 255, 0);
        green->setPosition(10, 0);  // in red's space: (20..40, 10..30)
        // A negative z draws the child before its parent, so the red block covers the part where
        // they overlap.
        red->addChild(green, -1);
        scene->addChild(red);
        // The parents now hold the blocks, so these releases drop the references taken by new.
        red->release();
        green->release();
        return scene;
    }

    GEDirector* director = nullptr;
    GEEGLView* glView = nullptr;
};

TEST_F(DirectorFrameTest, TheViewSetsTheWindowAndReceivesTheTouchDispatcher) {
    EXPECT_TRUE(director->getWinSize().equals(GESize(64, 48)));
    EXPECT_TRUE(director->getWinSizeInPixels().equals(GESize(64, 48)));
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    const GEPoint gl = director->convertToGL(GEPoint(5, 8));
    // convertToGL flips y against the 48-high window: 48 - 8 = 40.
    EXPECT_FLOAT_EQ(gl.y, 40.0f);
}

TEST_F(DirectorFrameTest, AFrameDrawsTheSceneInZOrderInWindowPoints) {
    director->runWithScene(overlappingBlocks());
    // One mainLoop call draws exactly one frame of the running scene.
    director->mainLoop();
    EXPECT_EQ(pixelAt(15, 15), (RGBA{255, 0, 0, 255}));   // red alone
    EXPECT_EQ(pixelAt(25, 25), (RGBA{255, 0, 0, 255}));   // red drawn over green
    EXPECT_EQ(pixelAt(35, 25), (RGBA{0, 255, 0, 255}));   // green alone
    EXPECT_EQ(pixelAt(5, 5), (RGBA{0, 0, 0, 255}));       // cleared background
    EXPECT_EQ(pixelAt(50, 40), (RGBA{0, 0, 0, 255}));
}

TEST_F(DirectorFrameTest, ADesignResolutionBecomesTheWindowSize) {
    // Show-all fits 32×24 into the 64×48 frame at exactly two pixels per point.
    glView->setDesignResolutionSize(32, 24, kResolutionShowAll);
    EXPECT_TRUE(director->getWinSize().equals(GESize(32, 24)));
    director->runWithScene(overlappingBlocks());
    director->mainLoop();
    // Every design point is two pixels now.
    EXPECT_EQ(pixelAt(25, 25), (RGBA{255, 0, 0, 255}));
    // Pixel (62, 30) halves to design point (31, 15), which lies right of the red block's edge but
    // still inside the green one.
    EXPECT_EQ(pixelAt(62, 30), (RGBA{0, 255, 0, 255}));  // design (31, 15): green alone
    EXPECT_EQ(pixelAt(10, 10), (RGBA{0, 0, 0, 255}));
    // The view is shared, so its frame goes back to the headless size for the tests that follow.
    glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
}

}  // namespace
