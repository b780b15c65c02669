/*
 * Tests the sprite batch node: how its texture atlas's order, count and capacity follow its
 * children, and how a batched sprite's quad (its slot in the atlas) keeps up with colour, texture
 * rectangle, position and shape. The fixture gives each test a 2x1 texture, red then green,
 * sampled nearest so that a texel reads whole. sprite makes a one-texel sprite tagged with a
 * character, and atlasOrder reads the tags back in atlas order while checking each atlas index and
 * the quad count. Many tests compare quads bit for bit, against a sprite built another way or
 * against worked corner positions.
 */
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using texturetest::TextureTest;

namespace {

class SpriteBatchNodeTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        // 2x1: a red texel and a green one.
        const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
        texture = new GETexture2D();
        texture->initWithData(pixels, kGETexture2DPixelFormat_RGBA8888, 2, 1, GESize(2, 1));
        // Whole texels, not a blend of the two.
        texture->setNearestTexParameters();
    }
    void TearDown() override {
        texture->release();
        TextureTest::TearDown();
    }

    // The tag is a character, so atlasOrder can spell the order as a string; each sprite shows the
    // red texel.
    GESprite* sprite(float tag) {
        GESprite* s = GESprite::createWithTexture(texture, GERect(0, 0, 1, 1));
        s->setTag(static_cast<int>(tag));
        return s;
    }

    // The tags of the descendants in atlas order, checking each one's index.
    std::string atlasOrder(GESpriteBatchNode* batch) {
        std::string order;
        GEArray* descendants = batch->getDescendants();
        for (unsigned int i = 0; i < descendants->count(); ++i) {
            auto* s = static_cast<GESprite*>(descendants->objectAtIndex(i));
            // A descendant's atlas index must equal its place in the descendants list.
            EXPECT_EQ(s->getAtlasIndex(), i);
            order += static_cast<char>(s->getTag());
        }
        // The atlas holds exactly one quad per descendant, no stale slots.
        EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), descendants->count());
        return order;
    }

    void draw(GENode* node) {
        usePixelProjection();
        node->visit();
    }

    GETexture2D* texture = nullptr;
};

}  // namespace

TEST_F(SpriteBatchNodeTest, AtlasOrderIsDrawingOrder) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    // B's z of -1 puts it before A and C, which keep the order in which they were added.
    batch->addChild(sprite('A'), 0);
    batch->addChild(sprite('B'), -1);
    batch->addChild(sprite('C'), 0);
    draw(batch);
    EXPECT_EQ(atlasOrder(batch), "BAC");

    // Children of negative z go before their parent, the others after it.
    GESpriteBatchNode* nested = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* parent = sprite('P');
    nested->addChild(parent);
    parent->addChild(sprite('R'), 1);
    parent->addChild(sprite('Q'), -1);
    draw(nested);
    EXPECT_EQ(atlasOrder(nested), "QPR");

    // Equal z keeps the order of arrival.
    GESprite* holder = sprite('H');
    // 1 and 2 share z 1 and stay in arrival order after sorting, behind 0, which has z 0.
    holder->addChild(sprite('1'), 1);
    holder->addChild(sprite('0'), 0);
    holder->addChild(sprite('2'), 1);
    holder->sortAllChildren();
    std::string sorted;
    for (GEObject* child : *holder->getChildren()) {
        sorted += static_cast<char>(static_cast<GESprite*>(child)->getTag());
    }
    EXPECT_EQ(sorted, "012");
}

TEST_F(SpriteBatchNodeTest, RemovingRenumbersAndTurnsSpritesBackToStandAlone) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* first = sprite('A');
    batch->addChild(first);
    batch->addChild(sprite('B'));
    batch->addChild(sprite('C'));
    // Retained so the sprite outlives its removal with cleanup and can still be inspected.
    first->retain();
    batch->removeChild(first, true);
    // B and C are renumbered 0 and 1.
    EXPECT_EQ(atlasOrder(batch), "BC");
    EXPECT_EQ(first->getBatchNode(), nullptr);
    // kIndexNotInitialized marks a sprite with no slot.
    EXPECT_EQ(first->getAtlasIndex(), GESprite::kIndexNotInitialized);
    first->release();

    batch->removeAllChildren(true);
    EXPECT_EQ(atlasOrder(batch), "");
    resetNumberOfDraws();
    draw(batch);
    EXPECT_EQ(getNumberOfDraws(), 0u) << "an empty batch draws nothing";
}

