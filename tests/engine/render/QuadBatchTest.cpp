/*
 * Checks the shared quad batch against drawing each sprite alone. The same scene is rendered with
 * batching off and then on, the two frames must match byte for byte, and each mode's draw calls
 * must equal the case's expected count. QuadBatchTest::drawn is the single path for this: it
 * clears, sets a pixel projection and default GL state, switches batching, builds a fresh tree and
 * walks it from the root, counting only the walk's draws. A second test holds a quad past a walk
 * and checks that a render texture's begin draws it first, with its texture still alive after the
 * pools are cleared.
 */
#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GEDrawCounter.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GERenderTexture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBatch.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

// A small texture of translucent noise, so that a misplaced texel, a wrong
// blend or a quad drawn twice shows in the pixels.
GETexture2D* noiseTexture(std::uint32_t seed) {
    // Eight texels a side, and each texel's four bytes come from one 32-bit value stepped by a
    // multiply-and-add that wraps at 2^32. Equal seeds give equal textures, and the two seeds used
    // differ.
    constexpr unsigned int kSide = 8;
    std::vector<unsigned char> rgba(kSide * kSide * 4);
    std::uint32_t value = seed;
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        value = value * 1664525U + 1013904223U;
        // The top byte picks an alpha from 96 to 255, so no texel is fully clear and most are
        // translucent.
        const auto alpha = static_cast<unsigned char>(96 + (value >> 24) % 160);
        for (int c = 0; c < 3; ++c) {
            // Each colour byte is scaled by alpha / 255, so no channel exceeds the alpha; a byte
            // of 200 with alpha 128 gives 200 * 128 / 255, truncated to 100.
            rgba[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<unsigned char>(((value >> (8 * c)) & 0xff) * alpha / 255);
        }
        rgba[i * 4 + 3] = alpha;
    }
    auto* texture = new GETexture2D();
    texture->initWithData(rgba.data(), kGETexture2DPixelFormat_RGBA8888, kSide, kSide, GESize(kSide, kSide));
    // Autoreleased, so the caller does not own it; the pool clears in TearDown and in the second
    // test drop the pool's hold.
    texture->autorelease();
    return texture;
}

// A sprite of the texture, placed, turned and scaled as the cases need.
GESprite* spriteAt(GETexture2D* texture, float x, float y, float rotation = 0, float scale = 1) {
    GESprite* sprite = GESprite::createWithTexture(texture);
    sprite->setPosition(GEPoint(x, y));
    sprite->setRotation(rotation);
    sprite->setScale(scale);
    return sprite;
}

// The batch is shared, so its enabled flag outlives a test. TearDown switches batching back on and
// clears the autorelease pools, which hold the cases' nodes and textures, before the base teardown
// empties the drawing caches.
class QuadBatchTest : public enginetest::RenderTest {
protected:
    void TearDown() override {
        QuadBatch::shared().setEnabled(true);
        GEPoolManager::sharedPoolManager()->clearAllPools();
        RenderTest::TearDown();
    }

    // The view after a root node built by `build` is walked, with sprites
    // batched or each drawn alone; also the draw calls the walk made.
    std::vector<unsigned char> drawn(const std::function<void(GENode*)>& build, bool batched,
                                     unsigned long* draws) {
        // Every call starts from the same clear colour and matrices, so a pixel can differ between
        // the two runs only through how the quads were drawn.
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        usePixelProjection();
        GLRenderHooks().setDefaultState();
        // The flag is set before any node is built, so the whole scene is drawn one way.
        QuadBatch::shared().setEnabled(batched);
        GENode* root = GENode::create();
        build(root);
        // Resetting the counter after building keeps any draw made while the tree is set up out of
        // the count.
        resetNumberOfDraws();
        root->visit();
        *draws = getNumberOfDraws();
        // A walk that starts at the root is expected to flush the batch by its end, so the pixels
        // read next include every quad.
        EXPECT_EQ(QuadBatch::shared().pendingQuads(), 0u) << "a walk from the root leaves nothing held";
        return framePixels();
    }
};

