/*
 * Checks the nine-part stretchable sprite against a 30 x 30 opaque white texture. It covers how a
 * frame is cut into nine parts, how resizing scales and places them, how inset changes and new
 * frames re-cut them, how rotation, colour and opacity carry through a re-cut, and what a
 * stretched image draws. The fixture builds the texture in SetUp and frees it in TearDown. frame
 * cuts frames from that texture, and part finds a piece by its tag in the sprite's batch node.
 * layOut visits the sprite under pixel projection so that positions and scales are in place before
 * they are read.
 */
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/extensions/GEScale9Sprite.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using engine::extension::GEScale9Sprite;
using enginetest::RGBA;
using texturetest::TextureTest;

namespace {

class Scale9SpriteTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        // At factor 1 points equal texels, so the expected rects are in texels.
        GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        const std::vector<unsigned char> pixels(30 * 30 * 4, 255);
        texture = new GETexture2D();
        texture->initWithData(pixels.data(), kGETexture2DPixelFormat_RGBA8888, 30, 30, GESize(30, 30));
    }
    void TearDown() override {
        texture->release();
        TextureTest::TearDown();
    }

    GESpriteFrame* frame(const GERect& rect) { return GESpriteFrame::createWithTexture(texture, rect); }

    static GESprite* part(GEScale9Sprite* sprite, GEScale9Sprite::PartTag tag) {
        // The nine parts are children of the batch node, tagged with their PartTag; the cast takes
        // each one to be a GESprite.
        return static_cast<GESprite*>(sprite->getBatchNode()->getChildByTag(tag));
    }

    static void layOut(GEScale9Sprite* sprite) {
        usePixelProjection();
        sprite->visit();
    }

    GETexture2D* texture = nullptr;
};

// Zero insets cut at thirds of 30: the centre is (10, 10, 10, 10), the top left is (0, 0, 10, 10)
// from the texture's top row, and the bottom right is (20, 20, 10, 10). Corners sit at z 2, above
// the edges at z 1.
TEST_F(Scale9SpriteTest, ZeroInsetsCutTheMiddleThirdAndResizingStretchesOnlyCentreAndEdges) {
    GEScale9Sprite* sprite = GEScale9Sprite::createWithSpriteFrame(frame(GERect(0, 0, 30, 30)));
    ASSERT_NE(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getChildren()->count(), 1u);
    EXPECT_EQ(sprite->getBatchNode()->getChildren()->count(), 9u);
    EXPECT_TRUE(sprite->getOriginalSize().equals(GESize(30, 30)));
    EXPECT_TRUE(sprite->getContentSize().equals(GESize(30, 30)));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(GEPoint(0.5f, 0.5f)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartCentre)->getTextureRect().equals(GERect(10, 10, 10, 10)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartTopLeft)->getTextureRect().equals(GERect(0, 0, 10, 10)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartBottomRight)->getTextureRect().equals(GERect(20, 20, 10, 10)));
    EXPECT_EQ(part(sprite, GEScale9Sprite::kPartTopLeft)->getZOrder(), 2);
    EXPECT_EQ(part(sprite, GEScale9Sprite::kPartTop)->getZOrder(), 1);

    // 100 x 40 leaves 100 - 10 - 10 = 80 by 40 - 10 - 10 = 20 for the middle. Centre and top scale
    // x by 80 / 10 = 8, centre and left scale y by 20 / 10 = 2, and corners stay at 1. The right
    // column starts at 100 - 10 = 90 and the top row at 40 - 10 = 30.
    sprite->setContentSize(GESize(100, 40));
    layOut(sprite);
    GESprite* centre = part(sprite, GEScale9Sprite::kPartCentre);
    EXPECT_FLOAT_EQ(centre->getScaleX(), 8.0f);
    EXPECT_FLOAT_EQ(centre->getScaleY(), 2.0f);
    EXPECT_TRUE(centre->getPosition().equals(GEPoint(10, 10)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartRight)->getPosition().equals(GEPoint(90, 10)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartTopRight)->getPosition().equals(GEPoint(90, 30)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartTop)->getPosition().equals(GEPoint(10, 30)));
    EXPECT_FLOAT_EQ(part(sprite, GEScale9Sprite::kPartTop)->getScaleX(), 8.0f);
    EXPECT_FLOAT_EQ(part(sprite, GEScale9Sprite::kPartLeft)->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(part(sprite, GEScale9Sprite::kPartTopLeft)->getScaleX(), 1.0f);

    // Smaller than the two corners together: no clamping.
    sprite->setContentSize(GESize(15, 15));
    layOut(sprite);
    // (15 - 10 - 10) / 10 gives -0.5, a mirrored centre.
    EXPECT_FLOAT_EQ(part(sprite, GEScale9Sprite::kPartCentre)->getScaleX(), -0.5f);
}

