#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GEArray.h"
#include "engine/extensions/GEScrollView.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"

using namespace engine;
using namespace engine::extension;
using enginetest::Finger;

namespace {

class CountingDelegate : public GEScrollViewDelegate {
public:
    void onScrollViewScrolled(GEScrollView*) override { ++scrolled; }
    void onScrollViewZoomed(GEScrollView*) override { ++zoomed; }
    void onScrollViewTouchEnded(GEScrollView*) override { ++touchEnded; }
    int scrolled = 0;
    int zoomed = 0;
    int touchEnded = 0;
};

class ScrollViewTest : public enginetest::ExtensionTest {
protected:
    // A 100 x 100 view at the scene's origin on a container of the given size.
    GEScrollView* makeView(const GESize& content, int direction = kScrollViewDirectionBoth) {
        GEScrollView* view = GEScrollView::create(GESize(100, 100), nullptr);
        view->setDirection(direction);
        view->setContentSize(content);
        view->setDelegate(&delegate);
        scene->addChild(view);
        return view;
    }

    static float y(GEScrollView* view) { return view->getContentOffset().y; }
    // From that offset, a finger drags the content up twice by 10 points (a
    // speed of 10 a frame) and stays down.
    static void dragUpFrom(GEScrollView* view, float offset, Finger& finger) {
        view->setContentOffset(GEPoint(0, offset), false);
        finger.down(50, 50);
        finger.move(50, 60);
        finger.move(50, 70);
    }
    static float x(GEScrollView* view) { return view->getContentOffset().x; }

    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, CreationSetsTheDocumentedDefaults) {
    GEScrollView* view = GEScrollView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getViewSize().equals(GESize(200, 200)));
    EXPECT_EQ(view->getDirection(), kScrollViewDirectionBoth);
    EXPECT_TRUE(view->isBounceable());
    EXPECT_TRUE(view->isClippingToBounds());
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->getDelegate(), nullptr);
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_EQ(view->getContainer()->getParent(), view);
    EXPECT_FALSE(view->getContainer()->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(view->getContainer()->getAnchorPoint().equals(GEPoint(0, 0)));
    EXPECT_FLOAT_EQ(view->getMinScale(), 1.0f);
    EXPECT_FLOAT_EQ(view->getMaxScale(), 1.0f);
}

TEST_F(ScrollViewTest, ContentSizeIsTheContainersAndSetsThePullLimits) {
    GEScrollView* view = makeView(GESize(300, 400));
    EXPECT_TRUE(view->getContentSize().equals(GESize(300, 400)));
    EXPECT_TRUE(view->getContainer()->getContentSize().equals(GESize(300, 400)));
    EXPECT_TRUE(view->GENode::getContentSize().equals(GESize(100, 100)));
    EXPECT_TRUE(view->getMinContainerOffset().equals(GEPoint(-200, -300)));
    view->getContainer()->setScale(2.0f);
    EXPECT_TRUE(view->getMinContainerOffset().equals(GEPoint(-500, -700)));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAnchoredAtTheirCorner) {
    GEScrollView* view = makeView(GESize(300, 400));
    GENode* child = GENode::create();
    child->setAnchorPoint(GEPoint(0.5f, 0.5f));
    view->addChild(child, 3, 7);
    EXPECT_EQ(child->getParent(), view->getContainer());
    EXPECT_EQ(child->getTag(), 7);
    EXPECT_EQ(child->getZOrder(), 3);
    EXPECT_TRUE(child->getAnchorPoint().equals(GEPoint(0, 0)));

    GENode* replacement = GENode::create();
    view->setContainer(replacement);
    EXPECT_EQ(view->getContainer(), replacement);
    EXPECT_EQ(replacement->getParent(), view);
    EXPECT_EQ(view->getChildren()->count(), 1u);
    EXPECT_TRUE(view->GENode::getContentSize().equals(GESize(100, 100)));

    // No node still leaves a container to scroll.
    view->setContainer(nullptr);
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_EQ(replacement->getParent(), nullptr);
    view->setContentOffset(GEPoint(-5, -5), false);
    EXPECT_TRUE(view->getContentOffset().equals(GEPoint(-5, -5)));
}

