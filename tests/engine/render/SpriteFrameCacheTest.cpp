/*
 * Tests the shared GESpriteFrameCache by writing plist sheets from Python literals and feeding
 * them to the cache with a blank 64x64 texture. The tests check the frames read from each sheet
 * format, alias lookup, which frame wins when two sheets share a name, removal, content-scale
 * conversion, loading a sheet file with its texture beside it, and checks on ink rects. SetUp
 * makes the texture and TearDown releases it. TearDown also puts the content scale back to 1,
 * because one test changes it.
 */
#include <string>
#include <vector>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using texturetest::TextureTest;

namespace {

class SpriteFrameCacheTest : public TextureTest {
protected:
    // Skips every test in the fixture when texturetest::hasPython() is false, since every sheet
    // here goes through writePlist. GTEST_SKIP returns before the texture is made, so texture
    // stays null, and TearDown checks for that.
    void SetUp() override {
        TextureTest::SetUp();
        if (!texturetest::hasPython()) {
            GTEST_SKIP() << "Python's plistlib is not available";
        }
        texture = new GETexture2D();
        // The contents of the 64*64*4 zero bytes are never read; the frames only need a texture
        // pointer that the tests can compare with getTexture().
        const std::vector<unsigned char> pixels(64 * 64 * 4, 0);
        texture->initWithData(pixels.data(), 0, 64, 64, GESize(64, 64));
    }
    void TearDown() override {
        if (texture != nullptr) {
            texture->release();
        }
        // Runs after every test, so the factor of 2 set in PointsArePixelsOverTheContentScale
        // cannot affect the tests that follow it.
        GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        TextureTest::TearDown();
    }

    // Writes the Python value as a plist and adds its frames with the test texture.
    void addSheet(const std::string& name, const std::string& pythonValue) {
        const std::string path = folder.file(name);
        // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
        // running and then fails on its own lookups.
        ASSERT_TRUE(texturetest::writePlist(path, pythonValue));
        GEDictionary* dictionary = GEDictionary::createWithContentsOfFile(path.c_str());
        GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithDictionary(dictionary, texture);
    }

    // Returns null for a name the cache does not hold, which the tests use to check that frames
    // were dropped or never added.
    GESpriteFrame* frame(const char* name) {
        return GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }

    // Owned by the fixture: made in SetUp and released in TearDown.
    GETexture2D* texture = nullptr;
};

// What the engine's log printed while the function ran.
template <typename Function>
std::string printedBy(Function&& function) {
    ::testing::internal::CaptureStdout();
    // The function runs while stdout is being captured, so anything the engine logs during the
    // call ends up in the returned string.
    function();
    return ::testing::internal::GetCapturedStdout();
}

void expectRect(const GERect& rect, float x, float y, float w, float h, const char* what) {
    // Compares with GERect::equals and prints the actual rect in the failure message, after the
    // label given in what.
    EXPECT_TRUE(rect.equals(GERect(x, y, w, h)))
        << what << ": {" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
        << rect.size.height << "}";
}

}  // namespace