TEST_F(Scale9SpriteTest, InsetsRecutTheSameRegionAndKeepTheSize) {
    GEScale9Sprite* sprite = GEScale9Sprite::createWithSpriteFrame(frame(GERect(0, 0, 30, 30)));
    // The content size is checked against this 80 x 60 after each re-cut.
    sprite->setPreferredSize(GESize(80, 60));
    EXPECT_TRUE(sprite->getPreferredSize().equals(GESize(80, 60)));

    sprite->setInsetLeft(4);
    sprite->setInsetTop(6);
    // The cap insets here are (left, top, 30 - left - right, 30 - top - bottom). With left 4, top
    // 6 and the others 0 that is (4, 6, 26, 24), which is also the centre's rect, and the right
    // inset of 0 leaves the right column zero wide.
    EXPECT_TRUE(sprite->getCapInsets().equals(GERect(4, 6, 26, 24)));
    EXPECT_TRUE(sprite->getContentSize().equals(GESize(80, 60)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartTopLeft)->getTextureRect().equals(GERect(0, 0, 4, 6)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartCentre)->getTextureRect().equals(GERect(4, 6, 26, 24)));
    EXPECT_FLOAT_EQ(part(sprite, GEScale9Sprite::kPartRight)->getTextureRect().size.width, 0.0f);

    sprite->setInsetLeft(0);
    sprite->setInsetTop(0);
    // With all four insets at 0 the rect is zero again, and the cut falls back to thirds.
    EXPECT_TRUE(sprite->getCapInsets().equals(GERectZero));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartCentre)->getTextureRect().equals(GERect(10, 10, 10, 10)));
    EXPECT_TRUE(sprite->getContentSize().equals(GESize(80, 60)));
}

TEST_F(Scale9SpriteTest, ARotatedFrameStaysRotatedWhenItsInsetsChange) {
    // 20 x 30 shown, stored turned in a 30 x 20 area of the texture.
    GESpriteFrame* rotated =
        GESpriteFrame::createWithTexture(texture, GERect(0, 0, 20, 30), true, GEPoint(0, 0), GESize(20, 30));
    GEScale9Sprite* sprite = GEScale9Sprite::createWithSpriteFrame(rotated);
    EXPECT_TRUE(sprite->isFrameRotated());
    GESprite* centre = part(sprite, GEScale9Sprite::kPartCentre);
    // With w = 20 and h = 30, the formula gives x = 30 / 3 = 10, y = 20 / 3, width 20 / 3 and
    // height 10.
    EXPECT_TRUE(centre->isTextureRectRotated());
    // The middle third of a rotated region: (l + h/3, t + w/3, w/3, h/3).
    EXPECT_TRUE(centre->getTextureRect().equals(GERect(10, 20.0f / 3.0f, 20.0f / 3.0f, 10)));

    sprite->setInsetBottom(2);
    sprite->setInsetLeft(3);
    EXPECT_TRUE(sprite->isFrameRotated());
    // On this frame the bottom inset 2 lands in x and the left inset 3 in y, with width 20 - 3 =
    // 17 and height 30 - 2 = 28.
    EXPECT_TRUE(sprite->getCapInsets().equals(GERect(2, 3, 17, 28)));
    for (int tag = 0; tag <= 8; ++tag) {
        EXPECT_TRUE(part(sprite, static_cast<GEScale9Sprite::PartTag>(tag))->isTextureRectRotated()) << tag;
    }
}

TEST_F(Scale9SpriteTest, ANewFrameResetsInsetsAndSize) {
    GEScale9Sprite* sprite = GEScale9Sprite::createWithSpriteFrame(frame(GERect(0, 0, 30, 30)));
    sprite->setInsetRight(5);
    sprite->setContentSize(GESize(70, 70));
    // The new frame drops the right inset of 5 and the 70 x 70 size. Cutting 12 x 18 at thirds
    // gives a 4 x 6 centre at (3 + 4, 3 + 6).
    sprite->setSpriteFrame(frame(GERect(3, 3, 12, 18)));
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 0.0f);
    EXPECT_TRUE(sprite->getContentSize().equals(GESize(12, 18)));
    EXPECT_TRUE(sprite->getOriginalSize().equals(GESize(12, 18)));
    EXPECT_TRUE(part(sprite, GEScale9Sprite::kPartCentre)->getTextureRect().equals(GERect(7, 9, 4, 6)));
}

