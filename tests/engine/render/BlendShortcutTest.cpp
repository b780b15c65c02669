#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/BlendShortcut.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBatch.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

// Reproducible texel noise.
std::uint32_t mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    return value ^ (value >> 16);
}

GETexture2D* makeTexture(unsigned int width, unsigned int height, const std::vector<unsigned char>& rgba) {
    auto* texture = new GETexture2D();
    texture->initWithData(rgba.data(), kGETexture2DPixelFormat_RGBA8888, width, height,
                          GESize(static_cast<float>(width), static_cast<float>(height)));
    texture->autorelease();
    return texture;
}

// A 40x40 sheet: a 24x20 frame of noise at (5, 7), the rest clear, as a
// packed sheet keeps clear padding around each frame. The frame's first six
// columns are translucent, the rest opaque.
constexpr int kSheetSide = 40;
const GERect kFrame(5, 7, 24, 20);
const GERect kOpaquePart(6, 0, 18, 20);

GETexture2D* sheet() {
    std::vector<unsigned char> rgba(kSheetSide * kSheetSide * 4, 0);
    for (int y = 0; y < kSheetSide; ++y) {
        for (int x = 0; x < kSheetSide; ++x) {
            if (!kFrame.containsPoint(GEPoint(x + 0.5f, y + 0.5f))) {
                continue;
            }
            const std::uint32_t noise = mix(static_cast<std::uint32_t>(y * kSheetSide + x));
            const int alpha = x < kFrame.origin.x + kOpaquePart.origin.x ? 100 : 255;
            unsigned char* texel = &rgba[static_cast<std::size_t>(y * kSheetSide + x) * 4];
            for (int c = 0; c < 3; ++c) {
                texel[c] = static_cast<unsigned char>(((noise >> (8 * c)) & 0xff) * alpha / 255);
            }
            texel[3] = static_cast<unsigned char>(alpha);
        }
    }
    return makeTexture(kSheetSide, kSheetSide, rgba);
}

// Translucent noise over the whole view, so that anything drawn over it
// shows whether it blended.
GESprite* backdrop() {
    std::vector<unsigned char> rgba(enginetest::kHeadlessWidth * enginetest::kHeadlessHeight * 4);
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        const std::uint32_t noise = mix(static_cast<std::uint32_t>(i) + 977U);
        const auto alpha = static_cast<unsigned char>(64 + noise % 160);
        for (int c = 0; c < 3; ++c) {
            rgba[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<unsigned char>(((noise >> (8 * c)) & 0xff) * alpha / 255);
        }
        rgba[i * 4 + 3] = alpha;
    }
    GESprite* sprite = GESprite::createWithTexture(
        makeTexture(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight, rgba));
    sprite->setAnchorPoint(GEPoint(0, 0));
    return sprite;
}

struct Placement {
    const char* what;
    float x, y;
    float scaleX, scaleY;
    float rotation;
    unsigned char opacity;
    bool flipX;
    bool blendNonPremultiplied;
    // Its draws when its opaque part is drawn apart (upright, opaque, and
    // large enough): the interior and the bands of the ring around it that
    // the view shows; -1 when it is not.
    int apartDraws;
};

class BlendShortcutTest : public enginetest::RenderTest {
protected:
    // A cleared view, one unit a pixel, with the translucent backdrop drawn.
    static void drawBackdrop() {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        usePixelProjection();
        GLRenderHooks().setDefaultState();
        backdrop()->visit();
    }