// Format 0 takes the rect from x/y/width/height and the offset from offsetX/offsetY, and an
// originalWidth of -40 becomes 40. Format 1 ignores rotated: True. Format 3 builds the rect from
// textureRect's origin (2,4) and spriteSize (6,8), giving {2,4,6,8}, and each alias resolves to
// the same frame pointer. Format 9 adds no frames.
TEST_F(SpriteFrameCacheTest, ReadsEveryFrameListFormat) {
    addSheet("f0.plist",
             "{'frames': {'zero.png': {'x': 1, 'y': 2, 'width': 10, 'height': 12, 'offsetX': 1.5, 'offsetY': -2,"
             " 'originalWidth': -40, 'originalHeight': 30}}}");
    addSheet("f1.plist",
             "{'metadata': {'format': 1}, 'frames': {'one.png': {'frame': '{{3,4},{5,6}}', 'offset': '{1,2}',"
             " 'sourceSize': '{7,8}', 'rotated': True}}}");
    addSheet("f2.plist",
             "{'metadata': {'format': 2}, 'frames': {'two.png': {'frame': '{{8,0},{16,8}}', 'offset': '{0,-1}',"
             " 'sourceSize': '{16,10}', 'rotated': True}}}");
    addSheet("f3.plist",
             "{'metadata': {'format': 3}, 'frames': {'three.png': {'spriteSize': '{6,8}', 'spriteOffset': '{2,3}',"
             " 'spriteSourceSize': '{12,14}', 'textureRect': '{{2,4},{10,10}}', 'textureRotated': False,"
             " 'aliases': ['alias-a', 'alias-b']}}}");
    addSheet("f9.plist", "{'metadata': {'format': 9}, 'frames': {'nine.png': {'frame': '{{0,0},{1,1}}'}}}");

    GESpriteFrame* zero = frame("zero.png");
    ASSERT_NE(zero, nullptr);
    expectRect(zero->getRectInPixels(), 1, 2, 10, 12, "format 0");
    EXPECT_TRUE(zero->getOffsetInPixels().equals(GEPoint(1.5f, -2)));
    EXPECT_TRUE(zero->getOriginalSizeInPixels().equals(GESize(40, 30))) << "a negative width counts as positive";
    EXPECT_FALSE(zero->isRotated());
    EXPECT_EQ(zero->getTexture(), texture);

    GESpriteFrame* one = frame("one.png");
    ASSERT_NE(one, nullptr);
    expectRect(one->getRectInPixels(), 3, 4, 5, 6, "format 1");
    EXPECT_FALSE(one->isRotated()) << "format 1 is never rotated";
    EXPECT_TRUE(one->getOriginalSizeInPixels().equals(GESize(7, 8)));

    GESpriteFrame* two = frame("two.png");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->isRotated());
    EXPECT_TRUE(two->getOffsetInPixels().equals(GEPoint(0, -1)));

    GESpriteFrame* three = frame("three.png");
    ASSERT_NE(three, nullptr);
    expectRect(three->getRectInPixels(), 2, 4, 6, 8, "format 3 takes the origin only from textureRect");
    EXPECT_TRUE(three->getOriginalSizeInPixels().equals(GESize(12, 14)));
    EXPECT_EQ(frame("alias-a"), three);
    EXPECT_EQ(frame("alias-b"), three);

    EXPECT_EQ(frame("nine.png"), nullptr) << "an unknown format adds nothing";
    EXPECT_EQ(frame("nobody"), nullptr);
}

// b.plist's a.png at {9,9,2,2} is ignored because a.png is already cached. Removing through
// a.plist's dictionary then drops both a.png and its alias "first", and b.plist's frame is not put
// back.
TEST_F(SpriteFrameCacheTest, TheFirstFrameOfANameStaysAndRemovalLeavesAliasesDangling) {
    addSheet("a.plist",
             "{'metadata': {'format': 3}, 'frames': {'a.png': {'spriteSize': '{4,4}', 'textureRect': '{{0,0},{4,4}}',"
             " 'aliases': ['first']}}}");
    addSheet("b.plist", "{'metadata': {'format': 1}, 'frames': {'a.png': {'frame': '{{9,9},{2,2}}'}}}");
    expectRect(frame("a.png")->getRectInPixels(), 0, 0, 4, 4, "first sheet wins");

    const std::string path = folder.file("a.plist");
    GEDictionary* dictionary = GEDictionary::createWithContentsOfFile(path.c_str());
    GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromDictionary(dictionary);
    EXPECT_EQ(frame("a.png"), nullptr);
    EXPECT_EQ(frame("first"), nullptr);
}