TEST_F(Scale9SpriteTest, ColourAndOpacityFollowTheRecutOnlyOnceTheyWereSet) {
    GEScale9Sprite* empty = GEScale9Sprite::create();
    // Made without a frame, the sprite has no batch node and no parts until setSpriteFrame.
    EXPECT_EQ(empty->getBatchNode(), nullptr);
    empty->setColor(Color3B{255, 0, 0});
    empty->setOpacity(100);
    empty->setSpriteFrame(frame(GERect(0, 0, 30, 30)));
    // The first cut does not apply them.
    EXPECT_EQ(part(empty, GEScale9Sprite::kPartCentre)->getOpacity(), 255);
    EXPECT_EQ(part(empty, GEScale9Sprite::kPartCentre)->getColor(), (Color3B{255, 255, 255}));
    // An inset change re-cuts, and the re-cut parts take the colour and opacity that were set
    // before the frame.
    empty->setInsetTop(2);
    for (int tag = 0; tag <= 8; ++tag) {
        GESprite* piece = part(empty, static_cast<GEScale9Sprite::PartTag>(tag));
        EXPECT_EQ(piece->getOpacity(), 100) << tag;
        EXPECT_EQ(piece->getColor(), (Color3B{255, 0, 0})) << tag;
    }

    // Never set: a re-cut leaves the new parts visible.
    GEScale9Sprite* plain = GEScale9Sprite::createWithSpriteFrame(frame(GERect(0, 0, 30, 30)));
    plain->setInsetTop(2);
    EXPECT_EQ(part(plain, GEScale9Sprite::kPartCentre)->getOpacity(), 255);
}

TEST_F(Scale9SpriteTest, AStretchedImageKeepsItsCornersAndEdgesInPlace) {
    if (!texturetest::hasImageMagick()) {
        GTEST_SKIP() << "needs ImageMagick";
    }
    // Nine 4 x 4 fields of a 12 x 12 image, rows from the top.
    const std::string path = folder.file("panel.png");
    ASSERT_TRUE(texturetest::convertImage(
        "-size 12x12 xc:black "
        "-fill 'rgb(255,0,0)' -draw 'rectangle 0,0 3,3' -fill 'rgb(0,255,0)' -draw 'rectangle 4,0 7,3' "
        "-fill 'rgb(0,0,255)' -draw 'rectangle 8,0 11,3' -fill 'rgb(255,255,0)' -draw 'rectangle 0,4 3,7' "
        "-fill 'rgb(255,255,255)' -draw 'rectangle 4,4 7,7' -fill 'rgb(0,255,255)' -draw 'rectangle 8,4 11,7' "
        "-fill 'rgb(255,0,255)' -draw 'rectangle 0,8 3,11' -fill 'rgb(128,128,128)' -draw 'rectangle 4,8 7,11' "
        "-fill 'rgb(255,128,0)' -draw 'rectangle 8,8 11,11'",
        path));
    auto* sprite = new GEScale9Sprite();
    ASSERT_TRUE(sprite->initWithFile(path.c_str()));
    ASSERT_NE(sprite->getBatchNode(), nullptr);
    // Whole texels at the edges of each part's rectangle.
    sprite->getBatchNode()->getTexture()->setNearestTexParameters();
    // At 60 x 40 the 4-texel middle column stretches by (60 - 8) / 4 = 13 and the middle row by
    // (40 - 8) / 4 = 8, while the 4 x 4 corners stay 4 x 4 pixels.
    sprite->setContentSize(GESize(60, 40));
    // With the centre anchor, (30, 20) puts the 60 x 40 box over pixels 0 to 60 across and 0 to 40
    // up.
    sprite->setPosition(GEPoint(30, 20));
    layOut(sprite);

    // Read positions count up from the bottom, so y 1 meets the image's last row of fields and y
    // 38 its first. x 3 is still inside a 4-pixel corner and x 5 is past it, x 56 is where the
    // right column starts at 60 - 4, and x 62 lies outside the box.
    const struct {
        const char* where;
        int x, y;
        RGBA colour;
    } expected[] = {
        {"bottom left", 1, 1, {255, 0, 255, 255}},     {"bottom", 30, 1, {128, 128, 128, 255}},
        {"bottom right", 58, 1, {255, 128, 0, 255}},   {"left", 1, 20, {255, 255, 0, 255}},
        {"centre", 30, 20, {255, 255, 255, 255}},      {"right", 58, 20, {0, 255, 255, 255}},
        {"top left", 1, 38, {255, 0, 0, 255}},         {"top", 30, 38, {0, 255, 0, 255}},
        {"top right", 58, 38, {0, 0, 255, 255}},       {"corner edge", 3, 3, {255, 0, 255, 255}},
        {"past the corner", 5, 3, {128, 128, 128, 255}}, {"right column starts", 56, 20, {0, 255, 255, 255}},
        {"outside", 62, 20, {0, 0, 0, 255}},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(pixelAt(e.x, e.y), e.colour) << e.where;
    }
    sprite->release();
}

}  // namespace
