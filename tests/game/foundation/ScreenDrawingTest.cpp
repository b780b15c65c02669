#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETexture2D.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraEffect.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/game/foundation/GameTestDoubles.h"
#include "tests/support/GameState.h"

using engine::Color4B;
using engine::GELayerColor;
using engine::GEScene;
using enginetest::RGBA;
using gametest::Log;
using VRKLibrary::BlankET;
using VRKLibrary::VRKCameraManager;
using VRKLibrary::VRKDebugConfig;

namespace {

constexpr RGBA kBlack{0, 0, 0, 255};
constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kGreen{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};
constexpr RGBA kWhite{255, 255, 255, 255};

// Red over the whole window as a sprite known to be opaque, as the content
// tools mark a sheet's opaque art: it leaves out what later opaque draws cover.
engine::GESprite* opaqueRedSprite(unsigned int width, unsigned int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 255;
        rgba[i + 3] = 255;
    }
    auto* texture = new engine::GETexture2D();
    texture->initWithData(rgba.data(), engine::kGETexture2DPixelFormat_RGBA8888, width, height,
                          engine::GESize(static_cast<float>(width), static_cast<float>(height)));
    texture->autorelease();
    const engine::GERect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
    engine::GESpriteFrame* frame = engine::GESpriteFrame::createWithTexture(texture, whole);
    frame->setOpaqueRectInPixels(whole);
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(engine::GEPoint(0, 0));
    return sprite;
}

// Moves its camera right by `step` points at each of the camera's steps.
class PanEffect : public VRKLibrary::VRKCameraEffect {
public:
    explicit PanEffect(float step) : m_step(step) { remaining = 1000.0f; }
    void tick(VRKLibrary::VRKCamera* camera) override { camera->position.x += m_step; }
    void finish(VRKLibrary::VRKCamera*) override {}

private:
    float m_step;
};

// A blank screen that puts a coloured rectangle into each of its layers
// when it enters and lets them go when it leaves: red over the whole window
// at the back, green in the world layer, blue in front.
class LayeredScreen : public BlankET {
public:
    void buildUI() override {
        ++builds;
        getLayer(0)->addChild(opaqueBack ? static_cast<engine::GENode*>(opaqueRedSprite(64, 48))
                                         : GELayerColor::create(Color4B{255, 0, 0, 255}, 64, 48));
        GELayerColor* world = GELayerColor::create(Color4B{0, 255, 0, 255}, 32, 24);
        world->setPosition(worldX, 12);
        getLayer(1)->addChild(world);
        GELayerColor* front = GELayerColor::create(Color4B{0, 0, 255, 255}, 8, 8);
        front->setPosition(28, 20);
        getLayer(2)->addChild(front);
    }
    void releaseUI() override {
        BlankET::releaseUI();
        releaseAllObjects();
    }

    float worldX = 16;
    bool opaqueBack = false;
    int builds = 0;
};

class ScreenDrawingTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        director->setOpenGLView(glView);
        screen = new LayeredScreen();
        scene = GEScene::create();
        scene->addChild(screen);
        director->runWithScene(scene);
    }
    void TearDown() override {
        screen->setCamera(nullptr);
        screen->release();
        testsupport::forgetSingletons<VRKCameraManager>();
        VRKDebugConfig::getInstance()->showCollisionBoxes = false;
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    // Outlives the screen, which lets its objects go when the director ends.
    Log log;
    engine::GEDirector* director = nullptr;
    LayeredScreen* screen = nullptr;
    GEScene* scene = nullptr;
};

TEST_F(ScreenDrawingTest, ABlankScreenDrawsItsLayersBackToFront) {
    director->mainLoop();
    EXPECT_EQ(screen->builds, 1);
    EXPECT_EQ(pixelAt(2, 2), kRed);     // layer 0 alone
    EXPECT_EQ(pixelAt(18, 14), kGreen);  // layer 1 over layer 0
    EXPECT_EQ(pixelAt(30, 22), kBlue);   // layer 2 over both
    EXPECT_EQ(pixelAt(62, 46), kRed);
}