    static std::size_t differingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            differing += a[i] != b[i] ? 1 : 0;
        }
        return differing;
    }

    void TearDown() override {
        GEPoolManager::sharedPoolManager()->clearAllPools();
        RenderTest::TearDown();
    }

    // The view after the backdrop and then a sprite of the frame, the frame
    // said to have an opaque part (or not) and inked parts (or none); also
    // the draw calls the sprite made.
    std::vector<unsigned char> drawn(const Placement& place, bool opaque, unsigned long* draws,
                                     const GERect& opaquePart = kOpaquePart,
                                     const std::vector<GERect>& inkParts = {}) {
        drawBackdrop();

        GESpriteFrame* frame = GESpriteFrame::createWithTexture(m_sheet, kFrame);
        frame->setOpaqueRectInPixels(opaque ? opaquePart : GERectZero);
        frame->setInkRectsInPixels(inkParts);
        GESprite* sprite = GESprite::createWithSpriteFrame(frame);
        sprite->setPosition(GEPoint(place.x, place.y));
        sprite->setScaleX(place.scaleX);
        sprite->setScaleY(place.scaleY);
        sprite->setRotation(place.rotation);
        sprite->setOpacity(place.opacity);
        sprite->setFlipX(place.flipX);
        if (place.blendNonPremultiplied) {
            sprite->setBlendFunc(BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        }
        resetNumberOfDraws();
        sprite->visit();
        *draws = getNumberOfDraws();
        return framePixels();
    }

    // The texture-and-colour program under another name: drawn with it,
    // nothing stands in, so it draws the reference pixels. The caller
    // releases it.
    static GEGLProgram* colourProgramCopy() {
        auto* copy = new GEGLProgram();
        GEShaderCache::sharedShaderCache()->loadDefaultShader(copy, GEShaderCache::kShaderType_PositionTextureColor);
        return copy;
    }

    // The i-th sprite of a batch, scattered and scaled over the view.
    GESprite* scatteredSprite(unsigned int i) const {
        GESprite* sprite = GESprite::createWithTexture(m_sheet, kFrame);
        sprite->setPosition(GEPoint(static_cast<float>((i * 7) % 64) + 0.3f, static_cast<float>((i * 13) % 48)));
        sprite->setScale(0.25f + static_cast<float>(i % 5) * 0.1f);
        return sprite;
    }

    GETexture2D* m_sheet = nullptr;
};

TEST_F(BlendShortcutTest, AFrameWithAnOpaquePartDrawsTheSamePixelsWithoutBlendingItsInterior) {
    m_sheet = sheet();
    m_sheet->retain();
    const Placement placements[] = {
        {"twice as large", 31, 23, 2, 2, 0, 255, false, false, 5},
        {"half-pixel position, stretched", 29.5f, 20.25f, 2.5f, 1.75f, 0, 255, false, false, 5},
        {"mirrored by its scale", 33, 21, -2.25f, 1.75f, 0, 255, false, false, 5},
        {"flipped", 30, 22, 2, 2, 0, 255, true, false, 5},
        {"not premultiplied", 30, 22, 2, 2, 0, 255, false, true, 5},
        // Near its own size, as the 3-D projection shows the art: samples on
        // texel centres, on texel edges, and off the grid.
        {"at its own size", 30, 22, 1, 1, 0, 255, false, false, 5},
        {"at its own size, half a pixel off", 30.5f, 22.5f, 1, 1, 0, 255, false, false, 5},
        {"a shade enlarged, off the pixel grid", 30.3f, 22.6f, 1.0017f, 1.0017f, 0, 255, false, false, 5},
        // Its opaque part reaches past every edge of the view by more than
        // half a texel: the interior fills the view, and no band is left.
        {"filling the view", 21, 28, 4, 3, 0, 255, false, false, 1},
        // Its right and top bands lie beyond the view.
        {"partly outside the view", 52, 40, 2, 2, 0, 255, false, false, 3},
        {"wholly outside the view", 100, 90, 2, 2, 0, 255, false, false, 0},
        {"too small to be worth it", 30, 22, 0.5f, 0.5f, 0, 255, false, false, -1},
        {"turned", 32, 24, 2, 2, 30, 255, false, false, -1},
        {"translucent", 30, 22, 2, 2, 0, 128, false, false, -1},
        {"clear", 30, 22, 2, 2, 0, 0, false, false, -1},
    };
    for (const Placement& place : placements) {
        unsigned long blendedDraws = 0;
        unsigned long shortcutDraws = 0;
        const std::vector<unsigned char> blended = drawn(place, false, &blendedDraws);
        const std::vector<unsigned char> shortcut = drawn(place, true, &shortcutDraws);
        ASSERT_EQ(blended.size(), shortcut.size());
        EXPECT_EQ(differingBytes(blended, shortcut), 0u) << place.what;
        // The interior unblended, then the four bands of the ring around it
        // blended; otherwise the sprite blends whole, and a clear one draws
        // nothing.
        const unsigned long draws = place.opacity == 0 ? 0u : 1u;
        EXPECT_EQ(blendedDraws, draws) << place.what;
        EXPECT_EQ(shortcutDraws, place.apartDraws >= 0 ? static_cast<unsigned long>(place.apartDraws) : draws)
            << place.what;
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << place.what;
    }
    m_sheet->release();
}

