/*
 * Tests the render texture and the grid's capture hooks on a headless view. A render texture must
 * size its texture in pixels from the content scale, bind its framebuffer between begin and end,
 * then restore the earlier framebuffer, matrix and viewport. It must also show its capture upright
 * through its flipped sprite and refuse bad sizes. The fixture puts the director on the headless
 * view at scale 1 with a 2-D projection and gives each test a 1x1 red texture; TearDown puts the
 * scale back and purges the director.
 */
#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEGrabber.h"
#include "engine/render/GEGrid.h"
#include "engine/render/GERenderTexture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using enginetest::kRed;
using enginetest::kBlue;
using texturetest::TextureTest;

namespace {

class RenderTextureTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        director = directorOnHeadlessView();
        director->setContentScaleFactor(1.0f);
        director->setProjection(GEDirector::kProjection2D);
        const unsigned char red[] = {255, 0, 0, 255};
        redTexture = new GETexture2D();
        redTexture->initWithData(red, kGETexture2DPixelFormat_RGBA8888, 1, 1, GESize(1, 1));
    }
    void TearDown() override {
        redTexture->release();
        director->setContentScaleFactor(1.0f);
        director->purgeDirector();
        TextureTest::TearDown();
    }

    // A red square of the given size in points with its corner at (x, y).
    GESprite* redSquare(float x, float y, float size) {
        GESprite* sprite = GESprite::createWithTexture(redTexture);
        sprite->setAnchorPoint(GEPoint(0, 0));
        sprite->setPosition(GEPoint(x, y));
        // The texel is 1 / scale factor points wide.
        sprite->setScale(size / redTexture->getContentSize().width);
        return sprite;
    }

    static GLint boundFramebuffer() {
        GLint name = -1;
        // The -1 remains only if the query writes nothing, and it never equals a real binding.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return name;
    }

    // Reads the pixel of whatever framebuffer is bound.
    static RGBA framebufferPixel(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return RGBA{p[0], p[1], p[2], p[3]};
    }

    GEDirector* director = nullptr;
    GETexture2D* redTexture = nullptr;
};

TEST_F(RenderTextureTest, AtScaleTwoTheTextureHasTwiceThePixelsAndCapturesInPoints) {
    director->setContentScaleFactor(2.0f);
    // 16 x 8 points at scale 2 are 32 x 16 pixels.
    GERenderTexture* target = GERenderTexture::create(16, 8);
    ASSERT_NE(target, nullptr);
    GETexture2D* texture = target->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 32u);
    EXPECT_EQ(texture->getPixelsHigh(), 16u);
    EXPECT_TRUE(texture->getContentSizeInPixels().equals(GESize(32, 16)));
    EXPECT_TRUE(texture->getContentSize().equals(GESize(16, 8)));
    ASSERT_NE(target->getSprite(), nullptr);
    // The sprite is flipped vertically; the next test checks that the capture nonetheless appears
    // upright.
    EXPECT_FLOAT_EQ(target->getSprite()->getScaleY(), -1.0f);
    EXPECT_EQ(target->getSprite()->getParent(), target);
    EXPECT_EQ(target->getSprite()->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(target->getDepthRenderBuffer(), 0u);

    const GLint before = boundFramebuffer();
    target->begin();
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(target->getFramebuffer()));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    redSquare(2, 1, 3)->visit();  // points 2..5 x 1..4, pixels 4..10 x 2..8
    EXPECT_EQ(framebufferPixel(5, 3), kRed);
    EXPECT_EQ(framebufferPixel(9, 7), kRed);
    // Each probe lies inside the square's pixels 4..10 x 2..8 or just outside one of its edges.
    EXPECT_EQ(framebufferPixel(11, 3), kBlue);
    EXPECT_EQ(framebufferPixel(5, 9), kBlue);
    EXPECT_EQ(framebufferPixel(3, 3), kBlue);
    target->end();
    // end rebinds whatever framebuffer was bound before begin.
    EXPECT_EQ(boundFramebuffer(), before);
}

