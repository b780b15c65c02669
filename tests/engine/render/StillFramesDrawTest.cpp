#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/render/GEDrawingPrimitives.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GERenderTexture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

// size x size texels of one colour and alpha.
GETexture2D* solidTexture(int size, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    std::vector<unsigned char> texels;
    for (int i = 0; i < size * size; ++i) {
        texels.insert(texels.end(), {r, g, b, a});
    }
    auto* texture = new GETexture2D();
    texture->initWithData(texels.data(), kGETexture2DPixelFormat_RGBA8888, static_cast<unsigned int>(size),
                          static_cast<unsigned int>(size), GESize(static_cast<float>(size), static_cast<float>(size)));
    texture->autorelease();
    return texture;
}

// A block of lines whose colour changes, drawn by a class that does not say
// what it draws to the frame's sketch.
class LinedBlock : public GENode {
public:
    void draw() override {
        setDrawColor(red, 0, 255, 255);
        for (float y = 0.25f; y < 6.0f; y += 0.5f) {
            drawLine(GEPoint(0, y), GEPoint(6, y));
        }
    }
    int red = 0;
};

// Frames of a scene of two screens through the director, drawn through its
// kept picture, beside the same frames drawn whole.
class StillFramesDrawTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = directorOnHeadlessView();
        GEScene* scene = GEScene::create();
        // The course: a backdrop, a translucent sprite over an opaque one,
        // and a batch of two.
        GENode* course = GENode::create();
        backdrop = GELayerColor::create(Color4B{30, 60, 90, 255});
        course->addChild(backdrop);
        opaque = GESprite::createWithTexture(solidTexture(8, 200, 40, 40, 255));
        opaque->setPosition(GEPoint(20, 20));
        course->addChild(opaque, 1);
        translucent = GESprite::createWithTexture(solidTexture(8, 40, 200, 40, 128));
        translucent->setPosition(GEPoint(24, 22));
        course->addChild(translucent, 2);
        GETexture2D* batched = solidTexture(4, 250, 250, 0, 255);
        batch = GESpriteBatchNode::createWithTexture(batched, 4);
        for (const GEPoint& at : {GEPoint(45, 30), GEPoint(52, 36)}) {
            GESprite* sprite = GESprite::createWithTexture(batched);
            sprite->setPosition(at);
            batch->addChild(sprite);
        }
        course->addChild(batch, 3);
        scene->addChild(course);
        // Over it, a screen with a translucent panel.
        GENode* overlay = GENode::create();
        panel = GELayerColor::create(Color4B{255, 255, 255, 64}, 10, 10);
        panel->setPosition(GEPoint(4, 30));
        overlay->addChild(panel);
        scene->addChild(overlay, 1);
        director->runWithScene(scene);
    }
    void TearDown() override {
        director->setStillFramesEnabled(true);
        director->purgeDirector();
        GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    // A frame as the director draws it: its pixels and draw calls.
    std::vector<unsigned char> frame(unsigned long* draws = nullptr) {
        resetNumberOfDraws();
        director->mainLoop();
        if (draws != nullptr) {
            *draws = getNumberOfDraws();
        }
        return framePixels();
    }
    // The same frame drawn whole; the director keeps drawing through its
    // picture afterwards, starting it anew.
    std::vector<unsigned char> wholeFrame() {
        director->setStillFramesEnabled(false);
        std::vector<unsigned char> pixels = frame();
        director->setStillFramesEnabled(true);
        return pixels;
    }
    // Frames until the picture is kept and the next frame is put back from it.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            frame();
        }
    }

    GEDirector* director = nullptr;
    GELayerColor* backdrop = nullptr;
    GESprite* opaque = nullptr;
    GESprite* translucent = nullptr;
    GESpriteBatchNode* batch = nullptr;
    GELayerColor* panel = nullptr;
};

