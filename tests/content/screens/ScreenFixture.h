#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DesktopWindow.h"
#include "tests/support/EngineState.h"
#include "tests/support/ShippedResources.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEEGLViewProtocol.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "game/screens/registerGameNodeLoaders.h"

namespace screentest {

// The wide desktop window: 1136 x 640 pixels, the 568 x 320 design at
// content scale 2; the 480 x 320 design shows in its middle 960 pixels.
constexpr int kWindowWidth = 1136;
constexpr int kWindowHeight = 640;
constexpr float kScale = 2.0f;

inline engine::EAGLView* screenView() {
    return testsupport::desktopWindow<kWindowWidth, kWindowHeight>();
}

using testsupport::near;
using testsupport::Pixel;

// Takes every member and selector of the files read for a picture.
class Owner : public engine::GEObject,
              public engine::extension::GEBMemberVariableAssigner,
              public engine::extension::GEBSelectorResolver {
public:
    bool assignMemberVariable(engine::GEObject*, engine::GEString* name, engine::GENode* node) override {
        members[name->getString()] = node;
        return true;
    }
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject*, engine::GEString*) override {
        return menu_selector(&Owner::onMenu);
    }
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject*, engine::GEString*) override {
        return nullptr;
    }
    void onMenu(engine::GEObject*) {}

    engine::GENode* operator[](const std::string& name) const {
        const auto found = members.find(name);
        return found == members.end() ? nullptr : found->second;
    }

    std::map<std::string, engine::GENode*> members;
};

// A running scene drawn into the window with the retina resources, the way
// the game sets up a desktop window, for a design `width` points wide. The
// director's clock stands still; tests step what they need themselves.
class ScreenTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        view = screenView();
        ASSERT_NE(view, nullptr) << "no headless GL view";
        ASSERT_TRUE(view->makeCurrent());
        engine::glStateCacheInvalidate();
        width = GetParam();
        director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(kWindowWidth, kWindowHeight);
        director->setOpenGLView(glView);
        glView->setDesignResolutionSize(static_cast<float>(width), 320.0f, engine::kResolutionShowAll);
        director->setContentScaleFactor(kScale);
        director->setProjection(engine::GEDirector::kProjection2D);
        director->setTimeSource([](engine::GETimeValue* value) { *value = engine::GETimeValue{1000, 0}; });
        // Timelines are actions: stepping the scheduler moves them.
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
        testsupport::useRetinaResources();
        library = engine::extension::GENodeLoaderLibrary::getDefaultLibrary();
        VRKLibrary::registerGameNodeLoaders(library);
        scene = engine::GEScene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }

    void TearDown() override {
        for (engine::GEObject* manager : managers) {
            manager->release();
        }
        // Back to the standard-resolution set-up, as a fresh start finds it.
        engine::GEEGLView::sharedOpenGLView()->setDesignResolutionSize(480.0f, 320.0f, engine::kResolutionShowAll);
        director->setContentScaleFactor(1.0f);
        director->setTimeSource({});
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
        testsupport::forgetFilesAndStores();
        testsupport::forgetDrawingCaches();
    }

    // The file's root, read with `owner` binding its names; its timelines
    // are kept running (the file's first one plays when it is read).
    engine::GENode* read(const char* file, Owner& owner) {
        engine::extension::GEBAnimationManager* manager = nullptr;
        auto* reader = new engine::extension::GEBReader(library, nullptr, nullptr, nullptr);
        engine::GENode* root = reader->loadFileInContainer(file, &owner, director->getWinSize(), &manager);
        if (manager != nullptr) {
            manager->retain();
            managers.push_back(manager);
        }
        reader->release();
        EXPECT_NE(root, nullptr) << file;
        return root;
    }

    void step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            director->getScheduler()->update(1.0f / 60.0f);
        }
    }

    void drawFrame() {
        glClearColor(0, 0, 0, 1);
        director->mainLoop();
    }

    // The pixel at a point of the design (from the bottom left) in the last frame drawn.
    Pixel pixelAt(float x, float y) {
        const float left = (kWindowWidth - width * kScale) / 2.0f;
        return testsupport::designPixel(view, {kWindowWidth, kWindowHeight, kScale, left}, x, y);
    }

    // Kept for a look by eye.
    void save(const std::string& name) {
        std::filesystem::create_directories(CONTENT_SCREENSHOT_DIR);
        EXPECT_TRUE(view->saveFrameToPNG(std::string(CONTENT_SCREENSHOT_DIR) + "/" + name + "_" +
                                         std::to_string(width) + ".png"));
    }

    engine::EAGLView* view = nullptr;
    engine::GEDirector* director = nullptr;
    engine::GEScene* scene = nullptr;
    engine::extension::GENodeLoaderLibrary* library = nullptr;
    std::vector<engine::GEObject*> managers;
    int width = 480;
};

}  // namespace screentest