TEST_F(SpriteBatchNodeTest, TheAtlasGrowsByAThirdFromItsDefaultCapacity) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    // A capacity of 0 at creation gives the default of 29 quads.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    for (int i = 0; i < 29; ++i) {
        batch->addChild(sprite('x'));
    }
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29u);
    // The 30th sprite overflows 29, and the atlas grows to 40.
    batch->addChild(sprite('x'));
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40u);
    for (int i = 0; i < 11; ++i) {
        batch->addChild(sprite('x'));
    }
    // 30 + 11 = 41 sprites overflow 40, and the capacity becomes 54.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 54u);
}

TEST_F(SpriteBatchNodeTest, NeverHoldsMoreSpritesThanSixteenBitIndicesAddress) {
    // Starting one short of kMaxQuads means the atlas never grows while it is filled.
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, GETextureAtlas::kMaxQuads - 1);
    for (unsigned int i = 0; i < GETextureAtlas::kMaxQuads - 1; ++i) {
        batch->addChild(sprite('x'));
    }
    GESprite* withChild = sprite('y');
    // A sprite with a child needs two slots but only one is left, so the whole add is refused; the
    // later count shows that neither sprite entered.
    withChild->addChild(sprite('z'));
    batch->addChild(withChild);
    EXPECT_EQ(withChild->getParent(), nullptr) << "two more quads do not fit";
    batch->addChild(sprite('x'));
    // The last free slot takes a single sprite, and the capacity stops at exactly kMaxQuads.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), GETextureAtlas::kMaxQuads);
    GESprite* extra = sprite('x');
    batch->addChild(extra);
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(batch->getDescendants()->count(), GETextureAtlas::kMaxQuads);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), GETextureAtlas::kMaxQuads);
}

TEST_F(SpriteBatchNodeTest, AHundredSpritesDrawInOneCall) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    for (int i = 0; i < 100; ++i) {
        // Even sprites show the red texel (x 0) and odd sprites the green one (x 1).
        GESprite* s = GESprite::createWithTexture(texture, GERect(i % 2, 0, 1, 1));
        s->setScale(2.0f);
        s->setAnchorPoint(GEPoint(0, 0));
        // Scaled by 2 with the anchor at the corner, sprite i covers 2 x 2 pixels from (4 * (i %
        // 10), 4 * (i / 10)). Sprite 99 starts at (36, 36), so pixel (37, 37) is inside it and
        // green, and (3, 3) falls in the 2-pixel gap.
        s->setPosition(GEPoint(static_cast<float>(i % 10) * 4, static_cast<float>(i / 10) * 4));
        batch->addChild(s);
    }
    resetNumberOfDraws();
    draw(batch);
    // All hundred quads go out in a single draw.
    EXPECT_EQ(getNumberOfDraws(), 1u);
    EXPECT_EQ(pixelAt(1, 1), (RGBA{255, 0, 0, 255})) << "sprite 0 shows the red texel";
    EXPECT_EQ(pixelAt(5, 1), (RGBA{0, 255, 0, 255})) << "sprite 1 shows the green texel";
    EXPECT_EQ(pixelAt(37, 37), (RGBA{0, 255, 0, 255})) << "sprite 99";
    EXPECT_EQ(pixelAt(3, 3), (RGBA{0, 0, 0, 255})) << "between sprites";
    EXPECT_EQ(pixelAt(45, 45), (RGBA{0, 0, 0, 255}));
}

