/*
 * Checks the quad layer of GEParticleSystemQuad: the default allocation and its index buffer, how
 * updateQuadWithParticle turns a particle into corner positions and colour bytes, how a texture
 * rectangle becomes texture coordinates, a one-call draw, and reallocation by setTotalParticles.
 * Some tests call updateQuadWithParticle directly and read getQuads. Others build a system with
 * oneParticle, update it, and draw it with the base fixture's red texture. Every created system
 * goes into systems so that TearDown can unschedule it before the base teardown.
 */
#include <cmath>
#include <cstdlib>

#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/ParticleTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using enginetest::kRed;
using enginetest::kBlack;

namespace {

class ParticleQuadTest : public particletest::RedTextureParticleTest {
protected:
    ParticleQuadTest() : RedTextureParticleTest(3) {}

    void TearDown() override {
        for (GEParticleSystem* system : systems) {
            system->unscheduleUpdate();
        }
        systems.clear();
        RedTextureParticleTest::TearDown();
    }

    // A system that puts one still, white, square particle of the given size
    // at its origin on its first update.
    GEParticleSystemQuad* oneParticle(float size) {
        GEParticleSystemQuad* system = GEParticleSystemQuad::create();
        systems.push_back(system);
        system->setTotalParticles(1);
        // At 1000 per second the first short update emits at once, and the total of 1 caps it at
        // one particle.
        system->setEmissionRate(1000.0f);
        system->setDuration(kGEParticleDurationInfinity);
        system->setLife(100.0f);
        system->setStartSize(size);
        // An end size of -1 keeps the particle at its start size for its whole life.
        system->setEndSize(kGEParticleStartSizeEqualToEndSize);
        system->setStartColor({1, 1, 1, 1});
        system->setEndColor({1, 1, 1, 1});
        // Setting the red texture also picks the blend function that
        // ALiveParticleIsDrawnWithOneCallWhereItIs checks.
        system->setTexture(texture);
        return system;
    }

    std::vector<GEParticleSystem*> systems;
};

TEST_F(ParticleQuadTest, ADefaultSystemHas150SlotsAndEmitsNothing) {
    GEParticleSystemQuad* system = GEParticleSystemQuad::create();
    systems.push_back(system);
    EXPECT_EQ(system->getTotalParticles(), 150u);
    EXPECT_EQ(system->getAllocatedParticles(), 150u);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 0.0f);
    EXPECT_FLOAT_EQ(system->getLife(), 0.0f);
    // With no texture, the system keeps the blend function for premultiplied alpha.
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Quad i uses vertices 4i..4i+3 as two triangles.
    const GLushort* indices = system->getIndices();
    // For the last quad, i = 149, so 4 * 149 = 596 and its vertices are 596..599. The triangles
    // use them in the order 0,1,2 and then 3,2,1.
    const GLushort expected[] = {596, 597, 598, 599, 598, 597};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(indices[149 * 6 + i], expected[i]);
    }
}

TEST_F(ParticleQuadTest, QuadCornersFollowSizePositionAndClockwiseRotation) {
    GEParticleSystemQuad* system = GEParticleSystemQuad::create();
    systems.push_back(system);
    tGEParticle particle{};
    particle.size = 10.0f;
    particle.color = {1, 1, 1, 1};
    // A size-10 particle at (100, 50) has corners 5 points either side: bl (95, 45) and tr (105,
    // 55).
    system->updateQuadWithParticle(&particle, {100.0f, 50.0f});
    const V3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 95.0f);
    EXPECT_FLOAT_EQ(quad.bl.vertices.y, 45.0f);
    EXPECT_FLOAT_EQ(quad.tr.vertices.x, 105.0f);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, 55.0f);
    EXPECT_FLOAT_EQ(quad.tl.vertices.x, 95.0f);
    EXPECT_FLOAT_EQ(quad.br.vertices.y, 45.0f);

    // A clockwise turn of 90 degrees moves the top-left offset (-5, +5) to (+5, +5), giving (105,
    // 55). Bottom-left (-5, -5) becomes (-5, +5), giving (95, 55).
    particle.rotation = 90.0f;
    system->updateQuadWithParticle(&particle, {100.0f, 50.0f});
    // These use a tolerance rather than an exact match, because the rotated corners come out of a
    // rotation computed in floating point.
    EXPECT_NEAR(quad.tl.vertices.x, 105.0f, 1e-3f);
    EXPECT_NEAR(quad.tl.vertices.y, 55.0f, 1e-3f);
    EXPECT_NEAR(quad.bl.vertices.x, 95.0f, 1e-3f);
    EXPECT_NEAR(quad.bl.vertices.y, 55.0f, 1e-3f);
}

