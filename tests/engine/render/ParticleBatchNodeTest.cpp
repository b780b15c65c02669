/*
 * Checks that GEParticleBatchNode takes the quads of the particle systems added to it into one
 * shared texture atlas. Each system owns a contiguous run of quads, beginning at its atlas index,
 * with runs ordered by z. Reordering a system moves its run, and removing one closes the gap and
 * clears the freed slots. A removed system regains its own buffers and draws alone. Runs are
 * followed by writing a marker into each quad's top-left z and reading the markers back in atlas
 * order. The fixture keeps every batch it makes and releases each one in TearDown.
 */
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/render/GEParticleBatchNode.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "tests/engine/render/ParticleTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using enginetest::kRed;
using enginetest::kBlack;

namespace {

class ParticleBatchNodeTest : public particletest::RedTextureParticleTest {
protected:
    ParticleBatchNodeTest() : RedTextureParticleTest(5) {}

    // Batches are made with new, so the fixture holds their only reference; children are removed
    // with cleanup before the release.
    void TearDown() override {
        for (GEParticleBatchNode* batch : batches) {
            batch->removeAllChildren(true);
            batch->release();
        }
        RedTextureParticleTest::TearDown();
    }

    GEParticleBatchNode* batch(unsigned int capacity) {
        // Created with new rather than a factory, so the batch is not autoreleased and lives until
        // TearDown.
        auto* node = new GEParticleBatchNode();
        EXPECT_TRUE(node->initWithTexture(texture, capacity));
        batches.push_back(node);
        return node;
    }

    GEParticleSystemQuad* system(unsigned int total) {
        // The total set here is the length of the system's run once it joins a batch.
        GEParticleSystemQuad* s = GEParticleSystemQuad::create();
        s->setTotalParticles(total);
        s->setTexture(texture);
        return s;
    }

    // Marks every quad of a system's run so that moves can be followed.
    static void mark(GEParticleBatchNode* node, GEParticleSystem* s, float marker) {
        V3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
        // Covers the slots from the system's atlas index for its total particle count.
        for (unsigned int i = 0; i < s->getTotalParticles(); ++i) {
            quads[s->getAtlasIndex() + i].tl.vertices.z = marker;
        }
    }

    // Systems of 2, 3 and 1 particles at z 0, 1 and 2, their runs marked 1, 2 and 3.
    std::array<GEParticleSystemQuad*, 3> addMarkedRuns(GEParticleBatchNode* node) {
        // Their runs are slots 0 to 1, 2 to 4 and 5, so the markers read 1, 1, 2, 2, 2, 3.
        std::array<GEParticleSystemQuad*, 3> systems = {system(2), system(3), system(1)};
        for (int i = 0; i < 3; ++i) {
            node->addChild(systems[i], i);
        }
        for (int i = 0; i < 3; ++i) {
            mark(node, systems[i], static_cast<float>(i + 1));
        }
        return systems;
    }

    static std::vector<float> markers(GEParticleBatchNode* node) {
        std::vector<float> out;
        GETextureAtlas* atlas = node->getTextureAtlas();
        for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) {
            out.push_back(atlas->getQuads()[i].tl.vertices.z);
        }
        return out;
    }

    std::vector<GEParticleBatchNode*> batches;
};

TEST_F(ParticleBatchNodeTest, AddingGrowsTheAtlasAndTakesTheQuadsOver) {
    GEParticleBatchNode* node = batch(50);
    GEParticleSystemQuad* first = system(20);
    node->addChild(first);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 20u);
    // After joining, the system keeps no quads or buffers of its own and writes into the batch's
    // atlas.
    EXPECT_EQ(first->getQuads(), nullptr);
    EXPECT_FALSE(first->hasBuffers());
    EXPECT_EQ(first->getBatchNode(), node);

    // 100 more quads exceed the capacity of 50, and the atlas grows to hold 20 + 100 = 120.
    node->addChild(system(100));
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 120u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 120u);
    // The texture coordinates came with the quads.
    EXPECT_FLOAT_EQ(node->getTextureAtlas()->getQuads()[119].br.texCoords.u, 1.0f);
}