// With a content scale of 2, the pixel values are halved to give points: the rect 64x32 becomes
// 32x16, the offset (4,-2) becomes (2,-1) and the source size 64x40 becomes 32x20. copy() keeps
// the pixel rect and the texture, and the copy is released here because this test owns it.
TEST_F(SpriteFrameCacheTest, PointsArePixelsOverTheContentScale) {
    GEDirector::sharedDirector()->setContentScaleFactor(2.0f);
    addSheet("hd.plist", "{'metadata': {'format': 1}, 'frames': {'hd.png': {'frame': '{{0,0},{64,32}}',"
                         " 'offset': '{4,-2}', 'sourceSize': '{64,40}'}}}");
    GESpriteFrame* hd = frame("hd.png");
    ASSERT_NE(hd, nullptr);
    expectRect(hd->getRect(), 0, 0, 32, 16, "points");
    expectRect(hd->getRectInPixels(), 0, 0, 64, 32, "pixels");
    EXPECT_TRUE(hd->getOffset().equals(GEPoint(2, -1)));
    EXPECT_TRUE(hd->getOriginalSize().equals(GESize(32, 20)));

    GESpriteFrame* copy = static_cast<GESpriteFrame*>(hd->copy());
    expectRect(copy->getRectInPixels(), 0, 0, 64, 32, "copy");
    EXPECT_EQ(copy->getTexture(), texture);
    copy->release();
}