TEST_F(SpriteBatchNodeTest, ChangesReachTheAtlasDirectlyOrAtTheNextDraw) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* s = sprite('A');
    batch->addChild(s);
    draw(batch);
    // The atlas's quads, read after each change to see whether it has reached the atlas yet.
    const V3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();

    s->setColor(Color3B{10, 20, 30});
    EXPECT_EQ(quads[0].tl.colors.g, 20) << "colour goes straight into the atlas";

    // A 1-point quad centred on (20, 10) has its bottom left x at 19.5 and its top right y at
    // 10.5.
    s->setPosition(GEPoint(20, 10));
    EXPECT_FALSE(s->isDirty()) << "a move alone goes straight into the atlas";
    EXPECT_FLOAT_EQ(quads[0].bl.vertices.x, 19.5f);
    EXPECT_FLOAT_EQ(quads[0].tr.vertices.y, 10.5f);
    // The scale change marks the sprite dirty, and the move that follows waits with it.
    s->setScale(2);
    s->setPosition(GEPoint(30, 10));
    EXPECT_TRUE(s->isDirty());
    EXPECT_FLOAT_EQ(quads[0].bl.vertices.x, 19.5f) << "a new shape waits for the next draw, the move with it";
    draw(batch);
    EXPECT_FALSE(s->isDirty());
    // Now 2 points wide and centred on (30, 10), the quad has its bottom left x at 29 and its top
    // right y at 11.
    EXPECT_FLOAT_EQ(quads[0].bl.vertices.x, 29.0f);
    EXPECT_FLOAT_EQ(quads[0].tr.vertices.y, 11.0f);
    s->setScale(1);
    draw(batch);

    GESprite* child = sprite('B');
    child->setPosition(GEPoint(3, 3));
    s->addChild(child);
    s->setTexture(nullptr);
    EXPECT_EQ(s->getTexture(), texture) << "a batched sprite keeps its texture";
    // Hiding the parent zeroes its quad and its child's at the next draw, so both top right
    // corners read 0.
    s->setVisible(false);
    draw(batch);
    for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(quads[i].tr.vertices.x, 0.0f) << "quad " << i;
        EXPECT_FLOAT_EQ(quads[i].tr.vertices.y, 0.0f) << "quad " << i;
    }
    EXPECT_TRUE(child->isShouldBeHidden()) << "a hidden parent hides its children";
}

TEST_F(SpriteBatchNodeTest, ARecomputedQuadKeepsEachCornersColourAndTexture) {
    // The same sprite twice, one alone as the reference for the corners.
    auto make = [this] {
        GESprite* s = GESprite::createWithTexture(texture, GERect(1, 0, 1, 1));
        s->setFlipX(true);
        s->setColor(Color3B{200, 100, 50});
        s->setOpacity(128);
        return s;
    };
    // Never added to a batch, so its quad stays in its own node space and serves as the reference.
    GESprite* alone = make();
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* s = make();
    batch->addChild(s);
    // Moved, turned a quarter and scaled by 3 inside the batch, so every corner must be
    // recomputed.
    s->setPosition(GEPoint(7, 5));
    s->setRotation(90);
    s->setScale(3);
    draw(batch);

    const V3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[0];
    // The batch is the sprite's parent, so this transform carries node space into the batch's
    // space.
    const GEAffineTransform toBatch = s->nodeToParentTransform();
    const std::pair<const V3F_C4B_T2F*, const V3F_C4B_T2F*> corners[] = {
        {&quad.tl, &alone->getQuad().tl},
        {&quad.bl, &alone->getQuad().bl},
        {&quad.tr, &alone->getQuad().tr},
        {&quad.br, &alone->getQuad().br},
    };
    for (const auto& [batched, reference] : corners) {
        const GEPoint expected =
            applyAffineTransformToPoint(GEPoint(reference->vertices.x, reference->vertices.y), toBatch);
        EXPECT_NEAR(batched->vertices.x, expected.x, 1e-4f);
        EXPECT_NEAR(batched->vertices.y, expected.y, 1e-4f);
        EXPECT_EQ(batched->colors.r, reference->colors.r);
        EXPECT_EQ(batched->colors.g, reference->colors.g);
        // Alpha is compared with 128, the opacity set in make.
        EXPECT_EQ(batched->colors.a, 128);
        EXPECT_FLOAT_EQ(batched->texCoords.u, reference->texCoords.u);
        EXPECT_FLOAT_EQ(batched->texCoords.v, reference->texCoords.v);
    }
    // The sprite's quad and its atlas slot are the same bytes.
    EXPECT_EQ(std::memcmp(&quad, &s->getQuad(), sizeof(quad)), 0) << "the sprite's own quad is the atlas's";
}