TEST_F(ParticleBatchNodeTest, RunsFollowZOrder) {
    GEParticleBatchNode* node = batch(10);
    GEParticleSystemQuad* a = system(30);
    GEParticleSystemQuad* b = system(20);
    node->addChild(a, 0);
    // At z -1, b goes before a: b starts at 0 and a starts after b's 20 quads.
    node->addChild(b, -1);
    EXPECT_EQ(b->getAtlasIndex(), 0u);
    EXPECT_EQ(a->getAtlasIndex(), 20u);
    EXPECT_EQ(node->getChildren()->objectAtIndex(0), b);
    // Equal z keeps the order of addition.
    GEParticleSystemQuad* c = system(5);
    node->addChild(c, 0);
    // c comes after a's run, at 20 + 30 = 50.
    EXPECT_EQ(c->getAtlasIndex(), 50u);
}

TEST_F(ParticleBatchNodeTest, ReorderingMovesTheRunOfQuads) {
    GEParticleBatchNode* node = batch(10);
    auto [a, b, c] = addMarkedRuns(node);

    // z 0 is a's own z, so nothing moves.
    node->reorderChild(a, 0);
    EXPECT_EQ(markers(node), (std::vector<float>{1, 1, 2, 2, 2, 3}));

    // Moving a to z 5 puts its run last: b at 0, c at 3 and a at 4.
    node->reorderChild(a, 5);
    EXPECT_EQ(markers(node), (std::vector<float>{2, 2, 2, 3, 1, 1}));
    EXPECT_EQ(a->getZOrder(), 5);
    EXPECT_EQ(b->getAtlasIndex(), 0u);
    EXPECT_EQ(c->getAtlasIndex(), 3u);
    EXPECT_EQ(a->getAtlasIndex(), 4u);
}

TEST_F(ParticleBatchNodeTest, RemovingAMiddleChildClosesTheGapAndClearsTheFreedSlots) {
    GEParticleBatchNode* node = batch(10);
    auto [a, b, c] = addMarkedRuns(node);
    // The extra reference keeps b alive after removal for the checks below; it is released at the
    // end.
    b->retain();
    node->removeChild(b, true);

    // c's run moves up from 5 to 2, and slots 3 to 5 are zeroed.
    EXPECT_EQ(markers(node), (std::vector<float>{1, 1, 3}));
    EXPECT_EQ(c->getAtlasIndex(), 2u);
    const V3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
    for (unsigned int i = 3; i < 6; ++i) {
        EXPECT_FLOAT_EQ(quads[i].tl.vertices.z, 0.0f) << i;
        EXPECT_FLOAT_EQ(quads[i].br.texCoords.u, 0.0f) << i;
    }
    // Out of the batch the system draws alone again, with the batch's texture.
    EXPECT_EQ(b->getBatchNode(), nullptr);
    EXPECT_NE(b->getQuads(), nullptr);
    EXPECT_TRUE(b->hasBuffers());
    EXPECT_EQ(b->getTexture(), texture);
    b->release();
}

TEST_F(ParticleBatchNodeTest, RemovingAChildThatOnlyTheBatchHoldsIsSafe) {
    GEParticleBatchNode* node = batch(10);
    node->addChild(system(4));
    GEParticleSystemQuad* last = system(2);
    node->addChild(last);
    // Only the batch and the scheduler hold the systems now.
    GEPoolManager::sharedPoolManager()->clearAllPools();
    ASSERT_EQ(last->retainCount(), 2u);

    // With cleanup the scheduler lets go first, then the children list.
    node->removeChild(last, true);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 4u);
    EXPECT_EQ(node->getChildren()->count(), 1u);
}

TEST_F(ParticleBatchNodeTest, RemovingEveryChildThatOnlyTheBatchHoldsIsSafe) {
    GEParticleBatchNode* node = batch(10);
    for (unsigned int total : {3u, 1u, 4u}) {
        node->addChild(system(total));
    }
    GEPoolManager::sharedPoolManager()->clearAllPools();
    node->removeAllChildren(true);
    EXPECT_EQ(node->getChildren()->count(), 0u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 0u);
}