TEST_F(ScrollViewTest, ADragMovesTheContainerAlongTheViewsAxes) {
    struct Case {
        int direction;
        GEPoint expected;
    };
    const Case cases[] = {
        {kScrollViewDirectionHorizontal, GEPoint(-10, 0)},
        {kScrollViewDirectionVertical, GEPoint(0, -20)},
        {kScrollViewDirectionBoth, GEPoint(-10, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        GEScrollView* view = makeView(GESize(300, 400), c.direction);
        Finger finger;
        finger.down(50, 50);
        EXPECT_TRUE(view->isDragging());
        finger.move(45, 40);
        finger.move(40, 30);
        EXPECT_FLOAT_EQ(x(view), c.expected.x);
        EXPECT_FLOAT_EQ(y(view), c.expected.y);
        EXPECT_TRUE(view->isTouchMoved());
        finger.up();
        EXPECT_FALSE(view->isDragging());
        scene->removeChild(view, true);
    }
}

TEST_F(ScrollViewTest, AFingerOutsideTheFrameMovesNothingAndCrossMovementIsDroppedOnReturn) {
    GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
    Finger finger;
    finger.down(50, 50);
    finger.move(50, 60);
    EXPECT_FLOAT_EQ(y(view), 10.0f);
    finger.move(150, 70);  // right of the view
    EXPECT_FLOAT_EQ(y(view), 10.0f);
    // The touch point followed the finger outside, so only movement made
    // inside counts from here on.
    finger.move(50, 70);
    EXPECT_FLOAT_EQ(y(view), 10.0f);
    finger.move(50, 75);
    EXPECT_FLOAT_EQ(y(view), 15.0f);
}

TEST_F(ScrollViewTest, DraggingStopsAtThePullLimitOrAtTheEdgeWithoutBounce) {
    GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
    Finger finger;
    finger.down(50, 10);
    finger.move(50, 50);  // 40 up, the pull limit is 20
    EXPECT_FLOAT_EQ(y(view), 20.0f);
    finger.up();
    scene->removeChild(view, true);

    view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
    view->setBounceable(false);
    finger.down(50, 10);
    finger.move(50, 25);
    EXPECT_FLOAT_EQ(y(view), 0.0f);
    // Measured against the pull limit, not the edge.
    EXPECT_FLOAT_EQ(view->getScrollDistance().y, 15.0f);
    finger.move(50, 15);
    EXPECT_FLOAT_EQ(y(view), -10.0f);
}

TEST_F(ScrollViewTest, AFlingGlidesWithFivePercentLessSpeedEachFrameAndStops) {
    GEScrollView* view = makeView(GESize(100, 2000), kScrollViewDirectionVertical);
    view->setContentOffset(GEPoint(0, -1000), false);
    Finger finger;
    finger.down(50, 50);
    finger.move(50, 55);
    finger.move(50, 65);
    finger.up();
    EXPECT_EQ(delegate.touchEnded, 1);
    EXPECT_FLOAT_EQ(y(view), -985.0f);

    step(2);
    EXPECT_FLOAT_EQ(y(view), -975.0f);
    step();
    EXPECT_FLOAT_EQ(y(view), -965.5f);
    // The speed falls to a point per frame after 45 frames: 10 x 0.95^45 < 1.
    step(43);
    const float glide = 10.0f * (1.0f - std::pow(0.95f, 45.0f)) / 0.05f;
    EXPECT_NEAR(y(view), -985.0f + glide, 0.01f);
    const float stopped = y(view);
    step(20);
    EXPECT_FLOAT_EQ(y(view), stopped);
}

TEST_F(ScrollViewTest, AFlingPastTheEdgeStopsAtThePullLimitAndSnapsBack) {
    GEScrollView* view = makeView(GESize(100, 2000), kScrollViewDirectionVertical);
    Finger finger;
    dragUpFrom(view, -30, finger);
    finger.up();
    step(4);  // -10 + 10 + 9.5 + 9.025
    EXPECT_NEAR(y(view), 18.525f, 1e-4f);
    step();  // 27.1 is past the pull limit
    EXPECT_FLOAT_EQ(y(view), 20.0f);
    delegate.scrolled = 0;
    step(5);
    EXPECT_GT(y(view), 0.0f);
    EXPECT_LT(y(view), 20.0f);
    step(10);  // the snap takes 0.15 s
    EXPECT_FLOAT_EQ(y(view), 0.0f);
    // Told on every frame of the glide.
    EXPECT_GE(delegate.scrolled, 8);
}

TEST_F(ScrollViewTest, WithoutBounceAFlingEndsAtTheEdge) {
    GEScrollView* view = makeView(GESize(100, 2000), kScrollViewDirectionVertical);
    view->setBounceable(false);
    Finger finger;
    dragUpFrom(view, -30, finger);
    finger.up();
    step(30);
    EXPECT_FLOAT_EQ(y(view), 0.0f);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewIsPinnedToTheMinimumOffset) {
    GEScrollView* view = makeView(GESize(100, 50), kScrollViewDirectionVertical);
    EXPECT_FLOAT_EQ(view->getMinContainerOffset().y, 50.0f);
    Finger finger;
    finger.down(50, 50);
    finger.move(50, 45);
    // The limits cross (30 below, 20 above); the lower one wins.
    EXPECT_FLOAT_EQ(y(view), 30.0f);
    finger.up();
    step(30);
    EXPECT_FLOAT_EQ(y(view), 50.0f);
}

TEST_F(ScrollViewTest, ThreeFingersAreHeldAndAFourthIsRefused) {
    GEScrollView* view = makeView(GESize(300, 400));
    Finger fingers[4] = {Finger(0), Finger(1), Finger(2), Finger(3)};
    for (int i = 0; i < 4; ++i) {
        fingers[i].down(10.0f + 20.0f * i, 50);
    }
    EXPECT_EQ(view->getTouchCount(), 3u);
    EXPECT_FALSE(view->isDragging());
    fingers[2].move(90, 90);
    EXPECT_FLOAT_EQ(x(view), 0.0f);
    EXPECT_FLOAT_EQ(y(view), 0.0f);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 1.0f);
    for (Finger& finger : fingers) {
        finger.up();
    }
    EXPECT_EQ(view->getTouchCount(), 0u);
}

TEST_F(ScrollViewTest, TouchesOutsideTheFrameOrDuringAMovedDragAreRefused) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setPosition(20, 20);
    Finger first(0);
    first.down(10, 50);  // left of the view
    EXPECT_EQ(view->getTouchCount(), 0u);
    first.down(20, 20);  // on its corner
    EXPECT_EQ(view->getTouchCount(), 1u);
    first.move(30, 30);
    Finger second(1);
    second.down(60, 60);
    EXPECT_EQ(view->getTouchCount(), 1u);
    EXPECT_TRUE(view->isDragging());
}