TEST_F(ParticleQuadTest, ColoursArePremultipliedOnRequestAndHeldWithinAByte) {
    GEParticleSystemQuad* system = GEParticleSystemQuad::create();
    systems.push_back(system);
    tGEParticle particle{};
    particle.size = 2.0f;
    const V3F_C4B_T2F_Quad& quad = system->getQuads()[0];

    particle.color = {1.0f, 0.5f, 0.0f, 0.5f};
    system->setOpacityModifyRGB(true);
    system->updateQuadWithParticle(&particle, {0, 0});
    // With premultiplying, r is 1.0 * 0.5 * 255 = 127.5 and g is 0.5 * 0.5 * 255 = 63.75. Both are
    // truncated, and alpha 0.5 gives 127.
    EXPECT_EQ(quad.br.colors.r, 127);
    EXPECT_EQ(quad.br.colors.g, 63);
    EXPECT_EQ(quad.br.colors.b, 0);
    EXPECT_EQ(quad.br.colors.a, 127);

    // Ageing colours are not clamped; the bytes are.
    particle.color = {1.5f, -0.25f, std::nanf(""), 1.0f};
    system->setOpacityModifyRGB(false);
    system->updateQuadWithParticle(&particle, {0, 0});
    // 1.5 is held at 255, while -0.25 and NaN both become 0.
    EXPECT_EQ(quad.tl.colors.r, 255);
    EXPECT_EQ(quad.tl.colors.g, 0);
    EXPECT_EQ(quad.tl.colors.b, 0);
    EXPECT_EQ(quad.tl.colors.a, 255);
}

TEST_F(ParticleQuadTest, TextureCoordinatesCoverTheRectangleInTexturePixels) {
    const unsigned char pixels[4 * 2 * 4] = {};
    auto* wide = new GETexture2D();
    wide->initWithData(pixels, kGETexture2DPixelFormat_RGBA8888, 4, 2, GESize(4, 2));
    GEParticleSystemQuad* system = GEParticleSystemQuad::create();
    systems.push_back(system);
    // The rectangle x 1..3, y 0..1 in a 4x2 texture gives u from 1/4 = 0.25 to 3/4 = 0.75 and v
    // from 0 to 1/2 = 0.5, with v 0 at the top.
    system->setTextureWithRect(wide, GERect(1, 0, 2, 1));
    // The first and last of the 150 slots are checked, since the coordinates are expected in every
    // quad.
    for (unsigned int i : {0u, 149u}) {
        const V3F_C4B_T2F_Quad& quad = system->getQuads()[i];
        EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 0.25f);
        EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0.0f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.u, 0.75f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.v, 0.5f);
        EXPECT_FLOAT_EQ(quad.bl.texCoords.v, 0.5f);
    }
    wide->release();
}

TEST_F(ParticleQuadTest, ALiveParticleIsDrawnWithOneCallWhereItIs) {
    GEParticleSystemQuad* system = oneParticle(10.0f);
    system->setPosition(GEPoint(20, 24));
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // A texture without premultiplied alpha blends by its alpha.
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));

    usePixelProjection();
    resetNumberOfDraws();
    system->visit();
    EXPECT_EQ(getNumberOfDraws(), 1u);
    // A size-10 particle at (20, 24) spans x 15..25 and y 19..29. So (16, 20) lies inside, and
    // (27, 24) and (20, 31) lie outside.
    EXPECT_EQ(pixelAt(20, 24), kRed);
    EXPECT_EQ(pixelAt(16, 20), kRed);
    EXPECT_EQ(pixelAt(27, 24), kBlack);
    EXPECT_EQ(pixelAt(20, 31), kBlack);
}

TEST_F(ParticleQuadTest, GrowingBeyondTheAllocationRetiresTheLiveParticles) {
    GEParticleSystemQuad* system = oneParticle(4.0f);
    system->setTotalParticles(1);
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);

    system->setTotalParticles(1);  // within the allocation: nothing moves
    system->setEmissionRate(0.0f);
    system->update(0.01f);
    EXPECT_EQ(system->getParticleCount(), 1u);

    // 300 is more than the 150 slots allocated, so the arrays are rebuilt. Slot 299's indices
    // start at 4 * 299 = 1196, and the live particle is dropped.
    system->setTotalParticles(300);
    EXPECT_EQ(system->getAllocatedParticles(), 300u);
    EXPECT_EQ(system->getIndices()[299 * 6], 1196);
    system->update(0.01f);
    EXPECT_EQ(system->getParticleCount(), 0u);

    // Beyond what 16-bit indices reach nothing changes.
    system->setTotalParticles(GEParticleSystem::kMaxTotalParticles + 1);
    EXPECT_EQ(system->getTotalParticles(), 300u);
}

}  // namespace