TEST_F(ParticleBatchNodeTest, AFinishedSystemLeavesTheBatchByItselfAndTheOthersMoveUp) {
    GEParticleBatchNode* node = batch(10);
    GEParticleSystemQuad* brief = system(2);
    // It can emit only 2 particles, and they die 0.05 after they are born, after which the system
    // removes itself.
    brief->setEmissionRate(100.0f);
    brief->setLife(0.05f);
    brief->setDuration(0.01f);
    brief->setAutoRemoveOnFinish(true);
    GEParticleSystemQuad* other = system(3);
    node->addChild(brief, 0);
    node->addChild(other, 1);
    GEPoolManager::sharedPoolManager()->clearAllPools();
    // other follows brief's 2 quads.
    ASSERT_EQ(other->getAtlasIndex(), 2u);

    // Run by the scheduler, as in a frame.
    node->onEnter();
    GEScheduler* scheduler = GEDirector::sharedDirector()->getScheduler();
    scheduler->update(0.025f);
    EXPECT_EQ(brief->getParticleCount(), 2u);
    // 0.1 is longer than the life of 0.05, so both particles die and brief leaves the batch.
    scheduler->update(0.1f);
    EXPECT_EQ(node->getChildren()->count(), 1u);
    // other moves up into the slots that brief freed.
    EXPECT_EQ(other->getAtlasIndex(), 0u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 3u);
    node->onExit();
}

TEST_F(ParticleBatchNodeTest, TwoSystemsDrawInOneCall) {
    GEParticleBatchNode* node = batch(4);
    for (float x : {16.0f, 48.0f}) {
        GEParticleSystemQuad* s = system(1);
        // 1000 per second over the 0.01 update gives one particle; the total of 1 caps it, and a
        // life of 100 keeps it alive for the draw.
        s->setEmissionRate(1000.0f);
        s->setDuration(kGEParticleDurationInfinity);
        s->setLife(100.0f);
        s->setStartSize(8.0f);
        s->setEndSize(kGEParticleStartSizeEqualToEndSize);
        // White keeps the red texture's colour, so the particle's pixels read red.
        s->setStartColor({1, 1, 1, 1});
        s->setEndColor({1, 1, 1, 1});
        s->setPosition(GEPoint(x, 24));
        node->addChild(s);
        s->update(0.01f);
        ASSERT_EQ(s->getParticleCount(), 1u);
    }
    node->setTexture(texture);
    EXPECT_EQ(node->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));

    usePixelProjection();
    resetNumberOfDraws();
    node->visit();
    // Both systems' quads share one atlas, so they draw in one call; pixel 32 lies between the two
    // 8-pixel particles and stays black.
    EXPECT_EQ(getNumberOfDraws(), 1u);
    EXPECT_EQ(pixelAt(16, 24), kRed);
    EXPECT_EQ(pixelAt(48, 24), kRed);
    EXPECT_EQ(pixelAt(32, 24), kBlack);
}

TEST_F(ParticleBatchNodeTest, ADyingBatchedParticleCollapsesItsQuadAndSwapsSlots) {
    GEParticleBatchNode* node = batch(4);
    GEParticleSystemQuad* s = system(2);
    s->setEmissionRate(100.0f);
    s->setDuration(kGEParticleDurationInfinity);
    s->setStartSize(4.0f);
    node->addChild(s);
    s->setLife(0.05f);
    // At 100 per second, 0.011 emits one particle.
    s->update(0.011f);  // first particle, short life
    s->setLife(10.0f);
    s->update(0.011f);  // second, long life
    ASSERT_EQ(s->getParticleCount(), 2u);
    // The first particle is now 0.061 old, past its life of 0.05, so it dies.
    s->update(0.05f);  // the first dies
    ASSERT_EQ(s->getParticleCount(), 1u);
    // The survivor took the dead one's record and keeps writing its own slot;
    // the dead one's slot draws nothing.
    EXPECT_EQ(s->getParticles()[0].atlasIndex, 1u);
    EXPECT_EQ(s->getParticles()[1].atlasIndex, 0u);
    const V3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
    // The freed slot is collapsed to zero, so it draws nothing.
    EXPECT_FLOAT_EQ(quads[0].tr.vertices.x, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].tr.vertices.y, 0.0f);
    EXPECT_GT(quads[1].tr.vertices.x, 0.0f);
}

TEST_F(ParticleBatchNodeTest, OnlyParticleSystemsAreTaken) {
    GEParticleBatchNode* node = batch(4);
    GENode* plain = GENode::create();
    node->addChild(plain);
    // A node that is not a particle system is refused: it gets no parent and the batch gets no
    // child.
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(node->getChildren()->count(), 0u);
}

}  // namespace
