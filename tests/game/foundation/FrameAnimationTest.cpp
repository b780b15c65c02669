/*
 * Checks how animation records are built from property-list animation files over a sprite sheet's
 * frames, and how they are freed. The manager counts every load of a file and drops a record, and
 * with the atlas variant its sheet, on the matching last unload. A sprite is then driven frame by
 * frame, looping, and switching between records. Records hold copies of the sheet's frames, so the
 * fixture compares frames by rect and texture against the shared frame cache rather than by
 * pointer. Each test first loads a sheet or an animation file, either built or written into the
 * per-test folder, then drives the manager or a sprite.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/game/foundation/BuiltContentTest.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GEArray.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/VRKAnimationData.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKUtils.h"

using engine::GESpriteFrame;
using engine::GESpriteFrameCache;
using VRKLibrary::VRKAnimationData;
using VRKLibrary::VRKAnimationManager;
using VRKLibrary::VRKGESprite;
using VRKLibrary::VRKUtils;

namespace {

// kSheet is the sheet name given to addSpriteFrames and loadAnimationsWithAtlas, and kLifeUse is
// the built animation file loaded together with it.
constexpr const char* kSheet = "stat";
constexpr const char* kLifeUse = "stat_life_use_aniinfo.plist";

// An animation file in the layout the content builder writes.
std::string animationFile(const std::string& name, const std::string& entries) {
    // The frame list always names the four stat_life_use frames, so an entry's FrameList indices 0
    // to 3 pick those sheet frames in order; entries is spliced in unchecked, which lets a test
    // place malformed content in the animation list.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n"
           "<key>name</key><string>" + name + "</string>\n"
           "<key>framelist</key><array><string>stat_life_use_0.png</string><string>stat_life_use_1.png</string>"
           "<string>stat_life_use_2.png</string><string>stat_life_use_3.png</string></array>\n"
           "<key>animationlist</key><array>" + entries + "</array>\n"
           "</dict></plist>\n";
}

// The FPS string ends up as the record's frameDelay in seconds ("0.25" gives 0.25); with empty
// frames the FrameList key is left out altogether.
std::string entry(const std::string& fps, const std::string& frames) {
    return "<dict><key>FPS</key><string>" + fps + "</string>" +
           (frames.empty() ? std::string() : "<key>FrameList</key><array>" + frames + "</array>") + "</dict>";
}

// Returns null once the sheet's frames are gone from the shared cache, which the tests use to tell
// whether a sheet is still loaded.
GESpriteFrame* cachedFrame(const char* name) {
    return GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}

class FrameAnimationTest : public gametest::BuiltContentTest {
protected:
    VRKAnimationManager* animations() { return VRKAnimationManager::getInstance(); }
    int uses(const std::string& name) {
        // A missing record reads as 0 uses, so a fully released animation and one never loaded
        // look the same here.
        VRKAnimationData* data = animations()->findAnimation(name);
        return data != nullptr ? data->useCount : 0;
    }
    // The frame the animation shows at the index is the sheet's frame of that name.
    static bool showsFrame(VRKAnimationData* data, unsigned int index, const char* name) {
        // index must be below the record's frame count. A missing sheet frame yields false rather
        // than a null dereference.
        auto* frame = static_cast<GESpriteFrame*>(data->frames->objectAtIndex(index));
        GESpriteFrame* sheetFrame = cachedFrame(name);
        return sheetFrame != nullptr && frame->getRect().equals(sheetFrame->getRect()) &&
               frame->getTexture() == sheetFrame->getTexture();
    }

    // Hand-written animation files go here, one folder per test.
    testsupport::TemporaryFolder folder;
};

TEST_F(FrameAnimationTest, TheBuiltLifeAnimationLoadsWithItsSheetAndGoesWithTheLastUser) {
    // A record is named after the file's name plus its entry index, so the built file's first
    // entry becomes "stat_life_use0".
    animations()->loadAnimationsWithAtlas(kSheet, kLifeUse);
    VRKAnimationData* pop = animations()->findAnimation("stat_life_use0");
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->frameDelay, 0.1f);
    ASSERT_EQ(pop->frames->count(), 4u);
    EXPECT_TRUE(showsFrame(pop, 0, "stat_life_use_0.png"));
    EXPECT_TRUE(showsFrame(pop, 3, "stat_life_use_3.png"));
    // The record holds copies of the sheet's frames.
    EXPECT_NE(pop->frames->objectAtIndex(0), cachedFrame("stat_life_use_0.png"));

    // A second load only raises the use count and leaves the record built by the first load in
    // place.
    animations()->loadAnimationsWithAtlas(kSheet, kLifeUse);
    EXPECT_EQ(uses("stat_life_use0"), 2);
    EXPECT_EQ(animations()->findAnimation("stat_life_use0"), pop);  // the first frames stay

    // The first unload drops the count to 1 and keeps the sheet. The second removes the record and
    // every frame of the sheet, including stat_bg_level.png, which no animation uses.
    animations()->unloadAnimationsWithAtlas(kSheet, kLifeUse);
    EXPECT_EQ(uses("stat_life_use0"), 1);
    EXPECT_NE(cachedFrame("stat_bg_level.png"), nullptr);
    animations()->unloadAnimationsWithAtlas(kSheet, kLifeUse);
    EXPECT_EQ(animations()->findAnimation("stat_life_use0"), nullptr);
    EXPECT_EQ(cachedFrame("stat_bg_level.png"), nullptr);
}

TEST_F(FrameAnimationTest, EveryEntryOfAFileIsAnAnimationCountedPerLoad) {
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    const std::string jump = folder.write("jump_aniinfo.plist",
                                          animationFile("jump", entry("0.1", "<string>0</string><string>1</string>") +
                                                                    entry("0.25", "<string>3</string>") + entry("0", "")));
    // Both loads count every entry of the file, so the manager holds three records, each used
    // twice, rather than six.
    animations()->loadAnimations(jump);
    animations()->loadAnimations(jump);
    for (const char* name : {"jump0", "jump1", "jump2"}) {
        EXPECT_EQ(uses(name), 2) << name;
    }
    EXPECT_EQ(animations()->animations.size(), 3u);
    EXPECT_EQ(animations()->findAnimation("jump0")->frames->count(), 2u);
    // jump0 lists indices 0 and 1, so its frame 1 is the sheet's stat_life_use_1.png; jump1's
    // single index 3 gives stat_life_use_3.png.
    EXPECT_TRUE(showsFrame(animations()->findAnimation("jump0"), 1, "stat_life_use_1.png"));
    EXPECT_FLOAT_EQ(animations()->findAnimation("jump1")->frameDelay, 0.25f);
    EXPECT_TRUE(showsFrame(animations()->findAnimation("jump1"), 0, "stat_life_use_3.png"));
    // An entry without "FrameList" is an animation with no frames.
    EXPECT_EQ(animations()->findAnimation("jump2")->frames->count(), 0u);

    // Unloading a file that was never loaded changes nothing.
    const std::string fall = folder.write("fall_aniinfo.plist", animationFile("fall", entry("0.1", "<string>0</string>")));
    // fall_aniinfo.plist was written but never loaded, so no fall0 record exists, and
    // releaseAnimation reports false for that unknown name.
    animations()->unloadAnimations(fall);
    EXPECT_EQ(animations()->animations.size(), 3u);
    EXPECT_FALSE(animations()->releaseAnimation("fall0"));

    // Each unload lowers the count of every entry in the file, and the second one leaves the map
    // empty.
    animations()->unloadAnimations(jump);
    for (const char* name : {"jump0", "jump1", "jump2"}) {
        EXPECT_EQ(uses(name), 1) << name;
    }
    animations()->unloadAnimations(jump);
    EXPECT_TRUE(animations()->animations.empty());
}

TEST_F(FrameAnimationTest, AFileThatCannotBeReadDefinesNothing) {
    // The three texts are empty input, input that is no property list, and a property list whose
    // animation list holds a string instead of an entry dictionary. The same path is rewritten on
    // each pass.
    for (const std::string& text : {std::string(), std::string("not a property list"),
                                    animationFile("odd", "<string>not an entry</string>")}) {
        SCOPED_TRACE(text);
        const std::string path = folder.write("odd_aniinfo.plist", text);
        animations()->loadAnimations(path);
        animations()->unloadAnimations(path);
        EXPECT_TRUE(animations()->animations.empty());
    }
    // folder.file gives a path inside the folder without writing a file, so this load reads a file
    // that does not exist.
    animations()->loadAnimations(folder.file("missing_aniinfo.plist"));
    EXPECT_TRUE(animations()->animations.empty());
}

TEST_F(FrameAnimationTest, SheetsStayWhileAnyUserHoldsThem) {
    VRKUtils* sheets = VRKUtils::getInstance();
    // Adds are counted per sheet: after two adds, the frames stay through the first remove and go
    // with the second, which also empties loadedSheets.
    sheets->addSpriteFrames(kSheet);
    sheets->addSpriteFrames(kSheet);
    sheets->removeSpriteFrames(kSheet);
    EXPECT_NE(cachedFrame("stat_life.png"), nullptr);
    sheets->removeSpriteFrames(kSheet);
    EXPECT_EQ(cachedFrame("stat_life.png"), nullptr);
    EXPECT_TRUE(sheets->loadedSheets.empty());

    // Frames loaded by someone else go too when a sheet nobody added is removed.
    GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("stat.plist");
    ASSERT_NE(cachedFrame("stat_life.png"), nullptr);
    sheets->removeSpriteFrames(kSheet);
    EXPECT_EQ(cachedFrame("stat_life.png"), nullptr);
    // fullPath resolves a sheet file under GE_RESOURCE_ROOT in the iphone_SD folder.
    EXPECT_EQ(sheets->fullPath("stat.plist"), std::string(GE_RESOURCE_ROOT) + "/iphone_SD/stat.plist");
}

// Which of the animation's frames the sprite shows.
int shownFrame(VRKGESprite* sprite) {
    // Scans the record's frames in order and returns the first one the sprite displays, or -1 if
    // none matches.
    for (unsigned int i = 0; i < sprite->animation->frames->count(); ++i) {
        if (sprite->isFrameDisplayed(static_cast<GESpriteFrame*>(sprite->animation->frames->objectAtIndex(i)))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(FrameAnimationTest, ASpriteStepsThroughTheFramesAtTheirDelay) {
    // A new sprite has no texture until playAnimation sets frame 0 of the record.
    animations()->loadAnimationsWithAtlas(kSheet, kLifeUse);
    VRKGESprite* sprite = VRKGESprite::create();
    EXPECT_EQ(sprite->getTexture(), nullptr);
    sprite->playAnimation("stat_life_use0", false);
    EXPECT_EQ(sprite->frameIndex, 0);
    EXPECT_EQ(shownFrame(sprite), 0);
    EXPECT_NE(sprite->getTexture(), nullptr);

    // Each frame shows 0.1 s: frame 1 once 0.1 s has passed, frame 2 past 0.2 s.
    const struct {
        float dt;
        int frame;
        bool finished;
    } steps[] = {{0.05f, 0, false}, {0.04f, 0, false}, {0.02f, 1, false}, {0.08f, 1, false}, {0.02f, 2, false},
                 {0.1f, 3, false},  {0.1f, 3, true},   {0.5f, 3, true}};
    for (const auto& step : steps) {
        sprite->stepAnimation(step.dt);
        // Printing elapsed shows the running total at which a step went wrong.
        EXPECT_EQ(shownFrame(sprite), step.frame) << "elapsed " << sprite->elapsed;
        EXPECT_EQ(sprite->finished, step.finished) << "elapsed " << sprite->elapsed;
    }

    // A looping sprite starts over instead of finishing.
    sprite->playAnimation("stat_life_use0", true);
    // Four steps of 0.101 s reach 0.404 s, past the 0.4 s end, and a looping sprite then restarts
    // with elapsed reset to exactly 0 rather than keeping the 0.004 s overshoot.
    for (int i = 0; i < 4; ++i) {
        sprite->stepAnimation(0.101f);
    }
    EXPECT_FALSE(sprite->finished);
    EXPECT_EQ(sprite->frameIndex, 0);
    EXPECT_FLOAT_EQ(sprite->elapsed, 0.0f);
    EXPECT_EQ(shownFrame(sprite), 0);
}

TEST_F(FrameAnimationTest, WithoutADelayEveryStepShowsTheNextFrame) {
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    // FPS "0" gives a zero delay.
    const std::string blink = folder.write(
        "blink_aniinfo.plist", animationFile("blink", entry("0", "<string>0</string><string>1</string><string>2</string>")));
    animations()->loadAnimations(blink);
    VRKGESprite* sprite = VRKGESprite::create();
    sprite->playAnimation("blink0", true);
    int shown[5];
    // Each step moves exactly one frame whatever its dt, and looping wraps from index 2 back to 0,
    // hence 1, 2, 0, 1, 2 from a start at frame 0.
    for (int& frame : shown) {
        sprite->stepAnimation(0.001f);
        frame = shownFrame(sprite);
    }
    EXPECT_EQ(std::vector<int>(std::begin(shown), std::end(shown)), (std::vector<int>{1, 2, 0, 1, 2}));

    // An animation that is not loaded plays nothing.
    sprite->playAnimation("blink9", true);
    // An unknown name leaves the sprite with a null record, and stepping then does not move
    // frameIndex.
    EXPECT_EQ(sprite->animation, nullptr);
    sprite->stepAnimation(1.0f);
    EXPECT_EQ(sprite->frameIndex, 0);
}

TEST_F(FrameAnimationTest, SwitchingKeepsTheMotionAndTakesTheOtherFrames) {
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    // "small0" shows frames 0, 1, 2 every 0.1 s; "big0" the same motion in frames 3, 2, 1 every 0.2 s;
    // "short0" has one frame.
    const std::string sizes = folder.write(
        "sizes_aniinfo.plist",
        animationFile("small", entry("0.1", "<string>0</string><string>1</string><string>2</string>")));
    const std::string big = folder.write(
        "big_aniinfo.plist", animationFile("big", entry("0.2", "<string>3</string><string>2</string><string>1</string>")));
    const std::string single = folder.write("short_aniinfo.plist", animationFile("short", entry("0.1", "<string>0</string>")));
    for (const std::string& file : {sizes, big, single}) {
        animations()->loadAnimations(file);
    }
    VRKGESprite* sprite = VRKGESprite::create();
    sprite->playAnimation("small0", true);
    // 0.15 s at 0.1 s per frame is frame 1 of small0.
    sprite->stepAnimation(0.15f);
    ASSERT_EQ(sprite->frameIndex, 1);

    // Switching takes the new name, record and frameDelay but keeps frameIndex, elapsed, loop and
    // finished. So frame 1 stays, even though 0.15 s at big0's 0.2 s per frame would be frame 0.
    // big0 lists indices 3, 2, 1, so its frame 1 is sheet frame 2.
    sprite->switchAnimation("big0");
    EXPECT_EQ(sprite->animationName, "big0");
    EXPECT_EQ(sprite->animation, animations()->findAnimation("big0"));
    EXPECT_EQ(sprite->frameIndex, 1);
    EXPECT_FLOAT_EQ(sprite->elapsed, 0.15f);
    EXPECT_FLOAT_EQ(sprite->frameDelay, 0.2f);
    EXPECT_TRUE(sprite->loop);
    EXPECT_FALSE(sprite->finished);
    // Frame 1 of "big0" is the sheet's frame 2.
    EXPECT_TRUE(sprite->isFrameDisplayed(cachedFrame("stat_life_use_2.png")));

    // Past the end of a shorter animation its last frame shows.
    sprite->switchAnimation("short0");
    EXPECT_EQ(sprite->frameIndex, 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(cachedFrame("stat_life_use_0.png")));

    // An unknown name changes nothing.
    sprite->switchAnimation("missing0");
    EXPECT_EQ(sprite->animationName, "short0");
    EXPECT_EQ(sprite->animation, animations()->findAnimation("short0"));
}

}  // namespace