TEST_F(ScrollViewTest, TheDelegateHearsOfALiftedDragAndOfACancelButNotOfATap) {
    makeView(GESize(300, 400));
    Finger finger;
    finger.down(50, 50);
    finger.up();
    EXPECT_EQ(delegate.touchEnded, 0);
    finger.down(50, 50);
    finger.move(55, 50);
    finger.up();
    EXPECT_EQ(delegate.touchEnded, 1);
    finger.down(50, 50);
    finger.cancel();
    EXPECT_EQ(delegate.touchEnded, 2);
}

TEST_F(ScrollViewTest, AnOffsetTellsTheDelegateOnceOrOnEveryFrameOfItsGlide) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setContentOffset(GEPoint(-20, -30), false);
    EXPECT_EQ(delegate.scrolled, 1);
    EXPECT_FLOAT_EQ(x(view), -20.0f);

    delegate.scrolled = 0;
    view->setContentOffset(GEPoint(-120, -130), true);
    step(30);
    EXPECT_FLOAT_EQ(x(view), -120.0f);
    EXPECT_FLOAT_EQ(y(view), -130.0f);
    EXPECT_GE(delegate.scrolled, 8);
    EXPECT_LE(delegate.scrolled, 10);
    const int told = delegate.scrolled;
    step(10);
    EXPECT_EQ(delegate.scrolled, told);
}

