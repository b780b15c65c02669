/*
 * Tests how the shared animation cache reads animation plists in formats 1 and 2, and how
 * animations are created, copied and replaced by name. SetUp writes a 16x4 white image and a
 * three-frame sheet plist into the fixture's folder, which is then used as the resource root. load
 * writes a Python-style literal out as anim.plist and hands that name to the cache. Tests are
 * skipped when Python's plistlib or ImageMagick is unavailable.
 */
#include <string>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using texturetest::TextureTest;

namespace {

// Three 4x4 frames placed side by side across the 16-pixel-wide image, so run1 to run3 start at x
// = 0, 4 and 8.
constexpr const char* kSheet =
    "{'metadata': {'format': 1}, 'frames': {'run1.png': {'frame': '{{0,0},{4,4}}'},"
    " 'run2.png': {'frame': '{{4,0},{4,4}}'}, 'run3.png': {'frame': '{{8,0},{4,4}}'}}}";

class AnimationCacheTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        // A skip here still lets TearDown run, which matches the base SetUp that has already been
        // called.
        if (!texturetest::hasPython() || !texturetest::hasImageMagick()) {
            GTEST_SKIP() << "needs Python's plistlib and ImageMagick";
        }
        // Bare names such as runner.plist and anim.plist are found relative to this folder.
        PlatformDirectories::setResourceRoot(folder.path());
        ASSERT_TRUE(texturetest::convertImage("-size 16x4 xc:white", folder.file("runner.png")));
        ASSERT_TRUE(texturetest::writePlist(folder.file("runner.plist"), kSheet));
    }
    void TearDown() override {
        TextureTest::TearDown();
    }

    void load(const std::string& pythonValue) {
        ASSERT_TRUE(texturetest::writePlist(folder.file("anim.plist"), pythonValue));
        // Each call overwrites anim.plist on disk, but animations that were added earlier stay in
        // the cache.
        GEAnimationCache::sharedAnimationCache()->addAnimationsWithFile("anim.plist");
    }

    static GEAnimation* animation(const char* name) {
        return GEAnimationCache::sharedAnimationCache()->animationByName(name);
    }
};

}  // namespace