// A 40x40 sheet holding kFrame again, now mostly clear: translucent noise
// in two inked parts only, and in the second of them an opaque block.
const GERect kInkParts[] = {GERect(1, 2, 5, 8), GERect(11, 1, 12, 18)};
const GERect kInkedOpaquePart(13, 3, 8, 14);

GETexture2D* inkedSheet() {
    std::vector<unsigned char> rgba(kSheetSide * kSheetSide * 4, 0);
    for (int y = 0; y < kSheetSide; ++y) {
        for (int x = 0; x < kSheetSide; ++x) {
            const GEPoint inFrame(x - kFrame.origin.x + 0.5f, y - kFrame.origin.y + 0.5f);
            if (!kInkParts[0].containsPoint(inFrame) && !kInkParts[1].containsPoint(inFrame)) {
                continue;
            }
            const std::uint32_t noise = mix(static_cast<std::uint32_t>(y * kSheetSide + x) + 31U);
            const int alpha = kInkedOpaquePart.containsPoint(inFrame) ? 255 : static_cast<int>(1 + noise % 254);
            unsigned char* texel = &rgba[static_cast<std::size_t>(y * kSheetSide + x) * 4];
            for (int c = 0; c < 3; ++c) {
                texel[c] = static_cast<unsigned char>(((noise >> (8 * c)) & 0xff) * alpha / 255);
            }
            texel[3] = static_cast<unsigned char>(alpha);
        }
    }
    return makeTexture(kSheetSide, kSheetSide, rgba);
}

// A mostly clear frame that knows its inked parts blends only the pixels
// they reach, one draw a part, and the picture is the very same.
TEST_F(BlendShortcutTest, AMostlyClearFrameBlendsItsInkedPartsAloneToTheSamePixels) {
    m_sheet = inkedSheet();
    m_sheet->retain();
    struct Case {
        Placement place;
        // Its draws with the inked parts apart; -1: any (the pixels tell).
        int inkDraws;
    };
    const Case cases[] = {
        {{"twice as large", 31, 23, 2, 2, 0, 255, false, false, 0}, 2},
        {{"half-pixel position, stretched", 29.5f, 20.25f, 2.5f, 1.75f, 0, 255, false, false, 0}, 2},
        {{"mirrored by its scale", 33, 21, -2.25f, 1.75f, 0, 255, false, false, 0}, 2},
        {{"flipped", 30, 22, 2, 2, 0, 255, true, false, 0}, 2},
        {{"not premultiplied", 30, 22, 2, 2, 0, 255, false, true, 0}, 2},
        {{"translucent", 30, 22, 2, 2, 0, 128, false, false, 0}, 2},
        {{"at its own size, half a pixel off", 30.5f, 22.5f, 1, 1, 0, 255, false, false, 0}, 2},
        {{"a shade enlarged, off the pixel grid", 30.3f, 22.6f, 1.0017f, 1.0017f, 0, 255, false, false, 0}, 2},
        // Its left part beyond the view.
        {{"partly outside the view", -4, 30, 2, 2, 0, 255, false, false, 0}, 1},
        {{"wholly outside the view", 100, 90, 2, 2, 0, 255, false, false, 0}, 0},
        {{"much smaller than its pixels", 30, 22, 0.2f, 0.2f, 0, 255, false, false, 0}, -1},
        {{"turned", 32, 24, 2, 2, 30, 255, false, false, 0}, 1},
    };
    for (const Case& each : cases) {
        for (const bool opaque : {false, true}) {
            unsigned long wholeDraws = 0;
            unsigned long inkDraws = 0;
            const std::vector<GERect> inkParts(std::begin(kInkParts), std::end(kInkParts));
            const std::vector<unsigned char> whole = drawn(each.place, opaque, &wholeDraws, kInkedOpaquePart);
            const std::vector<unsigned char> inked = drawn(each.place, opaque, &inkDraws, kInkedOpaquePart, inkParts);
            const std::string what = std::string(each.place.what) + (opaque ? ", with an opaque part" : "");
            ASSERT_EQ(whole.size(), inked.size());
            EXPECT_EQ(differingBytes(whole, inked), 0u) << what;
            if (!opaque && each.inkDraws >= 0) {
                EXPECT_EQ(inkDraws, static_cast<unsigned long>(each.inkDraws)) << what;
            }
            if (opaque && wholeDraws > 1) {
                // The ring's bands are cut to the parts: never more pixels blended.
                EXPECT_GE(inkDraws, 1u) << what;
            }
            EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << what;
        }
    }
    m_sheet->release();
}

