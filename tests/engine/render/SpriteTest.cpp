/*
 * Tests GESprite. The tests cover an empty sprite, the texture coordinates and vertex offsets that
 * follow from a rect, a flip or a trimmed frame, how opacity premultiplies the colour, and drawing
 * PNG, JPEG and sheet frames, which is checked by reading back pixels. rawTexture builds
 * autoreleased textures from raw bytes, drawAtCentre places a sprite at (32,24) and visits it
 * under a pixel projection, and expectPixels compares probe points against expected colours within
 * a tolerance. The probes expect a texture's top row to appear at larger y values.
 */
#include <cstdlib>
#include <string>

#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using enginetest::kRed;
using enginetest::kLime;
using enginetest::kBlue;
using enginetest::kWhite;
using texturetest::TextureTest;

namespace {

// Four 8x8 quadrants, rows from the top: red, lime / blue, white.
const char* const kQuadrants =
    "-size 16x16 xc:red -fill lime -draw 'rectangle 8,0 15,7' -fill blue -draw 'rectangle 0,8 7,15'"
    " -fill white -draw 'rectangle 8,8 15,15'";

// Every one of the four channels must lie within the tolerance; one channel outside it fails the
// whole match.
bool near(const RGBA& a, const RGBA& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// The content size is set equal to the pixel size. The texture is autoreleased, so callers never
// release it.
GETexture2D* rawTexture(unsigned int width, unsigned int height, const std::vector<unsigned char>& rgba) {
    auto* texture = new GETexture2D();
    texture->initWithData(rgba.data(), kGETexture2DPixelFormat_RGBA8888, width, height,
                          GESize(static_cast<float>(width), static_cast<float>(height)));
    texture->autorelease();
    return texture;
}

class SpriteTest : public TextureTest {
protected:
    // Restores the content scale to 1 before the base fixture's teardown.
    void TearDown() override {
        GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        TextureTest::TearDown();
    }

    // A sprite centred here and 16 pixels wide covers x 24..40 and y 16..32, so probes 4 pixels
    // from (32,24) land inside its quadrants.
    void drawAtCentre(GESprite* sprite) {
        sprite->setPosition(GEPoint(32, 24));
        usePixelProjection();
        sprite->visit();
    }

    struct Probe {
        int x, y;
        RGBA colour;
    };

    // Uses EXPECT, so every probe that fails is reported, not just the first.
    void expectPixels(const std::vector<Probe>& probes, int tolerance, const char* what) {
        for (const Probe& p : probes) {
            const RGBA seen = pixelAt(p.x, p.y);
            EXPECT_TRUE(near(seen, p.colour, tolerance))
                << what << " at (" << p.x << ", " << p.y << "): " << seen << " instead of " << p.colour;
        }
    }
};

}  // namespace

// The default blend is premultiplied, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}. Visiting the sprite still
// counts one draw, with no texture bound. A missing file and an unknown frame name both make the
// factories return null.
TEST_F(SpriteTest, AnEmptySpriteHasNoTextureAndPremultipliedBlending) {
    GESprite* sprite = GESprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getContentSize().equals(GESizeZero));
    EXPECT_TRUE((sprite->getBlendFunc() == BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    usePixelProjection();
    sprite->visit();
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(getNumberOfDraws(), 1u);
    EXPECT_EQ(GESprite::create("missing.png"), nullptr);
    EXPECT_EQ(GESprite::createWithSpriteFrameName("no-frame"), nullptr);
}

TEST_F(SpriteTest, TextureCoordinatesAndOffsetsFollowRectFlipAndFrame) {
    GETexture2D* texture = rawTexture(64, 32, std::vector<unsigned char>(64 * 32 * 4, 0));
    GESprite* sprite = GESprite::createWithTexture(texture, GERect(16, 8, 16, 8));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.v, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.texCoords.v, 0.25f);
    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.v, 0.5f);
    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.texCoords.u, 0.5f) << "setting the same flip changes nothing";

    // Trimmed frame: 60x40 inside 100x100, centre offset (10, -5).
    GESpriteFrame* frame = GESpriteFrame::createWithTexture(texture, GERect(0, 0, 60, 40), false, GEPoint(10, -5),
                                                            GESize(100, 100));
    GESprite* trimmed = GESprite::createWithSpriteFrame(frame);
    ASSERT_NE(trimmed, nullptr);
    // Each axis adds the frame offset to half of what trimming removed: x is 10+(100-60)/2=30 and
    // y is -5+(100-40)/2=25. The top of the quad is then at 25+40=65.
    EXPECT_TRUE(trimmed->getOffsetPosition().equals(GEPoint(30, 25)));
    EXPECT_TRUE(trimmed->getContentSize().equals(GESize(100, 100)));
    EXPECT_FLOAT_EQ(trimmed->getQuad().bl.vertices.x, 30.0f);
    EXPECT_FLOAT_EQ(trimmed->getQuad().tr.vertices.y, 65.0f);
    EXPECT_TRUE(trimmed->isFrameDisplayed(frame));
    trimmed->setFlipY(true);
    // The flip negates the y offset, so y becomes 5+30=35. The frame that displayFrame returns
    // still holds the unflipped offset (10,-5).
    EXPECT_TRUE(trimmed->getOffsetPosition().equals(GEPoint(30, 35))) << "a flip mirrors the offset";
    GESpriteFrame* shown = trimmed->displayFrame();
    EXPECT_TRUE(shown->getOffsetInPixels().equals(GEPoint(10, -5)));
    EXPECT_TRUE(shown->getOriginalSizeInPixels().equals(GESize(100, 100)));
}

