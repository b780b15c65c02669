#include "engine/platform/linux/GEEGLView.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"

using namespace engine;
using enginetest::HeadlessGLTest;
using enginetest::kHeadlessHeight;
using enginetest::kHeadlessWidth;

namespace {

// The protocol alone, to see where viewports land.
class BareView : public GEEGLViewProtocol {
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

class EngineGLView : public HeadlessGLTest {
protected:
    void TearDown() override {
        view->setScreenScale(1.0f);
        glDisable(GL_SCISSOR_TEST);
    }
};

}  // namespace

TEST_F(EngineGLView, TakesItsSizesFromThePlatformViewAndDrivesIt) {
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    EXPECT_EQ(glView, GEEGLView::sharedOpenGLView());
    EXPECT_FLOAT_EQ(glView->getFrameSize().width, kHeadlessWidth);
    EXPECT_FLOAT_EQ(glView->getFrameSize().height, kHeadlessHeight);
    EXPECT_FLOAT_EQ(glView->getDesignResolutionSize().width, kHeadlessWidth);
    EXPECT_TRUE(glView->isOpenGLReady());
    glView->swapBuffers();

    EXPECT_FALSE(view->canBecomeFirstResponder());
    glView->setIMEKeyboardState(true);
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(view->canBecomeFirstResponder());
    glView->setIMEKeyboardState(false);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(view->canBecomeFirstResponder());
}

TEST_F(EngineGLView, CanSetContentScaleOnlyOnAScaledScreen) {
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    EXPECT_FALSE(glView->canSetContentScaleFactor());
    view->setScreenScale(2.0f);
    EXPECT_TRUE(glView->canSetContentScaleFactor());
}

TEST_F(EngineGLView, ContentScaleIsTakenUntilADesignResolutionIsSet) {
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    EXPECT_TRUE(glView->setContentScaleFactor(2.0f));
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(glView->getScaleY(), 2.0f);
    EXPECT_TRUE(glView->isRetinaEnabled());
    EXPECT_FLOAT_EQ(view->getContentScaleFactor(), 2.0f);
    EXPECT_TRUE(view->needsLayout());
    ASSERT_TRUE(view->layoutSubviews());
    EXPECT_FLOAT_EQ(view->surfaceSize().width, 2 * kHeadlessWidth);

    glView->setDesignResolutionSize(kHeadlessWidth / 2.0f, kHeadlessHeight / 2.0f, kResolutionShowAll);
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    // Now the design fixes the scales: the call answers true and changes nothing.
    EXPECT_TRUE(glView->setContentScaleFactor(3.0f));
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->getContentScaleFactor(), 2.0f);

    view->setContentScaleFactor(1.0f);
    ASSERT_TRUE(view->layoutSubviews());
}

TEST_F(EngineGLView, ViewportAndScissorMapDesignPointsIntoTheFrame) {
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

TEST_F(EngineGLView, ScissorInPointsClipsDrawing) {
    BareView bare;
    bare.setFrameSize(kHeadlessWidth, kHeadlessHeight);
    bare.setDesignResolutionSize(kHeadlessWidth / 2.0f, kHeadlessHeight / 2.0f, kResolutionShowAll);
    glEnable(GL_SCISSOR_TEST);
    bare.setScissorInPoints(0, 0, 4, 4);  // 8 x 8 pixels at the bottom left
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(pixelAt(7, 7), (enginetest::RGBA{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(8, 7), (enginetest::RGBA{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(7, 8), (enginetest::RGBA{0, 0, 0, 255}));
}