TEST_F(BlendShortcutTest, AClearLayerDrawsNothingAndAnOpaqueOneTheSameColour) {
    struct Case {
        const char* what;
        Color4B colour;
        BlendFunc blend;
        unsigned long draws;
    };
    const Case cases[] = {
        {"clear", {255, 255, 255, 0}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, 0},
        {"opaque", {10, 200, 90, 255}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, 1},
        {"half", {10, 200, 90, 128}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, 1},
        // Adding its colour: not nothing, though its alpha is zero.
        {"additive", {40, 0, 0, 0}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, 1},
    };
    for (const Case& c : cases) {
        drawBackdrop();
        const enginetest::RGBA before = pixelAt(20, 20);
        GELayerColor* layer = GELayerColor::create(c.colour, 40, 40);
        layer->setBlendFunc(c.blend);
        resetNumberOfDraws();
        layer->visit();
        EXPECT_EQ(getNumberOfDraws(), c.draws) << c.what;
        const enginetest::RGBA after = pixelAt(20, 20);
        // What GL's blending gives, worked out by hand.
        const float alpha = c.colour.a / 255.0f;
        const float source = c.blend.src == GL_ONE ? 1.0f : alpha;
        const auto expect = [&](unsigned char layerChannel, int below) {
            return static_cast<int>(layerChannel * source + below * (1.0f - alpha) + 0.5f);
        };
        EXPECT_NEAR(after.r, expect(c.colour.r, before.r), 1) << c.what;
        EXPECT_NEAR(after.g, expect(c.colour.g, before.g), 1) << c.what;
        EXPECT_NEAR(after.b, expect(c.colour.b, before.b), 1) << c.what;
    }
}

