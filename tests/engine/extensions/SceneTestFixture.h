#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEData.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GEApplication.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/extensions/SceneDocumentWriter.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

namespace scenetest {

// An application that reports the tablet, so scene files use the tablet layout scale.
class TabletApplication : public engine::GEApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    engine::TargetPlatform getTargetPlatform() override { return engine::kTargetIpad; }
};

// A GEData holding a copy of the bytes.
inline engine::extension::GEData* dataOf(const Bytes& bytes) {
    auto* buffer = new unsigned char[bytes.size() + 1];
    if (!bytes.empty()) {
        std::memcpy(buffer, bytes.data(), bytes.size());
    }
    return new engine::extension::GEData(buffer, bytes.size());
}

// Loads documents from memory on a headless GL view, with a scratch folder
// for files and every cache emptied afterwards.
class SceneTest : public enginetest::HeadlessGLTest {
protected:
    void TearDown() override {
        for (engine::GENode* root : m_running) {
            root->onExit();
            root->cleanup();
            root->release();
        }
        m_running.clear();
        engine::GEPoolManager::sharedPoolManager()->clearAllPools();
        testsupport::forgetDrawingCaches();
    }

    // A new autoreleased reader on the given library (the default one when null).
    engine::extension::GEBReader* reader(engine::extension::GENodeLoaderLibrary* library = nullptr,
                                         engine::extension::GEBMemberVariableAssigner* assigner = nullptr,
                                         engine::extension::GEBSelectorResolver* resolver = nullptr,
                                         engine::extension::GENodeLoaderListener* listener = nullptr) {
        auto* made = new engine::extension::GEBReader(
            library != nullptr ? library : engine::extension::GENodeLoaderLibrary::getDefaultLibrary(), assigner,
            resolver, listener);
        made->autorelease();
        return made;
    }

    engine::GENode* load(const Bytes& bytes, engine::GEObject* owner = nullptr,
                         const engine::GESize& container = engine::GESize(320, 480),
                         engine::extension::GEBReader* with = nullptr) {
        auto* data = dataOf(bytes);
        engine::extension::GEBReader* used = with != nullptr ? with : reader();
        engine::GENode* root = used->loadData(data, owner, container, &manager);
        data->release();
        return root;
    }

    // Makes the tree run, so its actions step with the director's action manager.
    void enter(engine::GENode* root) {
        root->retain();
        root->onEnter();
        m_running.push_back(root);
    }

    // One frame of the given length; the first frame of an action only starts its clock.
    static void step(float dt) { engine::GEDirector::sharedDirector()->getActionManager()->update(dt); }
    static void advance(float seconds, float dt = 0.05f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            step(dt);
        }
    }

    engine::extension::GEBAnimationManager* manager = nullptr;
    testsupport::TemporaryFolder folder;

private:
    std::vector<engine::GENode*> m_running;
};

}  // namespace scenetest
