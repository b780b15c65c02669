/*
 * Checks the engine's shared GEEGLView against the headless platform view from HeadlessGLFixture:
 * its sizes and buffer swap, the keyboard focus it hands to the platform view, and how a content
 * scale factor reaches the platform view until a design resolution fixes the scales.
 */
#include "engine/core/GEEGLView.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"

using namespace engine;
using enginetest::HeadlessGLTest;
using enginetest::kHeadlessHeight;
using enginetest::kHeadlessWidth;

namespace {

// The GL view and the platform view live for the whole test binary, so every test first restores
// them and TearDown undoes what the tests change.
class EngineGLView : public HeadlessGLTest {
protected:
    // The shared view as a launch finds it: its frame size, one pixel a point
    // and no design resolution, whatever an earlier test of the program set.
    void SetUp() override {
        // The base fixture makes the headless view current and clears GL state before the view's
        // sizes are reset.
        HeadlessGLTest::SetUp();
        GEEGLView* glView = GEEGLView::sharedOpenGLView();
        glView->setFrameSize(kHeadlessWidth, kHeadlessHeight);
        glView->setDesignResolutionSize(kHeadlessWidth, kHeadlessHeight, kResolutionUnKnown);
    }
    void TearDown() override {
        // Restores a screen scale of 1, since CanSetContentScaleOnlyOnAScaledScreen sets it to 2
        // on the shared view.
        view->setScreenScale(1.0f);
        glDisable(GL_SCISSOR_TEST);
    }
};

}  // namespace

TEST_F(EngineGLView, TakesItsSizesFromThePlatformViewAndDrivesIt) {
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    // sharedOpenGLView hands out the same object each time.
    EXPECT_EQ(glView, GEEGLView::sharedOpenGLView());
    EXPECT_FLOAT_EQ(glView->getFrameSize().width, kHeadlessWidth);
    EXPECT_FLOAT_EQ(glView->getFrameSize().height, kHeadlessHeight);
    EXPECT_FLOAT_EQ(glView->getDesignResolutionSize().width, kHeadlessWidth);
    EXPECT_TRUE(glView->isOpenGLReady());
    glView->swapBuffers();

    // The platform view can become first responder only while the IME keyboard is on, and turning
    // the keyboard off drops its focus.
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
    // At a screen scale of 1 no content scale can be set; a scale of 2 allows one.
    EXPECT_FALSE(glView->canSetContentScaleFactor());
    view->setScreenScale(2.0f);
    EXPECT_TRUE(glView->canSetContentScaleFactor());
}

TEST_F(EngineGLView, ContentScaleIsTakenUntilADesignResolutionIsSet) {
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    // With no design resolution, the factor 2 sets both scales, enables retina, and passes on to
    // the platform view, whose surface becomes 2 × 64 = 128 wide after layout.
    EXPECT_TRUE(glView->setContentScaleFactor(2.0f));
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(glView->getScaleY(), 2.0f);
    EXPECT_TRUE(glView->isRetinaEnabled());
    EXPECT_FLOAT_EQ(view->getContentScaleFactor(), 2.0f);
    EXPECT_TRUE(view->needsLayout());
    ASSERT_TRUE(view->layoutSubviews());
    EXPECT_FLOAT_EQ(view->surfaceSize().width, 2 * kHeadlessWidth);

    // A design of 32 × 24 on a 64 × 48 frame gives a scale of 64 / 32 = 2 under ShowAll.
    glView->setDesignResolutionSize(kHeadlessWidth / 2.0f, kHeadlessHeight / 2.0f, kResolutionShowAll);
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    // Now the design fixes the scales: the call answers true and changes nothing.
    EXPECT_TRUE(glView->setContentScaleFactor(3.0f));
    EXPECT_FLOAT_EQ(glView->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view->getContentScaleFactor(), 2.0f);

    // Returns the platform view to factor 1 and lays it out again, so later tests see a
    // frame-sized surface.
    view->setContentScaleFactor(1.0f);
    ASSERT_TRUE(view->layoutSubviews());
}
