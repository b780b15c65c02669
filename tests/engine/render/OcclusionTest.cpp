/*
 * Checks that finding what opaque draws cover, and leaving those pixels out of earlier draws,
 * leaves the picture unchanged. Each case is drawn twice, once whole and once occluding, and both
 * runs start from the same clear colour. The two pixel buffers are compared byte for byte, and the
 * fixture also reports the draw calls and the boxes found. The boxes live in the shared
 * GEOccluders list: findOccluders fills it before the visit, each node uses up its box as it
 * draws, and TearDown clears the list so no case sees another's boxes.
 */
#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GEDrawCounter.h"
#include "engine/core/GENode.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

// Noise of the given alpha, so that a pixel drawn from the wrong draw, or
// blended where it should not be, shows.
GETexture2D* noiseOfAlpha(unsigned int width, unsigned int height, std::uint32_t seed, unsigned char alpha) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t value = seed;
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        // A linear congruential step gives each pixel fresh bits, so the same seed always yields
        // the same texture.
        value = value * 1664525U + 1013904223U;
        for (int c = 0; c < 3; ++c) {
            // Colour is premultiplied by alpha: a byte of 200 at alpha 150 becomes 200 * 150 / 255
            // = 117 after integer division.
            rgba[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<unsigned char>(((value >> (8 * c)) & 0xff) * alpha / 255);
        }
        rgba[i * 4 + 3] = alpha;
    }
    auto* texture = new GETexture2D();
    texture->initWithData(rgba.data(), kGETexture2DPixelFormat_RGBA8888, width, height,
                          GESize(static_cast<float>(width), static_cast<float>(height)));
    // Autoreleased, so the caller does not own the texture; TearDown drains the pools.
    texture->autorelease();
    return texture;
}

// A sprite whose frame is opaque throughout and known to be, as the content
// tools mark a sheet's opaque art.
GESprite* opaqueSprite(unsigned int width, unsigned int height, std::uint32_t seed) {
    GETexture2D* texture = noiseOfAlpha(width, height, seed, 255);
    const GERect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
    GESpriteFrame* frame = GESpriteFrame::createWithTexture(texture, whole);
    // Marking the whole frame as opaque is what lets the finder treat the sprite as covering its
    // pixels.
    frame->setOpaqueRectInPixels(whole);
    return GESprite::createWithSpriteFrame(frame);
}

GESprite* translucentSprite(unsigned int width, unsigned int height, std::uint32_t seed) {
    // At alpha 150 the sprite blends with what lies beneath, so it can never be an occluder.
    return GESprite::createWithTexture(noiseOfAlpha(width, height, seed, 150));
}

template <class Node>
Node* placed(Node* node, float x, float y) {
    node->setPosition(GEPoint(x, y));
    return node;
}

// An opaque backdrop over the whole view, anchored at its corner.
GESprite* opaqueBackdrop() {
    GESprite* sprite = opaqueSprite(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight, 5);
    // With the anchor at its corner, the sprite spans the view from its position.
    sprite->setAnchorPoint(GEPoint(0, 0));
    return sprite;
}

class OcclusionTest : public enginetest::RenderTest {
protected:
    // The shared occluder list is cleared first, so boxes left by a failed check do not reach the
    // next test; pooled objects are then released before the base fixture tears down.
    void TearDown() override {
        GEOccluders::shared().clear();
        GEPoolManager::sharedPoolManager()->clearAllPools();
        RenderTest::TearDown();
    }

    // The view after the root built by `build` is drawn, with or without
    // first finding what its opaque draws cover, as a frame of the director
    // does; also the draw calls and the boxes found.
    std::vector<unsigned char> drawn(const std::function<void(GENode*)>& build, bool occluding,
                                     unsigned long* draws, std::vector<GEOccluders::Box>* found) {
        // A fixed clear colour gives the whole run and the occluding run the same starting pixels.
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        usePixelProjection();
        GLRenderHooks hooks;
        hooks.setDefaultState();
        GENode* root = GENode::create();
        build(root);
        // Reset after building, so the count covers only what happens from here on.
        resetNumberOfDraws();
        if (occluding) {
            // The boxes are copied out before the visit, because drawing uses them up.
            hooks.findOccluders(root);
            *found = GEOccluders::shared().ahead(FramePixels::currentTarget());
        }
        root->visit();
        // Each node found must take its box as it draws; a box left over means a node was found
        // but drew without passing its box.
        EXPECT_TRUE(GEOccluders::shared().ahead(FramePixels::currentTarget()).empty())
            << "every node found passed as it drew";
        GEOccluders::shared().clear();
        *draws = getNumberOfDraws();
        return framePixels();
    }
};