TEST_F(AnimationCacheTest, FormatOneSkipsUnknownFramesAndEmptyAnimations) {
    load("{'properties': {'format': 1, 'spritesheets': ['runner.plist']}, 'animations': {"
         " 'run': {'frames': ['run1.png', 'missing.png', 'run3.png'], 'delay': 0.25},"
         " 'ghost': {'frames': ['nothing.png'], 'delay': 0.5},"
         " 'bare': {'delay': 0.5}}}");
    GEAnimation* run = animation("run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->getFrames()->count(), 2u);
    // missing.png is dropped, so two frames remain and each counts one delay unit: total 2,
    // duration 2 × 0.25 = 0.5.
    EXPECT_FLOAT_EQ(run->getTotalDelayUnits(), 2.0f);
    EXPECT_FLOAT_EQ(run->getDuration(), 0.5f);
    // In format 1 the loop count reads as 1, while a format-2 animation without a loops key reads
    // as 0.
    EXPECT_EQ(run->getLoops(), 1u);
    EXPECT_FALSE(run->getRestoreOriginalFrame());
    auto* last = static_cast<GEAnimationFrame*>(run->getFrames()->objectAtIndex(1));
    EXPECT_EQ(last->getSpriteFrame(), GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("run3.png"));
    // ghost matches no known frame and bare has no frames key, so neither is added in format 1.
    EXPECT_EQ(animation("ghost"), nullptr);
    EXPECT_EQ(animation("bare"), nullptr);
}

TEST_F(AnimationCacheTest, FormatTwoKeepsDelayUnitsLoopsAndUserInformation) {
    load("{'properties': {'format': 2, 'spritesheets': ['runner.plist']}, 'animations': {"
         " 'jump': {'delayPerUnit': 0.1, 'loops': 3, 'restoreOriginalFrame': True, 'frames': ["
         "   {'spriteframe': 'run1.png', 'delayUnits': 2, 'notification': {'sound': 'hop'}},"
         "   {'spriteframe': 'gone.png', 'delayUnits': 5},"
         "   {'spriteframe': 'run2.png', 'delayUnits': 1.5}]},"
         " 'empty': {'delayPerUnit': 0.1, 'frames': [{'spriteframe': 'gone.png', 'delayUnits': 1}]}}}");
    GEAnimation* jump = animation("jump");
    ASSERT_NE(jump, nullptr);
    ASSERT_EQ(jump->getFrames()->count(), 2u);
    // gone.png is skipped along with its 5 units, giving 2 + 1.5 = 3.5 units, and 3.5 × 0.1 = 0.35
    // seconds.
    EXPECT_FLOAT_EQ(jump->getTotalDelayUnits(), 3.5f);
    EXPECT_FLOAT_EQ(jump->getDuration(), 0.35f);
    EXPECT_EQ(jump->getLoops(), 3u);
    EXPECT_TRUE(jump->getRestoreOriginalFrame());
    auto* first = static_cast<GEAnimationFrame*>(jump->getFrames()->objectAtIndex(0));
    ASSERT_NE(first->getUserInfo(), nullptr);
    // A frame's notification dictionary becomes that frame's user info.
    EXPECT_EQ(first->getUserInfo()->valueForKey("sound")->getString(), "hop");

    GEAnimation* empty = animation("empty");
    ASSERT_NE(empty, nullptr) << "format 2 adds an animation even without frames";
    EXPECT_EQ(empty->getFrames()->count(), 0u);
    EXPECT_FLOAT_EQ(empty->getDuration(), 0.0f);
    EXPECT_EQ(empty->getLoops(), 0u) << "no loops key reads as 0";
}

TEST_F(AnimationCacheTest, PropertiesWithoutAFormatLoadSheetsButNoAnimations) {
    load("{'properties': {'spritesheets': ['runner.plist']}, 'animations': {'run': {'frames': ['run1.png']}}}");
    // A properties block without a format still loads its sprite sheets but adds no animations.
    EXPECT_EQ(animation("run"), nullptr);
    EXPECT_NE(GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("run2.png"), nullptr);

    // Without properties the animations are read as format 1.
    load("{'animations': {'walk': {'frames': ['run2.png'], 'delay': 1}}}");
    ASSERT_NE(animation("walk"), nullptr);
    EXPECT_EQ(animation("walk")->getFrames()->count(), 1u);

    GEAnimationCache::sharedAnimationCache()->addAnimationsWithFile("no-such-file.plist");
    // The missing file adds nothing, so walk is the only entry left.
    EXPECT_EQ(GEAnimationCache::sharedAnimationCache()->animationCount(), 1u);
}

TEST_F(AnimationCacheTest, CreatorsCopiesAndReplacement) {
    GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("runner.plist");
    GESpriteFrame* spriteFrame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("run1.png");
    ASSERT_NE(spriteFrame, nullptr);
    GEArray* frames = GEArray::create();
    for (int i = 0; i < 5; ++i) {
        frames->addObject(spriteFrame);
    }
    GEAnimation* five = GEAnimation::createWithSpriteFrames(frames, 0.1f);
    // Five frames at one unit each: 5 × 0.1 = 0.5.
    EXPECT_FLOAT_EQ(five->getTotalDelayUnits(), 5.0f);
    EXPECT_FLOAT_EQ(five->getDuration(), 0.5f);
    five->setFrames(GEArray::create());
    EXPECT_FLOAT_EQ(five->getTotalDelayUnits(), 5.0f) << "setFrames keeps the total";

    GEAnimation* original = GEAnimation::createWithSpriteFrames(frames, 0.1f);
    original->setRestoreOriginalFrame(true);
    auto* copy = static_cast<GEAnimation*>(original->copy());
    // The copy gets its own frame array but shares the frame objects inside it.
    EXPECT_NE(copy->getFrames(), original->getFrames());
    EXPECT_EQ(copy->getFrames()->objectAtIndex(2), original->getFrames()->objectAtIndex(2));
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 5.0f);
    auto* frameCopy = static_cast<GEAnimationFrame*>(
        static_cast<GEAnimationFrame*>(original->getFrames()->objectAtIndex(0))->copy());
    // Copying an animation frame also copies its sprite frame, giving a new object with the same
    // rect.
    EXPECT_NE(frameCopy->getSpriteFrame(), spriteFrame);
    EXPECT_TRUE(frameCopy->getSpriteFrame()->getRect().equals(spriteFrame->getRect()));
    frameCopy->release();

    GEAnimationCache* cache = GEAnimationCache::sharedAnimationCache();
    cache->addAnimation(original, "a");
    // A second add under the same name replaces the first entry instead of adding another.
    cache->addAnimation(copy, "a");
    EXPECT_EQ(cache->animationByName("a"), copy);
    EXPECT_EQ(cache->animationCount(), 1u);
    copy->release();
}