TEST_F(StillFramesDrawTest, AFrameThatHasNotChangedDrawsNothingButThePictureOfTheFrameBefore) {
    const std::vector<unsigned char> whole = wholeFrame();
    unsigned long wholeDraws = 0;
    director->setStillFramesEnabled(false);
    frame(&wholeDraws);
    director->setStillFramesEnabled(true);
    settle();
    unsigned long draws = 0;
    EXPECT_EQ(frame(&draws), whole);
    EXPECT_EQ(draws, 1u) << "the picture put back, and nothing drawn again";
    EXPECT_GT(wholeDraws, draws);
}

// Whatever changes between frames shows in the next one, as a frame drawn
// whole shows it, and only the changed box is drawn again.
TEST_F(StillFramesDrawTest, EachChangeShowsInTheNextFrameAsAWholeFrameShowsIt) {
    // Held by the test: the cases put it in and out of sprites.
    GETexture2D* blue = solidTexture(8, 0, 0, 250, 255);
    blue->retain();
    GERenderTexture* canvas = GERenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    canvas->getSprite()->setPosition(GEPoint(8, 8));
    panel->getParent()->addChild(canvas);
    const auto paintCanvas = [canvas](float red) {
        canvas->begin();
        glClearColor(red, 0.5f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        canvas->end();
        glClearColor(0, 0, 0, 1);
    };
    paintCanvas(0.0f);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a sprite moves", [&] { translucent->setPosition(GEPoint(26, 21)); }},
        {"a sprite is tinted", [&] { opaque->setColor(Color3B{90, 90, 255}); }},
        {"a sprite fades", [&] { translucent->setOpacity(40); }},
        {"sprites trade places in the order", [&] { translucent->getParent()->reorderChild(translucent, 0); }},
        {"a batched sprite hides",
         [&] { static_cast<GENode*>(batch->getChildren()->objectAtIndex(0))->setVisible(false); }},
        {"a batched sprite moves",
         [&] { static_cast<GENode*>(batch->getChildren()->objectAtIndex(1))->setPosition(GEPoint(56, 40)); }},
        {"a sprite shows another texture", [&] { opaque->setTexture(blue); }},
        {"a texture's pixels are loaded again",
         [&] {
             const std::vector<unsigned char> green(8 * 8 * 4, 200);
             blue->initWithData(green.data(), kGETexture2DPixelFormat_RGBA8888, 8, 8, GESize(8, 8));
         }},
        {"a render texture is drawn into", [&] { paintCanvas(1.0f); }},
        {"a layer changes colour", [&] { panel->setColor(Color3B{255, 0, 0}); }},
        {"a layer grows", [&] { panel->setContentSize(GESize(14, 12)); }},
        {"a node is added", [&] {
             GESprite* more = GESprite::createWithTexture(blue);
             more->setPosition(GEPoint(40, 10));
             panel->getParent()->addChild(more);
         }},
        {"a node goes", [&] { opaque->removeFromParent(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        const std::vector<unsigned char> before = frame();
        c.change();
        const std::vector<unsigned char> mended = frame();
        EXPECT_NE(mended, before) << "the change shows nowhere: the case tests nothing";
        EXPECT_EQ(mended, wholeFrame());
    }
    blue->release();
}

TEST_F(StillFramesDrawTest, ANodeThatDrawsWithoutSayingWhatIsDrawnWholeEveryFrame) {
    auto* block = new LinedBlock();
    block->setPosition(GEPoint(50, 5));
    panel->getParent()->addChild(block);
    block->release();
    settle();
    unsigned long draws = 0;
    const std::vector<unsigned char> before = frame(&draws);
    EXPECT_GT(draws, 1u) << "drawn whole, not put back";
    block->red = 255;
    const std::vector<unsigned char> after = frame();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, wholeFrame());
    // Gone, it leaves the frames to the picture again.
    block->removeFromParent(true);
    settle();
    frame(&draws);
    EXPECT_EQ(draws, 1u);
}

}  // namespace