// The resource root is set to the test folder so that "ui/sheet.plist" resolves there. With no
// textureFileName in the sheet, the 8x8 ui/sheet.png beside the plist becomes the texture.
TEST_F(SpriteFrameCacheTest, ASheetFileLoadsOnceTakesItsTextureBesideItAndCanBeReloaded) {
    if (!texturetest::hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    PlatformDirectories::setResourceRoot(folder.path());
    ASSERT_TRUE(texturetest::convertImage("-size 8x8 xc:red", folder.file("ui/sheet.png")));
    ASSERT_TRUE(texturetest::writePlist(folder.file("ui/sheet.plist"),
                                        "{'metadata': {'format': 2}, 'frames': {'s.png': {'frame': '{{0,0},{4,4}}'}}}"));
    GESpriteFrameCache* cache = GESpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("ui/sheet.plist");
    GESpriteFrame* loaded = frame("s.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getTexture()->getPixelsWide(), 8u) << "ui/sheet.png beside the plist";
    EXPECT_TRUE(cache->isFileLoaded("ui/sheet.plist"));

    // Loaded once: a frame removed behind the cache's back is not added again.
    GEDictionary* dictionary = GEDictionary::createWithContentsOfFile(folder.file("ui/sheet.plist").c_str());
    // Removing by dictionary leaves the file marked as loaded, so the next addSpriteFramesWithFile
    // does nothing. Only removeSpriteFramesFromFile clears the mark and allows a reload.
    cache->removeSpriteFramesFromDictionary(dictionary);
    cache->addSpriteFramesWithFile("ui/sheet.plist");
    EXPECT_EQ(frame("s.png"), nullptr);

    cache->removeSpriteFramesFromFile("ui/sheet.plist");
    EXPECT_FALSE(cache->isFileLoaded("ui/sheet.plist"));
    cache->addSpriteFramesWithFile("ui/sheet.plist");
    EXPECT_NE(frame("s.png"), nullptr);

    // A sheet whose texture is missing adds nothing and is tried again later.
    ASSERT_TRUE(texturetest::writePlist(folder.file("lost.plist"),
                                        "{'metadata': {'format': 2, 'textureFileName': 'none.png'},"
                                        " 'frames': {'lost.png': {'frame': '{{0,0},{1,1}}'}}}"));
    // A failed texture load leaves the file unmarked, so the same call succeeds once none.png
    // exists.
    cache->addSpriteFramesWithFile("lost.plist");
    EXPECT_EQ(frame("lost.png"), nullptr);
    EXPECT_FALSE(cache->isFileLoaded("lost.plist"));
    ASSERT_TRUE(texturetest::convertImage("-size 2x2 xc:blue", folder.file("none.png")));
    cache->addSpriteFramesWithFile("lost.plist");
    EXPECT_NE(frame("lost.png"), nullptr);
}

// A sheet's inked parts are given in the untrimmed frame, like
// sourceColorRect; a list that could make a sprite blend a pixel twice or
// leave ink out is dropped with a line saying why, and the frame draws whole.
TEST_F(SpriteFrameCacheTest, InkedPartsAreKeptFromTheTrimmedFramesCornerOrDroppedWithALine) {
    // kept is how many ink rects should survive: either 2, for the only valid case, or 0, for a
    // list that is dropped.
    const struct {
        const char* what;
        const char* inkRects;
        int kept;
    } cases[] = {
        {"two parts apart", "['{{12,6},{4,8}}', '{{22,5},{6,10}}']", 2},
        {"a part reaching past the frame", "['{{12,6},{4,8}}', '{{22,5},{20,10}}']", 0},
        {"a part left of the trimmed frame", "['{{9,6},{4,8}}']", 0},
        {"overlapping parts", "['{{12,6},{6,8}}', '{{16,5},{6,10}}']", 0},
        {"too many parts", "['{{10,5},{1,1}}', '{{12,5},{1,1}}', '{{14,5},{1,1}}', '{{16,5},{1,1}}', "
                           "'{{18,5},{1,1}}', '{{20,5},{1,1}}', '{{22,5},{1,1}}', '{{24,5},{1,1}}', "
                           "'{{26,5},{1,1}}']", 0},
        {"not a list", "'{{12,6},{4,8}}'", 0},
        {"a list of numbers", "[1, 2]", 0},
        {"an empty list", "[]", 0},
    };
    // Numbers each sheet and frame so that each case gets its own frame name in the shared cache.
    int sheet = 0;
    for (const auto& each : cases) {
        const std::string name = "ink" + std::to_string(sheet) + ".png";
        // The lambda runs right away inside printedBy, and sheet++ happens after name was built,
        // so ink0.png comes from ink0.plist, and so on.
        const std::string log = printedBy([&] {
            addSheet("ink" + std::to_string(sheet++) + ".plist",
                     "{'metadata': {'format': 2}, 'frames': {'" + name +
                         "': {'frame': '{{2,2},{20,12}}', 'offset': '{0,0}', 'sourceSize': '{40,20}', "
                         "'sourceColorRect': '{{10,4},{20,12}}', 'inkRects': " + each.inkRects + "}}}");
        });
        GESpriteFrame* inked = frame(name.c_str());
        ASSERT_NE(inked, nullptr) << each.what;
        const std::vector<GERect>& parts = inked->getInkRectsInPixels();
        // An ASSERT inside the loop ends the whole test at the first case that fails.
        ASSERT_EQ(parts.size(), static_cast<std::size_t>(each.kept)) << each.what;
        // Kept rects are moved from the untrimmed frame into the trimmed one by subtracting
        // sourceColorRect's origin (10,4), not the texture frame's (2,2): {12,6} becomes {2,2},
        // and {22,5} becomes {12,1}.
        if (each.kept == 2) {
            expectRect(parts[0], 2, 2, 4, 8, each.what);
            expectRect(parts[1], 12, 1, 6, 10, each.what);
            EXPECT_EQ(log, "") << each.what;
        } else {
            // The dropped cases fail as follows. A right edge of 22+20=42 passes the colour rect's
            // edge of 10+20=30. An x of 9 lies left of 10. The spans 12..18 and 16..22 overlap.
            // The other cases give nine parts, a plain string, numbers, or an empty list. Each
            // must log a line naming the frame.
            EXPECT_NE(log.find("frame " + name + ": its inkRects"), std::string::npos) << each.what << ": " << log;
        }
    }
}
