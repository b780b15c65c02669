/*
 * Checks the colour layer's quad and the gradient layer's corner colours without rendering,
 * reading back the four vertices and the four corner colours the layers compute as floats from 0
 * to 1. Corners follow the vertex order (0,0), (w,0), (0,h), (w,h) shown in the first test. Each
 * gradient case gives how much of the start colour reaches each corner, with red as start and blue
 * as end.
 */
#include <gtest/gtest.h>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GELayerGradient.h"

using namespace engine;

namespace {

// Colour and gradient arithmetic needs no GL: the quad and its corner colours.
class LayerColourTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Director and pool are shared singletons; purging them after each test keeps one test's
        // layers out of the next.
        GEDirector::sharedDirector()->purgeDirector();
        GEPoolManager::purgePoolManager();
    }

    // The 1e-4 tolerance absorbs byte to float conversions such as 51/255 = 0.2.
    static void expectCorner(const GELayerColor* layer, int corner, float r, float g, float b, float a) {
        const Color4F& c = layer->getSquareColors()[corner];
        EXPECT_NEAR(c.r, r, 1e-4f) << "corner " << corner;
        EXPECT_NEAR(c.g, g, 1e-4f) << "corner " << corner;
        EXPECT_NEAR(c.b, b, 1e-4f) << "corner " << corner;
        EXPECT_NEAR(c.a, a, 1e-4f) << "corner " << corner;
    }
};

TEST_F(LayerColourTest, AColourLayerSpansItsSizeWithOneColour) {
    GELayerColor* layer = GELayerColor::create(Color4B{255, 51, 0, 128}, 100.0f, 50.0f);
    ASSERT_NE(layer, nullptr);
    const Vertex2F* v = layer->getSquareVertices();
    const float expected[4][2] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        // 255, 51, 0 and 128 become 1, 0.2, 0 and 128/255 at each corner.
        expectCorner(layer, i, 1.0f, 0.2f, 0.0f, 128 / 255.0f);
    }
    EXPECT_EQ(layer->getBlendFunc(), (BlendFunc{770, 771}));
    layer->setPosition(30.0f, 40.0f);
    // The quad is in the layer's own space, so moving the layer leaves the far corner at x 100.
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].x, 100.0f);

    layer->setOpacity(255);
    layer->setColor(Color3B{0, 0, 255});
    for (int i = 0; i < 4; ++i) {
        expectCorner(layer, i, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    // The request to premultiply is ignored and the layer keeps reporting false.
    layer->setOpacityModifyRGB(true);
    EXPECT_FALSE(layer->isOpacityModifyRGB());
}

TEST_F(LayerColourTest, OnlyTheColourLayersOwnSizeSetterMovesTheQuad) {
    GELayerColor* layer = GELayerColor::create(Color4B{1, 2, 3, 4}, 10.0f, 20.0f);
    // Through the base class the call changes the content size but not the quad, which still spans
    // 10 x 20; only GELayerColor's own setter moves the vertices.
    static_cast<GENode*>(layer)->setContentSize(GESize(300.0f, 400.0f));
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 300.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].x, 10.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].y, 20.0f);
    layer->setContentSize(GESize(30.0f, 40.0f));
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[1].x, 30.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[2].y, 40.0f);
    EXPECT_FLOAT_EQ(layer->getSquareVertices()[3].y, 40.0f);
}

