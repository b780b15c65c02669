/*
 * Puts a running scene on the headless render view for tests that draw and read back pixels. SetUp
 * builds on RenderTest's setup, gives the view to the director in 2D projection, pins its clock,
 * re-arms the action manager and runs an empty scene for one frame. TearDown undoes these steps in
 * reverse before RenderTest's own teardown. Tests move time only through step, which feeds the
 * scheduler 1/60 s per frame, and draw through drawFrame. solidSprite builds flat-coloured sprites
 * from raw pixels.
 */
#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/RenderTestFixture.h"

namespace enginetest {

// The headless view under the director with a running scene. The director's
// clock stands still, so frames draw without moving time; tests step the
// scheduler themselves with a fixed delta.
class GLSceneTest : public RenderTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        RenderTest::SetUp();
        director = directorOnHeadlessView();
        director->setProjection(engine::GEDirector::kProjection2D);
        director->setTimeSource([](engine::GETimeValue* value) { *value = engine::GETimeValue{1000, 0}; });
        // A purgeDirector, as in TearDown, unschedules the action manager, so without this line
        // actions would never advance in a later test.
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
        scene = engine::GEScene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }

    void TearDown() override {
        // The constant time source is dropped before the purge so it does not reach the next
        // test's director.
        director->setTimeSource({});
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director->getScheduler()->update(kFrame);
        }
    }

    void drawFrame() {
        // Where nothing is drawn, the frame reads back as opaque black.
        glClearColor(0, 0, 0, 1);
        director->mainLoop();
    }

    // A sprite of one colour; the first `clearColumns` columns are fully transparent.
    static engine::GESprite* solidSprite(unsigned int width, unsigned int height, RGBA color,
                                         unsigned int clearColumns = 0) {
        // There are four bytes per texel, and the count is taken in size_t rather than unsigned
        // int; 4 x 2 gives 32 bytes.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        for (unsigned int y = 0; y < height; ++y) {
            for (unsigned int x = 0; x < width; ++x) {
                unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                // With width 4 and clearColumns 2, columns 0 and 1 become all-zero texels and
                // columns 2 and 3 take the colour.
                const bool clear = x < clearColumns;
                p[0] = clear ? 0 : color.r;
                p[1] = clear ? 0 : color.g;
                p[2] = clear ? 0 : color.b;
                p[3] = clear ? 0 : color.a;
            }
        }
        auto* texture = new engine::GETexture2D();
        texture->initWithData(pixels.data(), engine::kGETexture2DPixelFormat_RGBA8888, width, height,
                              engine::GESize(static_cast<float>(width), static_cast<float>(height)));
        engine::GESprite* sprite = engine::GESprite::createWithTexture(texture);
        texture->release();
        return sprite;
    }

    engine::GEDirector* director = nullptr;
    engine::GEScene* scene = nullptr;
};

}  // namespace enginetest