// A sprite that only moves keeps the corners it turned and scaled before;
// its quad must be the very one a sprite placed there at once gets, however
// its shape, rectangle or parent changed between the moves, right under the
// batch node (where a move goes straight into the atlas) or under a sprite.
TEST_F(SpriteBatchNodeTest, AMovedSpritesQuadIsTheOneItWouldGetPlacedThereAtOnce) {
    struct Step {
        const char* what;
        std::function<void(GESprite*)> change;
    };
    // The steps build on each other: each change is applied to the moving sprite on top of all the
    // changes before it.
    const Step steps[] = {
        {"moved", [](GESprite* s) { s->setPosition(GEPoint(11.3f, 7.7f)); }},
        {"moved again", [](GESprite* s) { s->setPosition(GEPoint(-4.1f, 19.9f)); }},
        {"turned", [](GESprite* s) { s->setRotation(33); }},
        {"moved after the turn", [](GESprite* s) { s->setPosition(GEPoint(6.6f, 2.2f)); }},
        {"scaled and moved", [](GESprite* s) {
             s->setScaleX(1.75f);
             s->setPosition(GEPoint(3.2f, 9.1f));
         }},
        {"another rectangle, then moved", [](GESprite* s) {
             s->setTextureRect(GERect(0, 0, 2, 1));
             s->setPosition(GEPoint(8.4f, 4.8f));
         }},
        {"flipped", [](GESprite* s) { s->setFlipY(true); }},
        {"its anchor moved", [](GESprite* s) { s->setAnchorPoint(GEPoint(0.2f, 0.9f)); }},
        // The node's own scale marks no sprite dirty, and a transform asked
        // for in between clears the node's mark of a new shape.
        {"scaled as a node, measured, then moved", [](GESprite* s) {
             static_cast<GENode*>(s)->setScale(1.5f);
             s->nodeToParentTransform();
             s->setPosition(GEPoint(4.4f, 6.6f));
         }},
        {"moved once more", [](GESprite* s) { s->setPosition(GEPoint(7.1f, 3.3f)); }},
        {"skewed and moved", [](GESprite* s) {
             s->setSkewX(12);
             s->setPosition(GEPoint(5.5f, 5.5f));
         }},
        {"hidden and shown where it moved", [](GESprite* s) {
             s->setVisible(false);
             s->setPosition(GEPoint(9.9f, 1.1f));
             s->setVisible(true);
         }},
    };
    // Both placements run the same steps from a fresh batch.
    for (const bool underSprite : {false, true}) {
        SCOPED_TRACE(underSprite ? "under a sprite" : "right under the batch node");
        // Right under a sprite, or under the batch node beside one.
        auto place = [underSprite](GESpriteBatchNode* batch, GESprite* parent, GESprite* moving) {
            // The parent goes in first in both placements, so the moving sprite's slot follows it.
            batch->addChild(parent);
            if (underSprite) {
                parent->addChild(moving);
            } else {
                batch->addChild(moving);
            }
        };
        GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
        GESprite* parent = sprite('p');
        parent->setPosition(GEPoint(2.5f, 1.5f));
        // Turned -20, so the parent's transform matters when the moving sprite sits under it.
        parent->setRotation(-20);
        GESprite* moving = sprite('m');
        place(batch, parent, moving);
        draw(batch);
        std::vector<std::function<void(GESprite*)>> done;
        for (const Step& step : steps) {
            step.change(moving);
            done.push_back(step.change);
            // The parent moves too: the child's shape under the batch stays.
            parent->setPosition(GEPoint(2.5f + static_cast<float>(done.size()), 1.5f));
            draw(batch);

            // A fresh batch whose sprite gets every change so far before it is placed: the quad a
            // sprite placed there at once would get.
            GESpriteBatchNode* fresh = GESpriteBatchNode::createWithTexture(texture, 0);
            GESprite* freshParent = sprite('p');
            freshParent->setPosition(parent->getPosition());
            freshParent->setRotation(-20);
            GESprite* placed = sprite('m');
            for (const auto& change : done) {
                change(placed);
            }
            place(fresh, freshParent, placed);
            draw(fresh);
            // Bitwise equality, so even a rounding difference in the step-by-step update fails.
            EXPECT_EQ(std::memcmp(&moving->getQuad(), &placed->getQuad(), sizeof(V3F_C4B_T2F_Quad)), 0)
                << step.what;
        }
    }
}

// A sprite that only moved has its quad, but not yet its transform to the
// batch node, up to date: a child it takes then is placed from where it is.
TEST_F(SpriteBatchNodeTest, AChildTakenAfterAMoveIsPlacedFromWhereItsParentIsNow) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* parent = sprite('p');
    batch->addChild(parent);
    draw(batch);
    // The move reaches the parent's quad at once; the child added next must be placed from (20,
    // 10), not from where the parent stood at the last draw.
    parent->setPosition(GEPoint(20, 10));
    GESprite* child = sprite('c');
    child->setPosition(GEPoint(3, 4));
    parent->addChild(child);
    draw(batch);
    // The child's origin is the parent's bottom left corner (its anchor is
    // the middle of its one-point rectangle).
    EXPECT_FLOAT_EQ(child->getQuad().bl.vertices.x, 19.5f + 3 - 0.5f);
    EXPECT_FLOAT_EQ(child->getQuad().bl.vertices.y, 9.5f + 4 - 0.5f);
}

