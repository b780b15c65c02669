/*
 * Checks the design-resolution geometry of GEEGLViewProtocol through PlainView, which stubs out
 * the platform calls. For each policy, the frame size and design size set the scales, the viewport
 * in frame pixels and the visible area and origin in design points. Further tests cover the unset
 * defaults, refused zero sizes, the listener, frame resets, content scale and how touch positions
 * reach the delegate.
 */
#include <gtest/gtest.h>

#include "engine/core/EGLTouchDelegate.h"
#include "engine/core/GEEGLViewProtocol.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"

using namespace engine;

namespace {

// The protocol with the platform operations stubbed out.
class PlainView : public GEEGLViewProtocol {
public:
    // No-op platform stubs, so only the protocol's own geometry code runs.
    void end() override {}
    bool isOpenGLReady() override { return false; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

struct PolicyCase {
    const char* name;
    float frameW, frameH, designW, designH;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    float viewX, viewY, viewW, viewH;
    float visibleW, visibleH, originX, originY;
};

// Worked case, no border on the wide frame: 1136/960 = 1.183 and 640/640 = 1; the larger is taken
// and cut up to 1.19, so the viewport is 1142.4 by 761.6, centred at −3.2 and −60.8, and the
// visible area is 1136/1.19 = 954.62 by 537.82 with origin x (960 − 954.62)/2 = 2.69. Show all
// takes the smaller ratio, 1.0, leaving (1136 − 960)/2 = 88 pixels on each side.
const PolicyCase kPolicyCases[] = {
    {"show all, wide frame", 1136, 640, 960, 640, kResolutionShowAll, 1.0f, 1.0f, 88, 0, 960, 640, 960, 640, 0, 0},
    {"no border, wide frame", 1136, 640, 960, 640, kResolutionNoBorder, 1.19f, 1.19f, -3.2f, -60.8f, 1142.4f, 761.6f,
     954.6218f, 537.8151f, 2.6891f, 51.0924f},
    {"exact fit, wide frame", 1136, 640, 960, 640, kResolutionExactFit, 1.19f, 1.0f, -3.2f, 0, 1142.4f, 640, 960, 640,
     0, 0},
    // 2048 / 1024 = 2.0 exactly, and 1536 / 720 = 2.1333 is cut up to 2.14.
    {"show all, tall frame", 2048, 1536, 1024, 720, kResolutionShowAll, 2.0f, 2.0f, 0, 48, 2048, 1440, 1024, 720, 0,
     0},
    {"no border, tall frame", 2048, 1536, 1024, 720, kResolutionNoBorder, 2.14f, 2.14f, -71.68f, -2.4f, 2191.36f,
     1540.8f, 957.0093f, 717.757f, 33.4953f, 1.1215f},
    // 1.995 is nudged to 2.00; 0.5 stays 0.5.
    {"exact fit, nudged and halved", 399, 100, 200, 200, kResolutionExactFit, 2.0f, 0.5f, -0.5f, 0, 400, 100, 200, 200,
     0, 0},
};

}  // namespace

TEST(DesignResolution, PoliciesGiveTheExpectedScalesViewportsAndVisibleArea) {
    for (const PolicyCase& c : kPolicyCases) {
        SCOPED_TRACE(c.name);
        PlainView view;
        view.setFrameSize(c.frameW, c.frameH);
        view.setDesignResolutionSize(c.designW, c.designH, c.policy);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        const GERect& viewport = view.getViewPortRect();
        EXPECT_NEAR(viewport.origin.x, c.viewX, 1e-3);
        EXPECT_NEAR(viewport.origin.y, c.viewY, 1e-3);
        EXPECT_NEAR(viewport.size.width, c.viewW, 1e-3);
        EXPECT_NEAR(viewport.size.height, c.viewH, 1e-3);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.designW);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.designH);
        const GESize visible = view.getVisibleSize();
        const GEPoint origin = view.getVisibleOrigin();
        // The visible area is checked more loosely, as the table gives it to about four decimals.
        EXPECT_NEAR(visible.width, c.visibleW, 1e-2);
        EXPECT_NEAR(visible.height, c.visibleH, 1e-2);
        EXPECT_NEAR(origin.x, c.originX, 1e-2);
        EXPECT_NEAR(origin.y, c.originY, 1e-2);
    }
}

