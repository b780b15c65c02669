#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GEAutoreleasePool.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GERenderTexture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GETextureAtlas.h"
#include "engine/render/GETransitionFade.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

using FailedCreateTest = enginetest::RenderTest;

// Objects whose set-up cannot succeed with what they are given.
struct FailedCreate {
    const char* what;
    std::function<GEObject*()> create;
    // The file it looks for, if any.
    const char* file = nullptr;
};

// What looking a file up leaves in the current pool: its path, handed out as
// autoreleased text (once the lookup has a resource root to try).
unsigned int pooledByLookingUp(const char* file) {
    GEAutoreleasePool* pool = GEPoolManager::sharedPoolManager()->getCurrentPool();
    const unsigned int before = pool->count();
    if (file != nullptr) {
        GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(file);
    }
    return pool->count() - before;
}

}  // namespace

// A create function gives null for an object it could not set up, and hands
// nothing to the autorelease pool; what it made on the way is destroyed (the
// leak check at exit finds any that stays).
TEST_F(FailedCreateTest, GivesNullAndKeepsNothingOfTheHalfMadeObject) {
    const unsigned int pastTheLimit = GETextureAtlas::kMaxQuads + 1;
    const FailedCreate cases[] = {
        {"a sprite of a missing picture", [] { return GESprite::create("missing.png"); }, "missing.png"},
        {"a label of a missing font", [] { return GELabelBMFont::create("A", "missing.fnt", -1.0f, 0, GEPointZero); },
         "missing.fnt"},
        {"a render texture without pixels", [] { return GERenderTexture::create(0, 16); }},
        {"an atlas past its quads", [&] { return GETextureAtlas::createWithTexture(nullptr, pastTheLimit); }},
        {"a batch node past its atlas's quads",
         [&] { return GESpriteBatchNode::createWithTexture(nullptr, pastTheLimit); }},
        {"a fade to no scene", [] { return GETransitionFade::create(0.5f, nullptr, Color3B{0, 0, 0}); }},
    };
    // A first use makes the caches it needs, and with them a pool of their own:
    // measured then, the objects would go to a pool this test does not count.
    for (const FailedCreate& c : cases) {
        c.create();
    }
    GEPoolManager::sharedPoolManager()->push();
    GEAutoreleasePool* pool = GEPoolManager::sharedPoolManager()->getCurrentPool();
    for (const FailedCreate& c : cases) {
        const unsigned int pooled = pool->count();
        EXPECT_EQ(c.create(), nullptr) << c.what;
        // Nothing but the path of the file it looked for; counted before the
        // lookup below adds a path of its own.
        const unsigned int left = pool->count() - pooled;
        EXPECT_LE(left, pooledByLookingUp(c.file)) << c.what;
    }
    GEPoolManager::sharedPoolManager()->pop();
}
