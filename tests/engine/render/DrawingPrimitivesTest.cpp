/*
 * Draws lines and rectangle outlines with the drawing primitives on the headless view. The tests
 * check where the lines land, how many draws are counted, the colour uniform they set, and which
 * GL state they leave behind. SetUp switches to a pixel projection so coordinates are window
 * pixels. TearDown puts the draw colour back to white, because that colour carries over from test
 * to test.
 */
#include "engine/render/GEDrawingPrimitives.h"
#include "engine/render/GEGLProgram.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using enginetest::RenderTest;
using enginetest::RGBA;
using enginetest::kBlack;

namespace {

class DrawingPrimitives : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        usePixelProjection();
    }
    void TearDown() override {
        setDrawColor(255, 255, 255, 255);
        RenderTest::TearDown();
    }
};

}  // namespace

TEST_F(DrawingPrimitives, RectOutlineLandsOnItsFourEdgesAndCountsFourDraws) {
    setDrawColor(255, 0, 0, 255);
    // Pixel centres, so each edge covers one row or column.
    drawRect(GEPoint(10.5f, 10.5f), GEPoint(40.5f, 30.5f));
    // The count is one draw per edge.
    EXPECT_EQ(getNumberOfDraws(), 4u);

    const RGBA red{255, 0, 0, 255};
    struct Probe {
        int x, y;
        RGBA expected;
    } probes[] = {
        {25, 10, red},    {40, 20, red},    {25, 30, red},    {10, 20, red},  // the four edges
        {25, 20, kBlack}, {25, 5, kBlack},  {45, 20, kBlack}, {25, 35, kBlack}, {5, 20, kBlack},  // inside, outside
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(pixelAt(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(DrawingPrimitives, LineFollowsTheModelViewAndTheDrawColour) {
    setDrawColor(0, 255, 0, 255);
    // The translation moves the line from row 0 up to row 20, which the probes below check.
    matrixTranslate(0, 20, 0);
    drawLine(GEPoint(5.5f, 0.5f), GEPoint(50.5f, 0.5f));
    EXPECT_EQ(getNumberOfDraws(), 1u);
    EXPECT_EQ(pixelAt(30, 20), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(30, 0), kBlack);

    setDrawColor(0, 0, 255, 255);
    drawLine(GEPoint(30.5f, 5.5f), GEPoint(30.5f, 15.5f));
    // The counter keeps adding within a test: one line before, and one now.
    EXPECT_EQ(getNumberOfDraws(), 2u);
    EXPECT_EQ(pixelAt(30, 30), (RGBA{0, 0, 255, 255}));
    // The blue line, moved by the same translation, spans rows 25 to 35 and never crosses row 20.
    EXPECT_EQ(pixelAt(30, 20), (RGBA{0, 255, 0, 255})) << "the earlier line was redrawn";
}

TEST_F(DrawingPrimitives, DrawColourIsStoredAsFractions) {
    setDrawColor(255, 0, 0, 128);
    drawLine(GEPoint(0.5f, 0.5f), GEPoint(10.5f, 0.5f));
    GEGLProgram* program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_Position_uColor);
    ASSERT_NE(program, nullptr);
    GLfloat colour[4] = {-1, -1, -1, -1};
    glGetUniformfv(program->getProgram(), glGetUniformLocation(program->getProgram(), "u_color"), colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.0f);
    // The alpha byte 128 is stored as 128/255, about 0.502.
    EXPECT_FLOAT_EQ(colour[3], 128.0f / 255.0f);
    // Blending is left as it was (off), so the alpha is written as it is.
    EXPECT_EQ(pixelAt(5, 0), (RGBA{255, 0, 0, 128}));
}

TEST_F(DrawingPrimitives, KeepDrawingAfterTheShaderCacheIsPurged) {
    setDrawColor(255, 255, 0, 255);
    drawLine(GEPoint(0.5f, 5.5f), GEPoint(20.5f, 5.5f));
    GEShaderCache::purgeSharedShaderCache();
    // Invalidating the state cache and setting the projection again make the second line use a
    // program built after the purge.
    glStateCacheInvalidate();
    usePixelProjection();
    drawLine(GEPoint(0.5f, 9.5f), GEPoint(20.5f, 9.5f));
    EXPECT_EQ(pixelAt(10, 9), (RGBA{255, 255, 0, 255}));
    // The purge does not touch the draw counter, so it counts both lines.
    EXPECT_EQ(getNumberOfDraws(), 2u);
}

TEST_F(DrawingPrimitives, DrawingLeavesBlendingAndTextureAlone) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glStateCacheBindTexture2D(texture);
    // Blending, the blend function and a bound texture are set first, so the checks below show
    // that drawRect changed none of them.
    glStateCacheEnable(kGEGLServerState_AlphaBlend);
    glStateCacheBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawRect(GEPoint(1.5f, 1.5f), GEPoint(5.5f, 5.5f));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerState(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    // Of the vertex attributes, only position stays enabled after the rectangle is drawn.
    EXPECT_TRUE(attribEnabled(kGEVertexAttrib_Position));
    EXPECT_FALSE(attribEnabled(kGEVertexAttrib_Color));
    glStateCacheDeleteTexture(texture);
}