TEST_F(ScrollViewTest, ADragSilencesAnAnimatedScroll) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setContentOffset(GEPoint(-120, -130), true);
    step(2);
    delegate.scrolled = 0;
    Finger finger;
    finger.down(50, 50);
    step(20);
    EXPECT_EQ(delegate.scrolled, 0);
    // The glide itself is not stopped.
    EXPECT_FLOAT_EQ(x(view), -120.0f);
}

// A finger that moves while the content glides (to an offset the game set,
// or back from a pull taken away) takes the content where it finds it: it
// follows the finger alone, every move is told, and its release is judged
// from where the finger left it.
TEST_F(ScrollViewTest, AFingerMovedDuringAGlideHoldsTheContentWhereItTookIt) {
    struct Case {
        const char* name;
        void (*glide)(GEScrollView*);
        int framesBeforeTheFinger;
    };
    const Case cases[] = {
        {"a glide to an offset, early", [](GEScrollView* v) { v->setContentOffset(GEPoint(0, -130), true); }, 2},
        {"a glide to an offset, late", [](GEScrollView* v) { v->setContentOffset(GEPoint(0, -130), true); }, 6},
        {"a glide back from a pull taken away",
         [](GEScrollView*) {
             Finger pull;
             pull.down(50, 50);
             pull.move(50, 65);
             pull.cancel();
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
        c.glide(view);
        step(c.framesBeforeTheFinger);
        const float caught = y(view);
        Finger finger;
        finger.down(50, 50);
        delegate.scrolled = 0;
        finger.move(50, 53);
        EXPECT_FLOAT_EQ(y(view), caught + 3.0f);
        EXPECT_EQ(delegate.scrolled, 1);
        step(20);
        EXPECT_FLOAT_EQ(y(view), caught + 3.0f) << "nothing moves it under the finger";
        EXPECT_EQ(delegate.scrolled, 1);
        finger.move(50, 51);
        EXPECT_FLOAT_EQ(y(view), caught + 1.0f);
        finger.move(50, 51);  // still, so it is let go with no fling
        finger.up();
        step(60);
        // Pulled past the edge, it goes back; inside, it stays.
        EXPECT_FLOAT_EQ(y(view), std::min(caught + 1.0f, 0.0f));
        view->removeFromParent(true);
    }
}

TEST_F(ScrollViewTest, BounceOffClampsOffsetsToTheContent) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setContentOffset(GEPoint(50, -500), false);
    EXPECT_TRUE(view->getContentOffset().equals(GEPoint(50, -500)));
    view->setBounceable(false);
    view->setContentOffset(GEPoint(50, -500), false);
    EXPECT_TRUE(view->getContentOffset().equals(GEPoint(0, -300)));
}

TEST_F(ScrollViewTest, ZoomKeepsThePointUnderTheCentreWithinTheScaleLimits) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setZoom(2.0f);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 1.0f);
    EXPECT_TRUE(view->getContentOffset().equals(GEPoint(0, 0)));

    view->setMaxScale(2.0f);
    delegate.scrolled = 0;
    delegate.zoomed = 0;
    view->setZoom(3.0f);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 2.0f);
    // Container point (50, 50) was under the view's centre and stays there.
    EXPECT_TRUE(view->getContentOffset().equals(GEPoint(-50, -50)));
    EXPECT_EQ(delegate.zoomed, 1);
    EXPECT_EQ(delegate.scrolled, 1);
    view->setZoom(2.0f);
    EXPECT_EQ(delegate.zoomed, 1);
}

TEST_F(ScrollViewTest, TwoFingersSpreadingApartZoomIn) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setMaxScale(3.0f);
    Finger a(0);
    Finger b(1);
    a.down(20, 50);
    b.down(80, 50);
    EXPECT_FALSE(view->isDragging());
    b.move(110, 50);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 1.5f);
    // Dragging with one of two fingers does not scroll.
    EXPECT_FLOAT_EQ(y(view), -25.0f);
    EXPECT_FLOAT_EQ(x(view), -25.0f);
}

