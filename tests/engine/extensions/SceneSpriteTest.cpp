/*
 * Checks that sprite nodes take their display frame from a sprite sheet, from a whole image, and
 * from a keyframed timeline. SetUp writes a 16×8 image and a plist that cuts it into two 8×8
 * frames: left.png at x 0 and right.png at x 8. The tests are skipped when the tools that make
 * these files are missing. Each frame is checked through the sprite's texture rectangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "tests/engine/extensions/SceneTestFixture.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using namespace engine::extension;
using scenetest::Bytes;
using scenetest::SceneDocumentWriter;

namespace {

class SceneSpriteTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        // GTEST_SKIP inside SetUp skips the test body, so the files below are made only when both
        // tools are present.
        if (!texturetest::hasPython() || !texturetest::hasImageMagick()) {
            GTEST_SKIP() << "needs Python's plistlib and ImageMagick";
        }
        ASSERT_TRUE(texturetest::convertImage("-size 16x8 xc:red", folder / "sheet.png"));
        ASSERT_TRUE(texturetest::writePlist(
            folder / "sheet.plist",
            "{'frames': {'left.png': {'frame': '{{0,0},{8,8}}', 'offset': '{0,0}', 'sourceSize': '{8,8}',"
            " 'rotated': False}, 'right.png': {'frame': '{{8,0},{8,8}}', 'offset': '{0,0}', 'sourceSize': '{8,8}',"
            " 'rotated': False}}, 'metadata': {'format': 2, 'textureFileName': 'sheet.png'}}"));
    }
};

}  // namespace

TEST_F(SceneSpriteTest, ASpriteTakesItsFrameFromASheet) {
    const std::string sheet = folder / "sheet.plist";
    SceneDocumentWriter w;
    // One timeline, blink, whose single animated property is displayFrame. It has two keyframes:
    // right.png at time 0 and left.png at time 1.
    w.timelines(1).timeline(1, "blink", 0).autoPlay(-1);
    w.node("GESprite").u(1).u(0).u(1);
    w.ref("displayFrame").u(10).u(2);
    w.f(0).u(0).ref(sheet).ref("right.png");
    w.f(1).u(0).ref(sheet).ref("left.png");
    w.properties(4);
    w.property(10, "displayFrame").ref(sheet).ref("left.png");
    // flip is two bytes, x then y, so only x is flipped.
    w.property(15, "flip").byte(1).byte(0);
    w.property(12, "opacity").byte(99);
    w.property(13, "color").byte(1).byte(2).byte(3);
    w.children(0);

    GEBReader* used = reader();
    auto* sprite = dynamic_cast<GESprite*>(load(w.build(), nullptr, GESize(320, 480), used));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The static property shows left.png until the timeline plays.
    EXPECT_TRUE(sprite->getTextureRect().equals(GERect(0, 0, 8, 8)));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->getOpacity(), 99);
    EXPECT_EQ(sprite->getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(used->getLoadedSpriteSheets().size(), 1u) << "three references, one load";

    // Playing the timeline shows its first keyframe, the right half.
    manager->playSequence("blink");
    EXPECT_TRUE(sprite->getTextureRect().equals(GERect(8, 0, 8, 8)));
}

TEST_F(SceneSpriteTest, AnEmptySheetNameFramesAWholeImageAndAMissingFrameChangesNothing) {
    SceneDocumentWriter w;
    w.noTimelines().node("GENode").noAnimations().properties(0).children(2);
    // An empty sheet name makes the second reference an image path, so the frame covers the whole
    // 16×8 image.
    w.node("GESprite").noAnimations().properties(1).property(10, "displayFrame").ref("").ref(folder / "sheet.png");
    w.children(0);
    w.node("GESprite").noAnimations().properties(1).property(10, "displayFrame").ref(folder / "sheet.plist");
    // The plist loads but holds no nowhere.png, so this sprite is left without a texture.
    w.ref("nowhere.png").children(0);
    testing::internal::CaptureStdout();
    GENode* root = load(w.build());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    auto* whole = static_cast<GESprite*>(root->getChildren()->objectAtIndex(0));
    auto* missing = static_cast<GESprite*>(root->getChildren()->objectAtIndex(1));
    ASSERT_NE(whole->getTexture(), nullptr);
    EXPECT_TRUE(whole->getTextureRect().equals(GERect(0, 0, 16, 8)));
    EXPECT_EQ(missing->getTexture(), nullptr) << "an empty sprite stays empty";
}