TEST_F(OcclusionTest, WhatOpaqueDrawsCoverLaterIsLeftOutAndThePictureStaysTheSame) {
    // One scene, with the boxes and draw counts expected from it.
    struct Case {
        const char* what;
        std::function<void(GENode*)> build;
        // Boxes found, and the draws with them found and without: each part
        // of a draw left around a box is a draw of its own.
        std::size_t occluders;
        unsigned long draws;
        unsigned long wholeDraws;
    };
    // In the first case the backdrop and the panel are both found, and the backdrop split around
    // the panel costs 13 - 10 = 3 more draws; in the last case only the backdrop is found and both
    // runs make 8 draws.
    const Case cases[] = {
        {"an opaque panel over the backdrop: the backdrop draws around it",
         [](GENode* root) {
             root->addChild(opaqueBackdrop());
             root->addChild(placed(opaqueSprite(30, 24, 7), 32, 24));
         },
         2, 13, 10},
        {"translucent sprites under the panel and over it draw whole",
         [](GENode* root) {
             root->addChild(opaqueBackdrop());
             root->addChild(placed(translucentSprite(12, 12, 9), 24, 20));
             root->addChild(placed(opaqueSprite(30, 24, 7), 32, 24));
             root->addChild(placed(translucentSprite(12, 12, 11), 40, 28));
         },
         2, 15, 12},
        {"of two panels the upper draws whole over the lower",
         [](GENode* root) {
             root->addChild(opaqueBackdrop());
             root->addChild(placed(opaqueSprite(30, 24, 7), 24, 20));
             root->addChild(placed(opaqueSprite(30, 24, 31), 40, 28));
         },
         3, 21, 15},
        {"an opaque colour layer within the panel, below a child drawn over it",
         [](GENode* root) {
             root->addChild(opaqueBackdrop());
             GESprite* panel = placed(opaqueSprite(40, 30, 7), 32, 24);
             root->addChild(panel);
             GELayerColor* layer = placed(GELayerColor::create(Color4B{200, 40, 40, 255}, 30, 20), 5, 5);
             panel->addChild(layer);
             layer->addChild(placed(translucentSprite(8, 8, 13), 10, 10));
         },
         3, 18, 12},
        {"a child drawn behind its panel",
         [](GENode* root) {
             root->addChild(opaqueBackdrop());
             GESprite* panel = placed(opaqueSprite(30, 24, 7), 32, 24);
             panel->addChild(placed(translucentSprite(10, 10, 17), 15, 12), -1);
             root->addChild(panel);
         },
         2, 14, 11},
        {"a turned, a faded, a hidden and a batched panel cover nothing",
         [](GENode* root) {
             root->addChild(opaqueBackdrop());
             GESprite* turned = placed(opaqueSprite(24, 20, 7), 20, 24);
             turned->setRotation(20);
             root->addChild(turned);
             GESprite* faded = placed(opaqueSprite(24, 20, 19), 44, 24);
             faded->setOpacity(200);
             root->addChild(faded);
             GESprite* hidden = placed(opaqueSprite(24, 20, 23), 32, 24);
             hidden->setVisible(false);
             root->addChild(hidden);
             GESprite* inBatch = opaqueSprite(24, 20, 29);
             GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(inBatch->getTexture(), 0);
             batch->addChild(placed(inBatch, 32, 10));
             root->addChild(batch);
         },
         1, 8, 8},
    };
    for (const Case& c : cases) {
        unsigned long wholeDraws = 0;
        unsigned long draws = 0;
        std::vector<GEOccluders::Box> found;
        // The whole run never writes its boxes, but drawn needs somewhere to put them.
        std::vector<GEOccluders::Box> unused;
        const std::vector<unsigned char> whole = drawn(c.build, false, &wholeDraws, &unused);
        const std::vector<unsigned char> occluded = drawn(c.build, true, &draws, &found);
        ASSERT_EQ(whole.size(), occluded.size());
        // Counting differing bytes, rather than comparing the vectors, puts the size of any
        // difference in the failure message.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            differing += whole[i] != occluded[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << c.what;
        EXPECT_EQ(found.size(), c.occluders) << c.what;
        EXPECT_EQ(draws, c.draws) << c.what;
        EXPECT_EQ(wholeDraws, c.wholeDraws) << c.what;
    }
}

// The boxes found are the pixels each draw replaces: for a panel, those
// whose centres lie inside it.
TEST_F(OcclusionTest, APanelIsFoundAsThePixelsItsDrawReplaces) {
    unsigned long draws = 0;
    std::vector<GEOccluders::Box> found;
    drawn(
        [](GENode* root) {
            GESprite* panel = opaqueSprite(30, 24, 7);
            panel->setAnchorPoint(GEPoint(0, 0));
            root->addChild(placed(panel, 10.25f, 8));
        },
        true, &draws, &found);
    ASSERT_EQ(found.size(), 1u);
    // Texel centres half a texel in: x from 10.75 to 39.75, y from 8.5 to 31.5.
    EXPECT_EQ(found[0].x, 11);
    // Rows 9 to 30 make 22 rows; rows 8 and 31, whose centres 8.5 and 31.5 lie on the span's ends,
    // are left out.
    EXPECT_EQ(found[0].y, 9);
    EXPECT_EQ(found[0].width, 29);
    EXPECT_EQ(found[0].height, 22);
}

}  // namespace