// Nothing of a batch changed: its draw reads none of its sprites, and a
// sprite marked afterwards, however deep, is still brought up to date.
TEST_F(SpriteBatchNodeTest, ADrawAfterNoChangeStillUpdatesASpriteMarkedLater) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* parent = sprite('p');
    GESprite* child = sprite('c');
    GESprite* grandchild = sprite('g');
    batch->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    // Two draws, so the second finds the batch unchanged, which is the case where its draw reads
    // none of its sprites.
    draw(batch);
    draw(batch);
    const V3F_C4B_T2F_Quad before = grandchild->getQuad();
    // A change three levels down marks the grandchild dirty.
    grandchild->setRotation(90);
    EXPECT_TRUE(grandchild->isDirty());
    draw(batch);
    EXPECT_FALSE(grandchild->isDirty());
    EXPECT_NE(std::memcmp(&before, &grandchild->getQuad(), sizeof(before)), 0) << "turned at the draw";
    // A quarter turn clockwise about its middle takes the bottom left corner
    // to the top left one.
    EXPECT_FLOAT_EQ(grandchild->getQuad().bl.vertices.x, before.tl.vertices.x);
    EXPECT_FLOAT_EQ(grandchild->getQuad().bl.vertices.y, before.tl.vertices.y);
}

// A batched sprite's quad is its atlas slot: colour and texture changes show
// in it at once, a move at the next draw, and leaving the batch turns it back
// into a quad in node space that draws alone.
TEST_F(SpriteBatchNodeTest, ABatchedSpritesQuadIsItsSlotUntilItLeavesTheBatch) {
    GESpriteBatchNode* batch = GESpriteBatchNode::createWithTexture(texture, 0);
    GESprite* s = sprite('A');
    batch->addChild(s);
    s->setPosition(GEPoint(20, 10));
    draw(batch);
    // quadAt(0) is the sprite's slot, and while the sprite is batched getQuad returns that very
    // address.
    const V3F_C4B_T2F_Quad* slot = batch->getTextureAtlas()->quadAt(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(&s->getQuad(), slot);
    EXPECT_FLOAT_EQ(s->getQuad().bl.vertices.x, 19.5f);

    // Texel 1 of a 2-wide texture spans u from 0.5 to 1.
    s->setTextureRect(GERect(1, 0, 1, 1));
    EXPECT_FLOAT_EQ(s->getQuad().bl.texCoords.u, 0.5f) << "the green texel at once";
    EXPECT_FLOAT_EQ(s->getQuad().br.texCoords.u, 1.0f);
    EXPECT_FLOAT_EQ(s->getQuad().bl.vertices.x, 19.5f) << "positions wait for the draw";
    s->setColor(Color3B{10, 20, 30});
    EXPECT_EQ(s->getQuad().tr.colors.b, 30);
    EXPECT_FLOAT_EQ(s->getQuad().tr.vertices.y, 10.5f);
    // Moved near the origin; after the draw the bottom left x is 4 - 0.5 = 3.5.
    s->setPosition(GEPoint(4, 2));
    draw(batch);
    EXPECT_FLOAT_EQ(s->getQuad().bl.vertices.x, 3.5f);
    EXPECT_FLOAT_EQ(s->getQuad().bl.texCoords.u, 0.5f) << "a recomputed quad keeps the new rectangle";
    EXPECT_EQ(s->getQuad().bl.colors.g, 20);

    s->retain();
    // Removal gives the sprite its own quad again: vertices from 0 to 1 in node space, with the
    // texture rectangle and colour it had.
    batch->removeChild(s, true);
    EXPECT_NE(&s->getQuad(), slot);
    EXPECT_FLOAT_EQ(s->getQuad().bl.vertices.x, 0.0f) << "node space again";
    EXPECT_FLOAT_EQ(s->getQuad().tr.vertices.x, 1.0f);
    EXPECT_FLOAT_EQ(s->getQuad().tr.texCoords.u, 1.0f);
    EXPECT_EQ(s->getQuad().tl.colors.r, 10);
    s->setColor(Color3B{255, 255, 255});
    // At (4.5, 2.5) the 1-point quad covers exactly pixel (4, 2).
    s->setPosition(GEPoint(4.5f, 2.5f));
    // Drawn alone, outside any batch.
    draw(s);
    EXPECT_EQ(pixelAt(4, 2), (RGBA{0, 255, 0, 255})) << "alone it draws the green texel where it stands";
    EXPECT_EQ(pixelAt(20, 10), (RGBA{0, 0, 0, 255}));
    s->release();
}