TEST_F(LayerColourTest, GradientCornersFollowTheVector) {
    const Color4B red{255, 0, 0, 255};
    const Color4B blue{0, 0, 255, 255};
    // c is the square root of 2 and d twice that, for the uncompressed shares.
    const float c = 1.4142135f;
    const float d = 2.828427f;
    struct Case {
        const char* name;
        GEPoint vector;
        bool compressed;
        float startShare[4];  // how much of the start colour each corner gets
    };
    // (1,0) gives the start colour to the left corners 0 and 2, (0,-1) to the top corners 2 and 3,
    // and an upward vector of any length to the bottom ones. Uncompressed, the top to bottom
    // shares are (c-1)/d, about 0.146, and (c+1)/d, about 0.854, instead of 0 and 1; the diagonal
    // splits evenly at the two off-axis corners.
    const Case cases[] = {
        {"left to right", GEPoint(1, 0), true, {1, 0, 1, 0}},
        {"top to bottom (default)", GEPoint(0, -1), true, {0, 0, 1, 1}},
        {"bottom to top, not normalised", GEPoint(0, 7), true, {1, 1, 0, 0}},
        {"top to bottom uncompressed", GEPoint(0, -1), false, {(c - 1) / d, (c - 1) / d, (c + 1) / d, (c + 1) / d}},
        {"diagonal", GEPoint(1, 1), true, {1, 0.5f, 0.5f, 0}},
        {"zero vector: the plain colour", GEPoint(0, 0), true, {1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GELayerGradient* layer = GELayerGradient::create(red, blue, k.vector);
        ASSERT_NE(layer, nullptr);
        // The corners are read after this setter, so it must leave them recomputed for the new
        // setting.
        layer->setCompressedInterpolation(k.compressed);
        for (int corner = 0; corner < 4; ++corner) {
            const float s = k.startShare[corner];
            // With no vector every corner is the layer colour: red, and opaque.
            expectCorner(layer, corner, s, 0.0f, 1.0f - s, 1.0f);
        }
    }
}

TEST_F(LayerColourTest, GradientOpacitiesScaleWithTheLayerOpacity) {
    // Start alpha 255 and end alpha 51 give corner alphas 1 and 0.2 at full layer opacity.
    GELayerGradient* layer = GELayerGradient::create(Color4B{0, 255, 0, 255}, Color4B{0, 0, 0, 51}, GEPoint(1, 0));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getStartOpacity(), 255);
    EXPECT_EQ(layer->getEndOpacity(), 51);
    expectCorner(layer, 0, 0.0f, 1.0f, 0.0f, 1.0f);
    expectCorner(layer, 1, 0.0f, 0.0f, 0.0f, 0.2f);
    // Layer opacity 102 is 0.4 and multiplies both: 1 × 0.4 = 0.4 and 0.2 × 0.4 = 0.08.
    layer->setOpacity(102);
    expectCorner(layer, 0, 0.0f, 1.0f, 0.0f, 0.4f);
    expectCorner(layer, 1, 0.0f, 0.0f, 0.0f, 0.08f);
    layer->setEndColor(Color3B{255, 255, 255});
    // Start opacity 0 clears the start corner's alpha, while the end corner keeps 0.08 and takes
    // the new white.
    layer->setStartOpacity(0);
    expectCorner(layer, 0, 0.0f, 1.0f, 0.0f, 0.0f);
    expectCorner(layer, 1, 1.0f, 1.0f, 1.0f, 0.08f);
}

TEST_F(LayerColourTest, APlainGradientLayerShadesNothingUntilItsPropertiesAreSet) {
    GELayerGradient* layer = GELayerGradient::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isCompressedInterpolation());
    EXPECT_FLOAT_EQ(layer->getVector().x, 0.0f);
    EXPECT_FLOAT_EQ(layer->getVector().y, 0.0f);
    // Before any property is set, every corner is black with zero alpha, so nothing shows.
    for (int corner = 0; corner < 4; ++corner) {
        expectCorner(layer, corner, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    // As a scene file sets them, one by one.
    layer->setStartColor(Color3B{255, 0, 0});
    layer->setEndColor(Color3B{0, 0, 255});
    layer->setOpacity(255);
    layer->setStartOpacity(255);
    layer->setEndOpacity(255);
    layer->setVector(GEPoint(1, 0));
    layer->setCompressedInterpolation(true);
    EXPECT_EQ(layer->getStartColor(), (Color3B{255, 0, 0}));
    // After the sequence the layer matches one built in full: red at corner 0, blue at corner 3,
    // both opaque.
    expectCorner(layer, 0, 1.0f, 0.0f, 0.0f, 1.0f);
    expectCorner(layer, 3, 0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace
