/*
 * Tests a quad store with a fixed capacity and a prebuilt 16-bit index buffer of six indices per
 * quad. namedQuad puts a small number in each quad's top-left x, and order reads those back as
 * letters, so inserts, removals, moves and resizes can be checked as strings. filled builds an
 * atlas with no texture by appending quads in order, which is enough for bookkeeping. The draw
 * test uploads three solid quads and draws a run of two, once with vertex array objects allowed
 * and once without.
 */
#include <cstring>
#include <string>

#include "engine/core/GEDrawCounter.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using texturetest::TextureTest;

namespace {

// A quad whose first position x names it, so orders can be read back.
V3F_C4B_T2F_Quad namedQuad(float name) {
    V3F_C4B_T2F_Quad quad;
    // Every other byte is zero, so two quads with the same name compare equal with memcmp, and
    // name 0 is the all-zero quad that reads back as 'A'.
    std::memset(&quad, 0, sizeof(quad));
    quad.tl.vertices.x = name;
    return quad;
}

std::string order(GETextureAtlas* atlas) {
    std::string names;
    const V3F_C4B_T2F_Quad* quads = atlas->getQuads();
    for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) {
        // 'A' plus the name, so name 13 reads as 'N'; only the first getTotalQuads quads are read.
        names += static_cast<char>('A' + static_cast<int>(quads[i].tl.vertices.x));
    }
    return names;
}

// A quad covering (x0, y0)-(x1, y1) in pixels, in one colour, sampling texel (0.5, 0.5).
V3F_C4B_T2F_Quad solidQuad(float x0, float y0, float x1, float y1, Color4B colour) {
    // All four corners sample the same texel, so against the 1x1 white texture each pixel takes
    // the vertex colour. The bottom corners sit at y0 and the top corners at y1.
    V3F_C4B_T2F_Quad quad;
    quad.bl = {{x0, y0, 0}, colour, {0.5f, 0.5f}};
    quad.br = {{x1, y0, 0}, colour, {0.5f, 0.5f}};
    quad.tl = {{x0, y1, 0}, colour, {0.5f, 0.5f}};
    quad.tr = {{x1, y1, 0}, colour, {0.5f, 0.5f}};
    return quad;
}

class TextureAtlasTest : public TextureTest {
protected:
    void TearDown() override {
        // The VAO switch is static, and the draw test turns it off, so it is restored for later
        // tests.
        GETextureAtlas::setVertexArrayObjectsAllowed(true);
        TextureTest::TearDown();
    }

    GETextureAtlas* filled(const char* names, unsigned int capacity = 10) {
        GETextureAtlas* atlas = GETextureAtlas::createWithTexture(nullptr, capacity);
        for (unsigned int i = 0; names[i] != '\0'; ++i) {
            const V3F_C4B_T2F_Quad quad = namedQuad(static_cast<float>(names[i] - 'A'));
            // Inserting at index i, which equals the current total, appends, so "ABC" yields quads
            // 0, 1, 2 in that order.
            atlas->insertQuad(&quad, i);
        }
        return atlas;
    }

    GETexture2D* whiteTexture() {
        const unsigned char white[4] = {255, 255, 255, 255};
        auto* texture = new GETexture2D();
        // One opaque white texel, so the texture modulates nothing and the drawn colour is the
        // quad's colour.
        texture->initWithData(white, kGETexture2DPixelFormat_RGBA8888, 1, 1, GESize(1, 1));
        texture->autorelease();
        return texture;
    }
};

}  // namespace

TEST_F(TextureAtlasTest, IndicesFollowTheTwoTrianglePattern) {
    GETextureAtlas* atlas = GETextureAtlas::createWithTexture(nullptr, 3);
    ASSERT_NE(atlas, nullptr);
    // Quad i uses vertices 4i..4i+3 as triangles (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1). For i =
    // 2 this gives 8, 9, 10, 11, 10, 9.
    const GLushort expected[] = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9};
    for (unsigned int i = 0; i < 18; ++i) {
        EXPECT_EQ(atlas->getIndices()[i], expected[i]) << "index " << i;
    }
    EXPECT_TRUE(atlas->isDirty()) << "a new atlas uploads at its first draw";
}

TEST_F(TextureAtlasTest, QuadBookkeeping) {
    GETextureAtlas* atlas = filled("");
    const V3F_C4B_T2F_Quad f = namedQuad(5);
    // Updating slot 5 of an empty atlas raises the total to 6, one past the slot written.
    atlas->updateQuad(&f, 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6u);

    atlas = filled("AB");
    const V3F_C4B_T2F_Quad n = namedQuad(13);
    atlas->insertQuad(&n, 0);
    EXPECT_EQ(order(atlas), "NAB");

    atlas = filled("ABC");
    atlas->removeQuadAtIndex(1);
    EXPECT_EQ(order(atlas), "AC");
    atlas->removeQuadAtIndex(1);
    EXPECT_EQ(order(atlas), "A");

    atlas = filled("ABCDEF");
    atlas->removeQuadsAtIndex(1, 2);
    EXPECT_EQ(order(atlas), "ADEF");

    struct Move {
        unsigned int from, amount, to;
        const char* result;
    } moves[] = {{3, 2, 0, "DEABC"}, {0, 1, 2, "BCADE"}, {1, 2, 1, "ABCDE"}, {0, 2, 3, "CDEAB"}};
    for (const Move& m : moves) {
        atlas = filled("ABCDE");
        atlas->moveQuadsFromIndex(m.from, m.amount, m.to);
        EXPECT_EQ(order(atlas), m.result) << m.from << " x" << m.amount << " -> " << m.to;
    }

    atlas = filled("ABC");
    // B and C end at slots 3 and 4. The total is then raised from 3 to 5, and slots 1 and 2 are
    // zeroed, so they read as 'A'.
    atlas->shiftQuadsFromIndex(1, 3);
    atlas->increaseTotalQuadsWith(2);
    atlas->fillWithEmptyQuadsFromIndex(1, 2);
    EXPECT_EQ(order(atlas), "AAABC") << "the emptied slots read as quad A (all zero)";
    atlas->removeAllQuads();
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
}