// A sprite whose vertex colours are all opaque white draws with the
// texture-only program: the same pixels as the texture-and-colour program
// gives it, alone, batched or with its opaque interior apart.
TEST_F(BlendShortcutTest, AnOpaqueWhiteSpriteDrawsTheSamePixelsWithTheTextureOnlyProgram) {
    m_sheet = sheet();
    m_sheet->retain();
    GEShaderCache* cache = GEShaderCache::sharedShaderCache();
    GEGLProgram* colourProgram = cache->programForKey(kGEShader_PositionTextureColor);
    GEGLProgram* textureOnly = cache->programForKey(kGEShader_PositionTexture);
    ASSERT_NE(colourProgram, nullptr);
    ASSERT_NE(textureOnly, nullptr);
    EXPECT_EQ(cache->programForOpaqueWhite(colourProgram), textureOnly);
    EXPECT_EQ(cache->programForOpaqueWhite(textureOnly), textureOnly);
    GEGLProgram* copy = colourProgramCopy();
    EXPECT_EQ(cache->programForOpaqueWhite(copy), copy);

    struct Case {
        const char* what;
        Placement place;
        Color3B colour;
        bool textureOnlyDraws;
    };
    const Color3B white{255, 255, 255};
    const Color3B tinted{255, 200, 120};
    const Case cases[] = {
        {"at its own size", {"", 30, 22, 1, 1, 0, 255, false, false, 0}, white, true},
        {"a shade enlarged, off the pixel grid", {"", 30.3f, 22.6f, 1.0017f, 1.0017f, 0, 255, false, false, 0}, white,
         true},
        {"twice as large, interior apart", {"", 31, 23, 2, 2, 0, 255, false, false, 0}, white, true},
        {"turned, stretched", {"", 32, 24, 2.5f, 1.5f, 30, 255, false, false, 0}, white, true},
        {"small, batched", {"", 30.5f, 22.25f, 0.5f, 0.5f, 0, 255, false, false, 0}, white, true},
        {"not premultiplied", {"", 30, 22, 2, 2, 0, 255, false, true, 0}, white, true},
        {"tinted", {"", 31, 23, 2, 2, 0, 255, false, false, 0}, tinted, false},
        {"translucent", {"", 31, 23, 2, 2, 0, 128, false, false, 0}, white, false},
    };
    const auto draw = [&](const Case& c, GEGLProgram* program, GLint* used) {
        drawBackdrop();
        GESpriteFrame* frame = GESpriteFrame::createWithTexture(m_sheet, kFrame);
        frame->setOpaqueRectInPixels(kOpaquePart);
        GESprite* sprite = GESprite::createWithSpriteFrame(frame);
        sprite->setShaderProgram(program);
        sprite->setPosition(GEPoint(c.place.x, c.place.y));
        sprite->setScaleX(c.place.scaleX);
        sprite->setScaleY(c.place.scaleY);
        sprite->setRotation(c.place.rotation);
        sprite->setColor(c.colour);
        sprite->setOpacity(c.place.opacity);
        if (c.place.blendNonPremultiplied) {
            sprite->setBlendFunc(BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        }
        sprite->visit();
        QuadBatch::shared().flush();
        glGetIntegerv(GL_CURRENT_PROGRAM, used);
        return framePixels();
    };
    for (const Case& c : cases) {
        GLint used = 0;
        GLint reference = 0;
        const std::vector<unsigned char> drawnShared = draw(c, colourProgram, &used);
        const std::vector<unsigned char> drawnCopy = draw(c, copy, &reference);
        ASSERT_EQ(drawnShared.size(), drawnCopy.size());
        EXPECT_EQ(differingBytes(drawnShared, drawnCopy), 0u) << c.what;
        const GEGLProgram* expected = c.textureOnlyDraws ? textureOnly : colourProgram;
        EXPECT_EQ(static_cast<GLuint>(used), expected->getProgram()) << c.what;
        EXPECT_EQ(static_cast<GLuint>(reference), copy->getProgram()) << c.what;
    }
    copy->release();
    m_sheet->release();
}

// A batch node of many sprites draws from its own atlas: with the
// texture-only program while every sprite is untinted, the same pixels.
TEST_F(BlendShortcutTest, ABatchOfUntintedSpritesDrawsTheSamePixelsWithTheTextureOnlyProgram) {
    m_sheet = sheet();
    m_sheet->retain();
    GEShaderCache* cache = GEShaderCache::sharedShaderCache();
    GEGLProgram* copy = colourProgramCopy();
    // More sprites than the batch node hands to the shared quad batch.
    constexpr unsigned int kSprites = 300;
    const auto draw = [&](GEGLProgram* program, bool tintOne, GLint* used) {
        drawBackdrop();
        GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(m_sheet, kSprites);
        if (program != nullptr) {
            batch->setShaderProgram(program);
        }
        for (unsigned int i = 0; i < kSprites; ++i) {
            batch->addChild(scatteredSprite(i));
        }
        if (tintOne) {
            static_cast<GESprite*>(batch->getChildren()->objectAtIndex(kSprites / 2))->setColor(Color3B{255, 0, 0});
        }
        batch->visit();
        glGetIntegerv(GL_CURRENT_PROGRAM, used);
        return framePixels();
    };
    for (const bool tintOne : {false, true}) {
        GLint used = 0;
        GLint reference = 0;
        const std::vector<unsigned char> shared = draw(nullptr, tintOne, &used);
        const std::vector<unsigned char> copied = draw(copy, tintOne, &reference);
        ASSERT_EQ(shared.size(), copied.size());
        EXPECT_EQ(differingBytes(shared, copied), 0u) << (tintOne ? "one sprite tinted" : "none tinted");
        const GEGLProgram* expected = cache->programForKey(tintOne ? kGEShader_PositionTextureColor
                                                                   : kGEShader_PositionTexture);
        EXPECT_EQ(static_cast<GLuint>(used), expected->getProgram()) << (tintOne ? "one sprite tinted" : "none tinted");
        EXPECT_EQ(static_cast<GLuint>(reference), copy->getProgram());
    }
    copy->release();
    m_sheet->release();
}

// A batch node knows whether its sprites are untinted without a look at every
// quad in every frame: a colour changed after a draw, a sprite added or taken
// out shows in the next frame's program, a move alone changes nothing of it,
// and the pixels stay those of the colour program.
TEST_F(BlendShortcutTest, ABatchsProgramFollowsItsSpritesColoursFromFrameToFrame) {
    m_sheet = sheet();
    m_sheet->retain();
    GEShaderCache* cache = GEShaderCache::sharedShaderCache();
    GEGLProgram* copy = colourProgramCopy();
    // More sprites than the batch node hands to the shared quad batch.
    constexpr unsigned int kSprites = 300;
    // The same sprites twice: with the shared program, and with its copy,
    // which nothing stands in for, as the reference.
    GESpriteBatchNode* batches[2];
    for (GESpriteBatchNode*& batch : batches) {
        batch = GESpriteBatchNode::createWithTexture(m_sheet, kSprites);
        batch->retain();
        for (unsigned int i = 0; i < kSprites; ++i) {
            batch->addChild(scatteredSprite(i));
        }
    }
    batches[1]->setShaderProgram(copy);
    const auto child = [](GESpriteBatchNode* batch, unsigned int i) {
        return static_cast<GESprite*>(batch->getChildren()->objectAtIndex(i));
    };
    struct Step {
        const char* what;
        std::function<void(GESpriteBatchNode*)> change;
        bool tinted;
    };
    const Step steps[] = {
        {"none tinted", [](GESpriteBatchNode*) {}, false},
        {"one tinted", [&](GESpriteBatchNode* b) { child(b, kSprites / 2)->setColor(Color3B{255, 0, 0}); }, true},
        {"another moved", [&](GESpriteBatchNode* b) { child(b, 3)->setPosition(GEPoint(20.6f, 11.2f)); }, true},
        {"the tint taken back", [&](GESpriteBatchNode* b) { child(b, kSprites / 2)->setColor(Color3B{255, 255, 255}); },
         false},
        {"a translucent one added", [&](GESpriteBatchNode* b) {
             GESprite* added = scatteredSprite(kSprites);
             added->setOpacity(128);
             b->addChild(added);
         },
         true},
        {"it taken out", [&](GESpriteBatchNode* b) { b->removeChild(child(b, kSprites), true); }, false},
        {"all moved", [&](GESpriteBatchNode* b) {
             for (unsigned int i = 0; i < kSprites; ++i) {
                 child(b, i)->setPosition(GEPoint(static_cast<float>((i * 11) % 64), static_cast<float>((i * 5) % 48)));
             }
         },
         false},
    };
    for (const Step& step : steps) {
        std::vector<unsigned char> pixels[2];
        GLint used[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            step.change(batches[k]);
            drawBackdrop();
            batches[k]->visit();
            glGetIntegerv(GL_CURRENT_PROGRAM, &used[k]);
            pixels[k] = framePixels();
        }
        ASSERT_EQ(pixels[0].size(), pixels[1].size());
        EXPECT_EQ(differingBytes(pixels[0], pixels[1]), 0u) << step.what;
        const GEGLProgram* expected =
            cache->programForKey(step.tinted ? kGEShader_PositionTextureColor : kGEShader_PositionTexture);
        EXPECT_EQ(static_cast<GLuint>(used[0]), expected->getProgram()) << step.what;
        EXPECT_EQ(static_cast<GLuint>(used[1]), copy->getProgram()) << step.what;
    }
    for (GESpriteBatchNode* batch : batches) {
        batch->release();
    }
    copy->release();
    m_sheet->release();
}

TEST(BlendShortcut, OnlyTheUsualBlendFunctionsTakeAShortcut) {
    const BlendFunc premultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    const BlendFunc additive{GL_SRC_ALPHA, GL_ONE};
    EXPECT_EQ(BlendShortcut::need(premultiplied, true, false), BlendShortcut::kReplace);
    EXPECT_EQ(BlendShortcut::need(premultiplied, false, true), BlendShortcut::kSkip);
    EXPECT_EQ(BlendShortcut::need(premultiplied, false, false), BlendShortcut::kBlend);
    EXPECT_EQ(BlendShortcut::need(additive, true, false), BlendShortcut::kBlend);
    EXPECT_EQ(BlendShortcut::need(additive, false, true), BlendShortcut::kBlend);
}

}  // namespace