TEST_F(QuadBatchTest, SpritesOfOneStateShareADrawWhereTheOrderOfDrawsCannotShow) {
    GETexture2D* first = noiseTexture(1);
    GETexture2D* second = noiseTexture(2);
    // Each case gives its expected draw counts with batching on and off, and the pixels of the two
    // modes must agree exactly.
    struct Case {
        const char* what;
        std::function<void(GENode*)> build;
        unsigned long batchedDraws;
        unsigned long aloneDraws;
    };
    const Case cases[] = {
        {"one texture, each node its own transform and colour, nested",
         [&](GENode* root) {
             // There are four sprites of one texture. Drawn alone each takes a draw, four in all.
             // Batched they share one, even though one is turned and faded and another is flipped,
             // tinted, under a moved and scaled plain node, and carries a child.
             root->addChild(spriteAt(first, 10, 10));
             GESprite* turned = spriteAt(first, 30.5f, 20.25f, 30, 1.1f);
             turned->setOpacity(180);
             root->addChild(turned);
             GENode* moved = GENode::create();
             moved->setPosition(GEPoint(7, 3));
             moved->setScale(0.75f);
             root->addChild(moved);
             GESprite* flipped = spriteAt(first, 40, 30);
             flipped->setFlipX(true);
             flipped->setColor(Color3B{255, 128, 64});
             moved->addChild(flipped);
             flipped->addChild(spriteAt(first, 2, 2));
         },
         1, 4},
        {"another texture between",
         [&](GENode* root) {
             root->addChild(spriteAt(first, 10, 10));
             // The second texture's sprite lies between two sprites of the first in drawing order
             // and close to both, so three draws are made either way.
             root->addChild(spriteAt(second, 14, 12));
             root->addChild(spriteAt(first, 18, 14));
         },
         3, 3},
        {"textures taking turns, their sprites apart: one draw for each texture",
         [&](GENode* root) {
             // Rows 20 points apart at x 10 and x 40 keep every sprite away from the other
             // texture's. Batched, the three of each texture gather into one draw apiece, two in
             // all against six alone.
             for (int row = 0; row < 3; ++row) {
                 root->addChild(spriteAt(first, 10, 10 + 20.0f * static_cast<float>(row)));
                 root->addChild(spriteAt(second, 40, 10 + 20.0f * static_cast<float>(row), 20));
             }
         },
         2, 6},
        {"a sprite meeting the other texture's cannot join its texture's first draw",
         [&](GENode* root) {
             // The fourth sprite, at (44, 14), is 4 points from the second texture's sprite at
             // (40, 10), while the third, at (30, 30), is not. Batched, the third can join the
             // first's draw but the fourth must follow the second's, for three draws against four
             // alone.
             root->addChild(spriteAt(first, 10, 10));
             root->addChild(spriteAt(second, 40, 10));
             root->addChild(spriteAt(first, 30, 30));
             root->addChild(spriteAt(first, 44, 14));
         },
         3, 4},
        {"sprites a pixel apart are kept in order, as if they met",
         [&](GENode* root) {
             // The centres are 8.5 points apart, and the case expects that gap to count as
             // meeting, so the three sprites keep their order and their three draws.
             root->addChild(spriteAt(first, 10, 10));
             root->addChild(spriteAt(second, 18.5f, 10));
             root->addChild(spriteAt(first, 27, 10));
         },
         3, 3},
        {"another blend function between",
         [&](GENode* root) {
             root->addChild(spriteAt(first, 10, 10));
             // An additive blend is a different state, so it breaks the run of the first texture
             // and three draws are made in both modes.
             GESprite* additive = spriteAt(first, 14, 12);
             additive->setBlendFunc(BlendFunc{GL_ONE, GL_ONE});
             root->addChild(additive);
             root->addChild(spriteAt(first, 18, 14));
         },
         3, 3},
        {"a colour layer between, which draws by itself",
         [&](GENode* root) {
             root->addChild(spriteAt(first, 10, 10));
             // The layer draws alone between the sprites. Batched, the sprite before it and the
             // two after it make two draws around the layer's one, three in all. Alone, three
             // sprites and the layer make four.
             GELayerColor* layer = GELayerColor::create(Color4B{200, 40, 40, 128}, 20, 20);
             layer->setPosition(GEPoint(8, 8));
             root->addChild(layer);
             root->addChild(spriteAt(first, 18, 14));
             root->addChild(spriteAt(first, 26, 20));
         },
         3, 4},
        {"a small batch node of the same texture between, turned",
         [&](GENode* root) {
             root->addChild(spriteAt(first, 10, 10));
             // Batched, the group's two sprites join the run of the same texture around them,
             // moved and turned as they are, for a single draw. Alone, the group makes one draw of
             // its own beside the two sprites, three in all.
             GESpriteBatchNode* group = GESpriteBatchNode::createWithTexture(first, 0);
             group->setPosition(GEPoint(6.5f, 4.25f));
             group->setRotation(-15);
             group->addChild(spriteAt(first, 12, 12, 40, 1.25f));
             group->addChild(spriteAt(first, 24, 16));
             root->addChild(group);
             root->addChild(spriteAt(first, 40, 30));
         },
         1, 3},
        {"a quad over a sixteenth of the view between, which draws by itself",
         [&](GENode* root) {
             root->addChild(spriteAt(first, 10, 10));
             // Scaled by 4, the middle sprite is large enough that the case expects it to draw by
             // itself, breaking the run, so three draws are made in both modes.
             root->addChild(spriteAt(first, 30, 24, 0, 4));
             root->addChild(spriteAt(first, 40, 30));
         },
         3, 3},
        {"hidden and clear sprites between",
         [&](GENode* root) {
             root->addChild(spriteAt(first, 10, 10));
             // Neither the hidden sprite nor the fully transparent one draws. Alone, the two
             // visible sprites take two draws; batched, the first texture's run is unbroken and
             // takes one.
             GESprite* hidden = spriteAt(second, 12, 12);
             hidden->setVisible(false);
             root->addChild(hidden);
             GESprite* clear = spriteAt(second, 14, 14);
             clear->setOpacity(0);
             root->addChild(clear);
             root->addChild(spriteAt(first, 18, 14));
         },
         1, 2},
    };
    for (const Case& c : cases) {
        unsigned long batchedDraws = 0;
        unsigned long aloneDraws = 0;
        // The unbatched run goes first, so its frame is the reference that batching must
        // reproduce.
        const std::vector<unsigned char> alone = drawn(c.build, false, &aloneDraws);
        const std::vector<unsigned char> batched = drawn(c.build, true, &batchedDraws);
        ASSERT_EQ(alone.size(), batched.size());
        // Counts the differing bytes instead of stopping at the first, so a failure shows how much
        // of the frame changed.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < alone.size(); ++i) {
            differing += alone[i] != batched[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << c.what;
        EXPECT_EQ(batchedDraws, c.batchedDraws) << c.what;
        EXPECT_EQ(aloneDraws, c.aloneDraws) << c.what;
    }
}

// What is held is drawn before a step that would change where or whether it
// lands, and its texture lives until then.
TEST_F(QuadBatchTest, HeldQuadsAreDrawnBeforeTheFrameChangesAndKeepTheirTexture) {
    GLRenderHooks().setDefaultState();
    // One render texture serves both passes. It is retained before the pools are cleared, so the
    // later clear inside the loop drops only the sprite and texture made there.
    GERenderTexture* target = GERenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr);
    target->retain();
    GEPoolManager::sharedPoolManager()->clearAllPools();

    std::vector<unsigned char> alone;
    for (const bool batched : {false, true}) {
        // A render texture's end puts back the director's projection and
        // viewport.
        usePixelProjection();
        glViewport(0, 0, enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        QuadBatch::shared().setEnabled(batched);
        GENode* parent = GENode::create();
        // Retained so the parent, which holds the sprite, stays alive until the explicit release
        // below.
        parent->retain();
        // Walked below its root, so nothing flushes it at the walk's end.
        GESprite* sprite = spriteAt(noiseTexture(3), 20, 20, 0, 1.5f);
        parent->addChild(sprite);
        sprite->visit();
        EXPECT_EQ(QuadBatch::shared().pendingQuads(), batched ? 1u : 0u);
        // The sprite and its texture go before anything draws them.
        parent->release();
        GEPoolManager::sharedPoolManager()->clearAllPools();
        // A render texture's pass draws elsewhere: the held quad must not
        // land in it.
        target->begin();
        // begin must draw the held quad to the screen before it binds the target, leaving nothing
        // pending.
        EXPECT_EQ(QuadBatch::shared().pendingQuads(), 0u);
        target->end();
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        // The view is read, not the target, because the held quad was meant for the screen.
        ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
        if (!batched) {
            alone = rgba;
        } else {
            EXPECT_EQ(rgba, alone);
        }
    }
    // The sprite drew something at all.
    std::size_t lit = 0;
    // Counts pixels with any non-zero colour byte on the black clear. More than 60 rules out a
    // pass in which the sprite drew nothing, which would make the two runs equal for no reason.
    for (std::size_t i = 0; i < alone.size(); i += 4) {
        lit += alone[i] != 0 || alone[i + 1] != 0 || alone[i + 2] != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 60u);
    target->release();
}

}  // namespace