TEST_F(TextureAtlasTest, ResizingKeepsWhatFitsAndZeroesNewSlots) {
    GETextureAtlas* atlas = filled("BCDEFGH");
    // Shrinking to 4 also cuts the total to 4, dropping F, G and H.
    ASSERT_TRUE(atlas->resizeCapacity(4));
    EXPECT_EQ(atlas->getCapacity(), 4u);
    EXPECT_EQ(atlas->getTotalQuads(), 4u);
    EXPECT_EQ(order(atlas), "BCDE");
    ASSERT_TRUE(atlas->resizeCapacity(10));
    const V3F_C4B_T2F_Quad* quads = atlas->getQuads();
    const V3F_C4B_T2F_Quad zero = namedQuad(0);
    for (unsigned int i = 4; i < 10; ++i) {
        EXPECT_EQ(std::memcmp(&quads[i], &zero, sizeof(zero)), 0) << "slot " << i;
    }
    // Slot 9's fourth index is 4 * 9 + 3 = 39, which shows the index buffer was rebuilt for the
    // grown capacity.
    EXPECT_EQ(atlas->getIndices()[9 * 6 + 3], 39) << "indices cover the new slots";
}

TEST_F(TextureAtlasTest, CapacityStaysWithinSixteenBitIndices) {
    // 16384 quads use vertices 0..65535, exactly the 16-bit range; 16385 quads would need index
    // 65539, so creation is refused.
    EXPECT_EQ(GETextureAtlas::createWithTexture(nullptr, 16385), nullptr);
    GETextureAtlas* atlas = GETextureAtlas::createWithTexture(nullptr, 16384);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getIndices()[16383 * 6 + 3], 65535) << "the last slot's last vertex";

    atlas = filled("ABC", 3);
    EXPECT_FALSE(atlas->resizeCapacity(16385));
    EXPECT_EQ(atlas->getCapacity(), 3u) << "a refused resize leaves the atlas as it was";
    EXPECT_EQ(order(atlas), "ABC");
    // A full atlas refuses another quad rather than writing past its end.
    const V3F_C4B_T2F_Quad d = namedQuad(3);
    // Slot 3 is past the end of a capacity-3 atlas, so both the insert and the update leave ABC
    // unchanged.
    atlas->insertQuad(&d, 3);
    atlas->updateQuad(&d, 3);
    EXPECT_EQ(order(atlas), "ABC");
}

TEST_F(TextureAtlasTest, DrawsARunInOneCallWithAndWithoutVertexArrayObjects) {
    for (bool allowVAO : {true, false}) {
        resetGL();
        glStateCacheInvalidate();
        resetNumberOfDraws();
        GETextureAtlas::setVertexArrayObjectsAllowed(allowVAO);
        // Made fresh in each pass so that whether a VAO is used follows this pass's setting.
        GETextureAtlas* atlas = GETextureAtlas::createWithTexture(whiteTexture(), 4);
        const V3F_C4B_T2F_Quad quads[] = {
            solidQuad(0, 0, 10, 10, {255, 0, 0, 255}),
            solidQuad(10, 0, 20, 10, {0, 255, 0, 255}),
            solidQuad(20, 0, 30, 10, {0, 0, 255, 255}),
        };
        for (unsigned int i = 0; i < 3; ++i) {
            atlas->updateQuad(&quads[i], i);
        }
        GEGLProgram* program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor);
        // A pixel projection makes quad coordinates land on those pixels, so quad 1 covers x 10–20
        // and quad 2 covers x 20–30.
        usePixelProjection();
        program->use();
        program->setModelViewProjectionUniform();

        atlas->drawNumberOfQuads(0, 0);
        EXPECT_EQ(getNumberOfDraws(), 0u) << "nothing to draw, nothing counted";

        // Two quads starting at index 1: quads 1 and 2 in one draw call, which also uploads the
        // dirty buffers.
        atlas->drawNumberOfQuads(2, 1);
        GLint bound = -1; glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound); GLint prog=-1; glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
        EXPECT_EQ(getNumberOfDraws(), 1u);
        EXPECT_FALSE(atlas->isDirty());
        // Opaque black is the cleared frame: quad 0 lies outside the run and is not drawn.
        EXPECT_EQ(pixelAt(5, 5), (RGBA{0, 0, 0, 255})) << "quad 0 is outside the run";
        EXPECT_EQ(pixelAt(15, 5), (RGBA{0, 255, 0, 255}));
        EXPECT_EQ(pixelAt(25, 5), (RGBA{0, 0, 255, 255}));
        EXPECT_EQ(atlas->usesVertexArrayObject(),
                  allowVAO && GEConfiguration::sharedConfiguration()->isSupportsShareableVAO());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}