TEST(DesignResolution, StartsUnsetWithUnitScales) {
    PlainView view;
    // Before any frame or design size is set, the scales are 1 and the frame and viewport are
    // empty.
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1.0f);
    EXPECT_FALSE(view.isRetinaEnabled());
    EXPECT_FALSE(view.canSetContentScaleFactor());
    EXPECT_FLOAT_EQ(view.getFrameSize().width, 0.0f);
    EXPECT_FLOAT_EQ(view.getViewPortRect().size.width, 0.0f);
}

TEST(DesignResolution, ZeroDesignWidthOrHeightChangesNothing) {
    int notified = 0;
    // The listener lambda captures nothing, so it reaches this test's counter through a static
    // pointer.
    static int* counter = nullptr;
    counter = &notified;
    GEEGLViewProtocol::setDesignResolutionListener([](GEEGLViewProtocol*) { ++*counter; });
    const float zeroSizes[][2] = {{0, 640}, {960, 0}, {0, 0}};
    for (const auto& size : zeroSizes) {
        PlainView view;
        view.setFrameSize(1136, 640);
        view.setDesignResolutionSize(960, 640, kResolutionNoBorder);
        // A zero width or height is refused outright: design size, scales, viewport and the
        // no-border visible area keep the values from the call above.
        view.setDesignResolutionSize(size[0], size[1], kResolutionExactFit);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 960);
        EXPECT_FLOAT_EQ(view.getScaleX(), 1.19f);
        EXPECT_FLOAT_EQ(view.getScaleY(), 1.19f);
        EXPECT_NEAR(view.getViewPortRect().origin.y, -60.8f, 1e-3);
        // Still no border: the visible area is the cut one.
        EXPECT_NEAR(view.getVisibleSize().width, 954.62f, 1e-2);
    }
    // Told once per applied design resolution, never for a refused one.
    EXPECT_EQ(notified, 3);
    // Clearing the listener stops later tests from incrementing through a pointer to this test's
    // finished local.
    GEEGLViewProtocol::setDesignResolutionListener(nullptr);
}

TEST(DesignResolution, SetFrameSizeResetsTheDesignSizeOnly) {
    PlainView view;
    view.setFrameSize(1136, 640);
    view.setDesignResolutionSize(960, 640, kResolutionShowAll);
    // A new frame resets the design size to the frame's but leaves the scales and viewport from
    // the last policy, such as the 88-pixel left border.
    view.setFrameSize(800, 600);
    EXPECT_FLOAT_EQ(view.getFrameSize().width, 800);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 800);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, 600);
    EXPECT_FLOAT_EQ(view.getViewPortRect().origin.x, 88);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.0f);
    // Show all reports the design size as visible.
    EXPECT_FLOAT_EQ(view.getVisibleSize().width, 800);
}

TEST(DesignResolution, ContentScaleOfThePlainProtocolSetsScalesButReportsNoSupport) {
    PlainView view;
    // The plain protocol reports no support, yet still sets both scales.
    EXPECT_FALSE(view.setContentScaleFactor(2.0f));
    EXPECT_FLOAT_EQ(view.getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(view.getScaleY(), 2.0f);
}

namespace {

// Notes where each began touch landed, in design points.
class LandingRecorder : public EGLTouchDelegate {
public:
    void touchesBegan(GESet* touches, void*) override {
        for (GEObject* object : *touches) {
            landed.push_back(static_cast<GETouch*>(object)->getLocationInView());
        }
    }
    void touchesMoved(GESet*, void*) override {}
    void touchesEnded(GESet*, void*) override { ++ended; }
    void touchesCancelled(GESet*, void*) override {}
    std::vector<GEPoint> landed;
    int ended = 0;
};

}  // namespace

TEST(DesignResolution, TouchesReachTheDelegateInDesignPoints) {
    PlainView view;
    LandingRecorder recorder;
    view.setTouchDelegate(&recorder);
    view.setFrameSize(1136, 640);
    view.setDesignResolutionSize(960, 640, kResolutionShowAll);
    int ids[1] = {42};
    // Half the 960-point design plus the 88-pixel border, at scale 1.
    float xs[1] = {88 + 480};
    float ys[1] = {320};
    // One touch, given as an id with its x and y in frame pixels.
    view.handleTouchesBegin(1, ids, xs, ys);
    view.handleTouchesEnd(1, ids, xs, ys);
    ASSERT_EQ(recorder.landed.size(), 1u);
    // The viewport's left border is taken off: the middle of the frame is the middle of the design.
    EXPECT_FLOAT_EQ(recorder.landed[0].x, 480);
    EXPECT_FLOAT_EQ(recorder.landed[0].y, 320);
    EXPECT_EQ(recorder.ended, 1);
}