// With {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA} the vertex colours stay unscaled. With
// opacityModifyRGB on, an opacity of 128 scales white's red to 255*128/255=128, while getColor
// still reports the unscaled white.
TEST_F(SpriteTest, OpacityPremultipliesTheColourItReports) {
    GETexture2D* texture = rawTexture(1, 1, {255, 255, 255, 255});
    GESprite* plain = GESprite::createWithTexture(texture);
    EXPECT_TRUE((plain->getBlendFunc() == BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_FALSE(plain->isOpacityModifyRGB());
    plain->setOpacity(128);
    EXPECT_EQ(plain->getQuad().tl.colors.r, 255) << "a plain texture's colours are not premultiplied";

    GESprite* sprite = GESprite::createWithTexture(texture);
    sprite->setOpacityModifyRGB(true);
    sprite->setColor(kColor3BWhite);
    sprite->setOpacity(128);
    EXPECT_EQ(sprite->getQuad().br.colors.r, 128);
    EXPECT_EQ(sprite->getQuad().br.colors.a, 128);
    EXPECT_TRUE(sprite->getColor() == kColor3BWhite);
}

TEST_F(SpriteTest, DrawsPNGAndJPEGQuadrantsFlippedOrNot) {
    if (!texturetest::hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    ASSERT_TRUE(texturetest::convertImage(kQuadrants, folder.file("q.png")));
    ASSERT_TRUE(texturetest::convertImage(std::string(kQuadrants) + " -quality 100", folder.file("q.jpg")));
    // (20,24) lies outside the 16-pixel sprite, so it must show the opaque black background.
    const std::vector<Probe> upright = {{28, 28, kRed}, {36, 28, kLime}, {28, 20, kBlue}, {36, 20, kWhite},
                                        {20, 24, {0, 0, 0, 255}}};
    const std::vector<Probe> flipped = {{28, 28, kLime}, {36, 28, kRed}, {28, 20, kWhite}, {36, 20, kBlue}};
    struct Case {
        const char* file;
        int tolerance;
        BlendFunc blend;
    } cases[] = {{"q.png", 0, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
                 {"q.jpg", 12, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}}};
    for (const Case& c : cases) {
        GESprite* sprite = GESprite::create(folder.file(c.file).c_str());
        ASSERT_NE(sprite, nullptr) << c.file;
        EXPECT_TRUE(sprite->getBlendFunc() == c.blend) << c.file;
        // Clears the frame before each draw so the flipped probes cannot see pixels left from the
        // upright draw.
        freshFrame();
        drawAtCentre(sprite);
        expectPixels(upright, c.tolerance, c.file);
        sprite->setFlipX(true);
        freshFrame();
        drawAtCentre(sprite);
        expectPixels(flipped, c.tolerance, c.file);
    }
}

TEST_F(SpriteTest, BlendsPremultipliedAndPlainAlphaAlike) {
    if (!texturetest::hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    ASSERT_TRUE(texturetest::convertImage("-size 4x4 xc:'rgba(255,0,0,0.5)'", folder.file("half.png")));
    GESprite* premultiplied = GESprite::create(folder.file("half.png").c_str());
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->getTexture()->hasPremultipliedAlpha());
    drawAtCentre(premultiplied);
    const RGBA fromPNG = pixelAt(32, 24);

    freshFrame();
    std::vector<unsigned char> plainPixels;
    for (int i = 0; i < 16; ++i) {
        plainPixels.insert(plainPixels.end(), {255, 0, 0, 128});
    }
    GESprite* plain = GESprite::createWithTexture(rawTexture(4, 4, plainPixels));
    drawAtCentre(plain);
    const RGBA fromRaw = pixelAt(32, 24);
    // Half red over black either way; the wrong blend would give a quarter or
    // full red. Source-alpha blending also weighs the alpha by itself.
    EXPECT_TRUE(near(fromPNG, {128, 0, 0, 255}, 2)) << fromPNG;
    // The PNG path uses GL_ONE: its red is 128 and its alpha is 128+255*127/255=255. The plain
    // path uses GL_SRC_ALPHA: its red is 255*128/255=128 and its alpha is 128*128/255+127, which
    // is about 191.
    EXPECT_TRUE(near(fromRaw, {128, 0, 0, 191}, 2)) << fromRaw;
}

TEST_F(SpriteTest, SheetFramesShowTheirSubRectanglesRotatedOrAliased) {
    if (!texturetest::hasImageMagick() || !texturetest::hasPython()) {
        GTEST_SKIP() << "needs ImageMagick and Python's plistlib";
    }
    PlatformDirectories::setResourceRoot(folder.path());
    // 16x8: top row red | blue, bottom row lime | white, each 8x4.
    ASSERT_TRUE(texturetest::convertImage("-size 16x8 xc:red -fill blue -draw 'rectangle 8,0 15,3'"
                                          " -fill lime -draw 'rectangle 0,4 7,7' -fill white -draw 'rectangle 8,4 15,7'",
                                          folder.file("sheet.png")));
    // The frame is 8x16 and rotated, so it fills the 16x8 sheet with its size swapped.
    ASSERT_TRUE(texturetest::writePlist(folder.file("sheet.plist"),
                                        "{'metadata': {'format': 2}, 'frames': {"
                                        " 'turned.png': {'frame': '{{0,0},{8,16}}', 'offset': '{0,0}',"
                                        "   'sourceSize': '{8,16}', 'rotated': True}}}"));
    // A format 3 sheet that names sheet.png through textureFileName, with the alias "hero"
    // pointing at the white quarter {8,4,8,4}.
    ASSERT_TRUE(texturetest::writePlist(folder.file("more.plist"),
                                        "{'metadata': {'format': 3, 'textureFileName': 'sheet.png'}, 'frames': {"
                                        " 'white.png': {'spriteSize': '{8,4}', 'spriteSourceSize': '{8,4}',"
                                        "   'textureRect': '{{8,4},{8,4}}', 'aliases': ['hero']}}}"));
    GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheet.plist");
    GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("more.plist");

    GESprite* turned = GESprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The content size is the unrotated 8x16, and the probes expect red and lime along the lower
    // half and blue and white along the upper half.
    EXPECT_TRUE(turned->getContentSize().equals(GESize(8, 16)));
    drawAtCentre(turned);  // covers x 28..36, y 16..32
    expectPixels({{30, 20, kRed}, {34, 20, kLime}, {30, 28, kBlue}, {34, 28, kWhite}, {26, 24, {0, 0, 0, 255}}}, 0,
                 "rotated frame");

    freshFrame();
    GESprite* hero = GESprite::createWithSpriteFrameName("hero");
    ASSERT_NE(hero, nullptr);
    drawAtCentre(hero);  // 8x4 at x 28..36, y 22..26
    // (32,20) lies below y 22, outside the 8x4 sprite, so it must be background black.
    expectPixels({{29, 23, kWhite}, {35, 25, kWhite}, {32, 20, {0, 0, 0, 255}}}, 0, "aliased frame");
}