TEST_F(RenderTextureTest, TheSpriteShowsTheCaptureUprightAndEndRestoresTheState) {
    GERenderTexture* target = GERenderTexture::create(32, 24);
    ASSERT_NE(target, nullptr);
    Mat4 modelViewBefore;
    // Saved so that, after end, it can be compared element by element.
    matrixGet(kMatrixModeModelView, &modelViewBefore);
    const GLint screen = boundFramebuffer();

    target->begin();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    redSquare(0, 0, 8)->visit();
    target->end();

    // The stack is back to the matrix it had (a push and a pop, nothing more).
    Mat4 modelViewAfter;
    matrixGet(kMatrixModeModelView, &modelViewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(modelViewAfter.mat[i], modelViewBefore.mat[i]) << i;
    }
    EXPECT_EQ(boundFramebuffer(), screen);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Only the width is checked; it must be the view's full width again, not the target's.
    EXPECT_EQ(viewport[2], enginetest::kHeadlessWidth);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    target->setPosition(GEPoint(32, 24));  // the sprite is centred: 16..48 x 12..36
    target->visit();
    EXPECT_EQ(pixelAt(18, 14), kRed);    // captured bottom left stays bottom left
    EXPECT_EQ(pixelAt(18, 33), kBlue);   // top left
    EXPECT_EQ(pixelAt(45, 33), kBlue);   // top right
    EXPECT_EQ(pixelAt(10, 14), (RGBA{0, 0, 0, 255}));  // outside
}

TEST_F(RenderTextureTest, ADepthStencilFormatAddsARenderBufferAndBadSizesAreRefused) {
    auto* deep = new GERenderTexture();
    // A depth format gives the target a renderbuffer alongside its framebuffer.
    ASSERT_TRUE(deep->initWithWidthAndHeight(8, 8, kGETexture2DPixelFormat_RGBA8888, GL_DEPTH_COMPONENT16));
    EXPECT_NE(deep->getDepthRenderBuffer(), 0u);
    EXPECT_TRUE(glIsRenderbuffer(deep->getDepthRenderBuffer()));
    const GLuint framebuffer = deep->getFramebuffer();
    EXPECT_TRUE(glIsFramebuffer(framebuffer));
    deep->release();
    // Releasing the last reference deletes the framebuffer, so its name no longer names one.
    EXPECT_FALSE(glIsFramebuffer(framebuffer));

    // A zero or negative side makes create return null.
    EXPECT_EQ(GERenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(GERenderTexture::create(8, -1), nullptr);
}

// Records where the grid's blit happened.
class RecordingGrid : public GEGrid {
public:
    // Replaces the blit with a record of how many times it ran and which texture was bound then,
    // so the test can check that afterDraw blits once from the grid's texture.
    void blit() override {
        ++blits;
        boundTexture = HeadlessTexture();
    }
    static GLint HeadlessTexture() {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }
    int blits = 0;
    GLint boundTexture = 0;
};

TEST_F(RenderTextureTest, TheGridHooksCaptureIntoTheGridTextureAndBlitIt) {
    // A blank 64 x 48 texture for the grid to capture into.
    const std::vector<unsigned char> empty(64 * 48 * 4, 0);
    auto* texture = new GETexture2D();
    texture->initWithData(empty.data(), kGETexture2DPixelFormat_RGBA8888, 64, 48, GESize(64, 48));
    auto* grid = new RecordingGrid();
    ASSERT_TRUE(grid->initWithTexture(texture));
    grid->setActive(true);

    // Green is set as the clear colour before the capture, so the test can see afterDraw put it
    // back.
    glClearColor(0, 1, 0, 1);
    GENode* node = redSquare(4, 4, 6);
    const GLint screen = boundFramebuffer();
    grid->beforeDraw();
    // beforeDraw binds the grabber's framebuffer.
    EXPECT_EQ(integerState(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(grid->getGrabber()->getFramebuffer()));
    // The capture starts transparent.
    EXPECT_EQ(framebufferPixel(30, 30), (RGBA{0, 0, 0, 0}));
    node->visit();
    // The square covers points 4..10, so pixel (6, 6) lies inside it.
    EXPECT_EQ(framebufferPixel(6, 6), kRed);
    grid->afterDraw(node);

    EXPECT_EQ(boundFramebuffer(), screen);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // The capture cleared to transparent, yet the clear colour is green again afterwards.
    EXPECT_FLOAT_EQ(clear[1], 1.0f);
    EXPECT_EQ(grid->blits, 1);
    // The blit ran while the grid's own texture was bound.
    EXPECT_EQ(grid->boundTexture, static_cast<GLint>(texture->getName()));
    grid->release();
    texture->release();
}

}  // namespace
