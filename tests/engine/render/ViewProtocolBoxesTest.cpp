/*
 * Drives GEEGLViewProtocol through a minimal subclass and reads GL_VIEWPORT and GL_SCISSOR_BOX
 * back. This shows how boxes given in design points are scaled and offset into frame pixels. A
 * second test confirms that a scissor set in points clips a clear.
 */
#include "engine/core/GEEGLViewProtocol.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using enginetest::kHeadlessHeight;
using enginetest::kHeadlessWidth;

namespace {

// The protocol alone, to see where viewports land.
class BareView : public GEEGLViewProtocol {
public:
    // No-op overrides that let the protocol be built without any window.
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// The protocol's boxes in design points reach GL through the renderer.
class ViewProtocolBoxes : public enginetest::RenderTest {
protected:
    void TearDown() override {
        // Scissoring stays on in GL state after ScissorInPointsClipsDrawing, and later clears
        // would be clipped without this.
        glDisable(GL_SCISSOR_TEST);
        RenderTest::TearDown();
    }
};

}  // namespace

TEST_F(ViewProtocolBoxes, ViewportAndScissorMapDesignPointsIntoTheFrame) {
    BareView bare;
    bare.setFrameSize(1136, 640);
    bare.setDesignResolutionSize(960, 640, kResolutionNoBorder);
    bare.setViewPortInPoints(0, 0, 960, 640);
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, box);
    // (-3.2, -60.8, 1142.4, 761.6), each truncated toward zero.
    EXPECT_EQ(box[0], -3);
    EXPECT_EQ(box[1], -60);
    EXPECT_EQ(box[2], 1142);
    EXPECT_EQ(box[3], 761);

    bare.setScissorInPoints(10, 20, 30, 40);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 8);    // 10 x 1.19 - 3.2 = 8.7
    EXPECT_EQ(box[1], -37);  // 20 x 1.19 - 60.8 = -37.0
    EXPECT_EQ(box[2], 35);   // 35.7
    EXPECT_EQ(box[3], 47);   // 47.6
}

TEST_F(ViewProtocolBoxes, ScissorInPointsClipsDrawing) {
    BareView bare;
    bare.setFrameSize(kHeadlessWidth, kHeadlessHeight);
    // The design is half the frame, so ShowAll scales by 2: 4 x 4 points become pixels 0 to 7, and
    // column or row 8 stays black.
    bare.setDesignResolutionSize(kHeadlessWidth / 2.0f, kHeadlessHeight / 2.0f, kResolutionShowAll);
    glEnable(GL_SCISSOR_TEST);
    bare.setScissorInPoints(0, 0, 4, 4);  // 8 x 8 pixels at the bottom left
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixelAt(7, 7), (enginetest::RGBA{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(8, 7), (enginetest::RGBA{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(7, 8), (enginetest::RGBA{0, 0, 0, 255}));
}
