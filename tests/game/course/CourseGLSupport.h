#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/DesktopWindow.h"
#include "tests/support/EngineState.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "game/foundation/TWLAppConfig.h"

namespace coursetest {

// The default desktop window: 960 x 640 pixels, which the game shows as its
// 480 x 320 point design at content scale 2.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;

inline engine::EAGLView* courseView() {
    return testsupport::desktopWindow<kWindowWidth, kWindowHeight>();
}

using testsupport::near;
using testsupport::Pixel;

// The fever theme's stripes and blocks.
constexpr Pixel kFeverMagenta{255, 0, 110, 255};

// A texture of one colour, for frames of a given size in pixels.
inline engine::GESpriteFrame* solidFrame(unsigned int width, unsigned int height, Pixel colour = {255, 255, 255, 255}) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(colour.r);
        pixels[i + 1] = static_cast<unsigned char>(colour.g);
        pixels[i + 2] = static_cast<unsigned char>(colour.b);
        pixels[i + 3] = static_cast<unsigned char>(colour.a);
    }
    auto* texture = new engine::GETexture2D();
    texture->initWithData(pixels.data(), engine::kGETexture2DPixelFormat_RGBA8888, width, height,
                          engine::GESize(static_cast<float>(width), static_cast<float>(height)));
    engine::GESpriteFrame* frame = engine::GESpriteFrame::createWithTexture(
        texture, engine::GERect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    texture->release();
    return frame;
}

// The headless view current, every cache emptied afterwards, and the content
// scale back at 1 (the game's standard-resolution set-up).
class CourseGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = courseView();
        ASSERT_NE(view, nullptr) << "no headless GL view";
        ASSERT_TRUE(view->makeCurrent());
        engine::glStateCacheInvalidate();
    }
    void TearDown() override {
        engine::GEPoolManager::sharedPoolManager()->clearAllPools();
        testsupport::forgetDrawingCaches();
    }

    engine::EAGLView* view = nullptr;
};

// A running scene drawn by the director into the window, set up as the game
// sets up a 960 x 640 desktop window: the 480 x 320 design shown whole, with
// the retina resources at content scale 2. The director's clock stands still;
// tests step what they need themselves.
class CourseSceneTest : public CourseGLTest {
protected:
    void SetUp() override {
        CourseGLTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(kWindowWidth, kWindowHeight);
        director->setOpenGLView(glView);
        TWLAppConfig::setEnableRetinaDisplay(false, false, true);
        director->setProjection(engine::GEDirector::kProjection2D);
        director->setTimeSource([](engine::GETimeValue* value) { *value = engine::GETimeValue{1000, 0}; });
        scene = engine::GEScene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }
    void TearDown() override {
        TWLAppConfig::setEnableRetinaDisplay(false, false, false);
        director->setTimeSource({});
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
        CourseGLTest::TearDown();
    }

    void drawFrame() {
        glClearColor(0, 0, 0, 1);
        director->mainLoop();
    }

    // The pixel at a point of the design (from the bottom left) in the last frame drawn.
    Pixel pixelAt(float x, float y) {
        return testsupport::designPixel(view, {kWindowWidth, kWindowHeight, 2.0f, 0.0f}, x, y);
    }

    engine::GEDirector* director = nullptr;
    engine::GEScene* scene = nullptr;
};

}  // namespace coursetest
