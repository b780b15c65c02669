#pragma once

#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKUtils.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"

namespace gametest {

// The resource root the build made, searched as a 1x screen searches it, and
// a director that draws into the headless view.
class BuiltContentTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::ResourceDirectoryList::getInstance()->add("iphone_SD");
        engine::ResourceDirectoryList::getInstance()->add("default");
        director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        director->setOpenGLView(glView);
    }
    void TearDown() override {
        testsupport::forgetSingletons<VRKLibrary::VRKAnimationManager, VRKLibrary::VRKUtils>();
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
        testsupport::forgetFilesAndStores();
        RenderTest::TearDown();
    }

    // A running scene to put nodes into; the director draws it on mainLoop.
    engine::GEScene* runScene() {
        engine::GEScene* scene = engine::GEScene::create();
        director->runWithScene(scene);
        director->mainLoop();
        return scene;
    }

    engine::GEDirector* director = nullptr;
};

}  // namespace gametest