TEST_F(ScrollViewTest, SwitchingTouchOffForgetsTheTouches) {
    GEScrollView* view = makeView(GESize(300, 400));
    Finger finger;
    finger.down(50, 50);
    finger.move(40, 50);
    view->setTouchEnabled(false);
    EXPECT_EQ(view->getTouchCount(), 0u);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    finger.move(20, 50);
    EXPECT_FLOAT_EQ(x(view), -10.0f);
}

TEST_F(ScrollViewTest, AHiddenViewTakesNoTouch) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setVisible(false);
    Finger finger;
    finger.down(50, 50);
    EXPECT_EQ(view->getTouchCount(), 0u);
}

}  // namespace

// A drag the view loses midway (a popup suspends it, it is hidden) is over
// for it: it lets the finger go, and the next finger drags it again.
TEST_F(ScrollViewTest, ADragLostMidwayLetsTheNextFingerDragAgain) {
    struct Case {
        const char* name;
        void (*lose)(GEScrollView*);
        void (*giveBack)(GEScrollView*);
    };
    const Case cases[] = {
        {"suspended", [](GEScrollView* v) { v->suspendInput(); }, [](GEScrollView* v) { v->restoreInput(); }},
        {"hidden", [](GEScrollView* v) { v->setVisible(false); }, [](GEScrollView* v) { v->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
        Finger held(0);
        held.down(50, 50);
        held.move(50, 40);
        ASSERT_TRUE(view->isTouchMoved());
        c.lose(view);
        held.up();
        c.giveBack(view);
        EXPECT_EQ(view->getTouchCount(), 0u);
        EXPECT_FALSE(view->isDragging());

        Finger next(1);
        next.down(50, 50);
        next.move(50, 30);
        EXPECT_EQ(view->getTouchCount(), 1u);
        EXPECT_FLOAT_EQ(y(view), -30.0f);
        next.up();
        view->removeFromParent(true);
    }
}

namespace {

// A drag taken away is no release: the delegate hears its end marked as
// cancelled, no fling follows, and content pulled past an edge glides back
// to rest as a fling's end takes it. A drag that ends hidden is not flung
// either and goes back the same way.
TEST_F(ScrollViewTest, ADragTakenAwayIsToldAsCancelledAndGlidesBackToRest) {
    struct Case {
        const char* name;
        void (*lose)(GEScrollView*, Finger&);
        bool told;
    };
    const Case cases[] = {
        {"cancelled", [](GEScrollView*, Finger& f) { f.cancel(); }, true},
        {"suspended", [](GEScrollView* v, Finger&) { v->suspendInput(); }, true},
        {"switched off", [](GEScrollView* v, Finger&) { v->setTouchEnabled(false); }, true},
        {"lifted while hidden",
         [](GEScrollView* v, Finger& f) {
             v->setVisible(false);
             f.up();
             v->setVisible(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.touchEnded = 0;
        GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
        Finger lifted;
        lifted.down(50, 50);
        lifted.move(50, 55);
        lifted.up();
        ASSERT_EQ(delegate.touchEnded, 1);
        EXPECT_FALSE(view->isTouchCancelled()) << "a release is no cancel";
        step(60);
        ASSERT_FLOAT_EQ(y(view), 0.0f);

        Finger finger;
        finger.down(50, 50);
        finger.move(50, 65);  // 15 past the edge
        ASSERT_FLOAT_EQ(y(view), 15.0f);
        c.lose(view, finger);
        EXPECT_EQ(delegate.touchEnded, c.told ? 2 : 1);
        if (c.told) {
            EXPECT_TRUE(view->isTouchCancelled());
        }
        EXPECT_EQ(view->getTouchCount(), 0u);
        EXPECT_FALSE(view->isDragging());
        step(2);
        EXPECT_GT(y(view), 0.0f) << "it glides";
        EXPECT_LT(y(view), 15.0f);
        step(12);  // the glide takes 0.15 s
        EXPECT_FLOAT_EQ(y(view), 0.0f);
        view->removeFromParent(true);
    }

    // Inside the content nothing moves: a cancel carries no fling.
    GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
    Finger finger;
    dragUpFrom(view, -100, finger);
    finger.cancel();
    step(30);
    EXPECT_FLOAT_EQ(y(view), -80.0f);
}

// Content shorter than the view rests at its minimum offset, above the
// maximum one. A drag moves it with the finger from there, a point for a
// point, pulls it up to a fifth of the view either way, and it goes back.
TEST_F(ScrollViewTest, ContentShorterThanTheViewIsDraggedFromWhereItRests) {
    for (const float height : {50.0f, 70.0f, 90.0f}) {
        SCOPED_TRACE(height);
        GEScrollView* view = makeView(GESize(100, height), kScrollViewDirectionVertical);
        const float rest = 100.0f - height;
        view->setContentOffset(GEPoint(0, rest), false);
        Finger finger;
        finger.down(50, 50);
        finger.move(50, 49);
        EXPECT_FLOAT_EQ(y(view), rest - 1.0f) << "a point for a point";
        finger.move(50, 0);
        EXPECT_FLOAT_EQ(y(view), rest - 20.0f);
        finger.move(50, 95);
        EXPECT_FLOAT_EQ(y(view), rest + 20.0f);
        finger.move(50, 94);
        EXPECT_FLOAT_EQ(y(view), rest + 19.0f);
        finger.up();
        step(60);
        EXPECT_FLOAT_EQ(y(view), rest);
        view->removeFromParent(true);
    }
}

// A view taken off the scene with a clean-up loses its actions and timers;
// what a glide or a fling was doing is finished at once when it is shown
// again (and the delegate hears of it), unless an offset was set meanwhile.
// Left without a clean-up, the glide goes on by itself.
TEST_F(ScrollViewTest, AGlideDroppedWithACleanUpEndsWhenTheViewIsShownAgain) {
    struct Case {
        const char* name;
        void (*start)(GEScrollView*, Finger&);
        int frames;
        bool cleanup;
        void (*meanwhile)(GEScrollView*);
        float expected;
    };
    const auto pullAndKeep = [](GEScrollView*, Finger& f) {
        f.down(50, 50);
        f.move(50, 65);
    };
    const auto fling = [](GEScrollView* v, Finger& f) {
        dragUpFrom(v, -30, f);
        f.up();
    };
    const auto nothing = [](GEScrollView*) {};
    const Case cases[] = {
        {"a pull taken away as it leaves", pullAndKeep, 5, true, nothing, 0.0f},
        {"an animated offset", [](GEScrollView* v, Finger&) { v->setContentOffset(GEPoint(0, -200), true); }, 5,
         true, nothing, -200.0f},
        {"a fling past the edge", fling, 3, true, nothing, 0.0f},
        {"a glide back from past the edge", fling, 6, true, nothing, 0.0f},
        {"an offset set while away", pullAndKeep, 5, true,
         [](GEScrollView* v) { v->setContentOffset(GEPoint(0, -100), false); }, -100.0f},
        {"no clean-up", pullAndKeep, 5, false, nothing, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GEScrollView* view = makeView(GESize(100, 400), kScrollViewDirectionVertical);
        Finger finger;
        c.start(view, finger);
        step(c.frames);
        ASSERT_NE(y(view), c.expected) << "under way when it leaves";
        view->retain();
        scene->removeChild(view, c.cleanup);
        finger.up();
        c.meanwhile(view);
        step(20);
        const float away = y(view);
        delegate.scrolled = 0;
        scene->addChild(view);
        view->release();
        if (c.cleanup) {
            EXPECT_FLOAT_EQ(y(view), c.expected) << "at once";
            EXPECT_EQ(delegate.scrolled, away == c.expected ? 0 : 1);
        }
        step(20);
        EXPECT_FLOAT_EQ(y(view), c.expected);
        view->removeFromParent(true);
    }
}

// A container replaced during a glide takes the glide with it; the view
// stops telling the delegate of a scroll that no longer happens.
TEST_F(ScrollViewTest, ReplacingTheContainerMidGlideEndsItsNotices) {
    GEScrollView* view = makeView(GESize(300, 400));
    view->setContentOffset(GEPoint(-120, -130), true);
    step(3);
    view->setContainer(GENode::create());
    step(2);
    delegate.scrolled = 0;
    step(20);
    EXPECT_EQ(delegate.scrolled, 0);
}

}  // namespace