TEST_F(ScreenDrawingTest, AScreenShownAgainDrawsItsRebuiltLayers) {
    director->mainLoop();
    screen->retain();
    screen->removeFromParent(true);
    director->mainLoop();
    EXPECT_EQ(pixelAt(30, 22), kBlack);

    scene->addChild(screen);
    screen->release();
    director->mainLoop();
    EXPECT_EQ(screen->builds, 2);
    EXPECT_EQ(pixelAt(2, 2), kRed);
    EXPECT_EQ(pixelAt(18, 14), kGreen);
    EXPECT_EQ(pixelAt(30, 22), kBlue);
}

TEST_F(ScreenDrawingTest, TheCameraScrollsOnlyTheWorldLayer) {
    screen->worldX = 40;  // world x 40..72, off the right edge from x 64
    screen->setCamera(VRKCameraManager::getInstance()->getCamera());
    screen->camera->position = engine::GEPoint(30, 0);
    director->mainLoop();
    EXPECT_EQ(pixelAt(12, 14), kGreen);  // world x 42
    EXPECT_EQ(pixelAt(44, 14), kRed);    // world x 74: nothing of the world layer there
    EXPECT_EQ(pixelAt(30, 22), kBlue);   // the front layer stays put
}

TEST_F(ScreenDrawingTest, TheCameraStepsOnceAFrameAndTheBackIsLeftOutOnlyWhereTheWorldIsNow) {
    // The back is left out where the world layer's opaque green will cover
    // it: a box found before the camera moved the world leaves a hole.
    screen->opaqueBack = true;  // built as the screen enters, in the first frame
    screen->setCamera(VRKCameraManager::getInstance()->getCamera());
    screen->camera->effects.push_back(new PanEffect(30));

    director->mainLoop();
    EXPECT_FLOAT_EQ(screen->camera->position.x, 30);  // one step, though the walk and the visit both ask
    EXPECT_EQ(pixelAt(10, 14), kGreen);  // world x 16..48 now at -14..18
    EXPECT_EQ(pixelAt(30, 14), kRed);    // where the world was before the step
    EXPECT_EQ(pixelAt(62, 46), kRed);

    director->mainLoop();
    EXPECT_FLOAT_EQ(screen->camera->position.x, 60);
    EXPECT_EQ(pixelAt(10, 14), kRed);  // the world is off the left edge
    EXPECT_EQ(pixelAt(30, 22), kBlue);
}

TEST_F(ScreenDrawingTest, DebugBoxesAreDrawnRelativeToTheCamera) {
    // Outline corners on pixel centres, so the lines fall on whole pixels.
    auto* runner = new gametest::RunnerDouble(40.5f, 4.5f, 20, 20);
    screen->addObject(runner, 1, 0);
    auto* manager = new gametest::RecordingManager(&log);
    auto* jelly = new gametest::RunnerDouble(8.5f, 30.5f, 4, 4);
    manager->objects.push_back(jelly);
    screen->addObject(manager, 1, 0);

    director->mainLoop();
    EXPECT_EQ(pixelAt(36, 4), kRed);  // switched off: no outline

    VRKDebugConfig::getInstance()->showCollisionBoxes = true;
    screen->setCamera(VRKCameraManager::getInstance()->getCamera());
    screen->camera->position = engine::GEPoint(10, 0);
    director->mainLoop();
    // The runner's box spans x 20.5..40.5 and y 4.5..24.5 on screen.
    EXPECT_EQ(pixelAt(25, 4), kWhite);   // bottom edge
    EXPECT_EQ(pixelAt(20, 14), kWhite);  // left edge
    EXPECT_EQ(pixelAt(40, 14), kWhite);  // right edge
    EXPECT_EQ(pixelAt(25, 24), kWhite);  // top edge
    EXPECT_EQ(pixelAt(27, 8), kRed);     // inside: the screen's own content
    // The red mark on the runner's point (30.5, 4.5).
    int marks = 0;
    for (int x = 29; x <= 31; ++x) {
        for (int y = 4; y <= 5; ++y) {
            marks += pixelAt(x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(marks, 0);
    // The jelly inside the manager: box x -3.5..0.5 is off screen but for its right edge.
    EXPECT_EQ(pixelAt(0, 32), kWhite);
}

}  // namespace
