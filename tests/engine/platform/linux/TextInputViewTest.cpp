/*
 * Tests cover the keyboard side of EAGLView in the headless GL fixture: the engine asking for the
 * keyboard, typed and composed text reaching an attached GEIMEDelegate, and keyboard frames posted
 * through UIKeyboard being turned into interface axes and design points. They also cover how
 * touches are routed while a field edits and how the view shifts for a field. RecordingInput logs
 * every call that reaches the input, and CountingTouchDelegate logs the touch phases that reach
 * the engine. The GL view from sharedOpenGLView is shared across tests, so SetUp and TearDown put
 * its size, design, orientation, frame and touch delegate back each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EGLTouchDelegate.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEIMEDispatcher.h"
#include "engine/core/GESet.h"
#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/StatusBarOrientation.h"
#include "engine/platform/linux/UIKeyboard.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"

using namespace engine;
using enginetest::kHeadlessHeight;
using enginetest::kHeadlessWidth;

namespace {

using Log = std::vector<std::string>;

// Floats are written by stream formatting, so 18.0f prints as 18 and the expected strings use
// whole numbers.
std::string describe(const GERect& r) {
    std::ostringstream out;
    out << "(" << r.origin.x << "," << r.origin.y << "," << r.size.width << "," << r.size.height << ")";
    return out.str();
}

// A text input that always agrees and writes down what reaches it.
class RecordingInput : public GEIMEDelegate {
public:
    // Agreeing to both attach and detach is what lets attachWithIME succeed in the text test.
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    // The int length is cast to size_t and used as is, so exactly the bytes the view hands over
    // are recorded.
    void insertText(const char* text, int length) override {
        log.push_back("text[" + std::string(text, static_cast<std::size_t>(length)) + "]");
    }
    void deleteBackward() override { log.emplace_back("delete"); }
    void keyboardWillShow(GEIMEKeyboardNotificationInfo& info) override { note("will show", info); }
    void keyboardDidShow(GEIMEKeyboardNotificationInfo& info) override { note("did show", info); }
    void keyboardWillHide(GEIMEKeyboardNotificationInfo& info) override { note("will hide", info); }
    void keyboardDidHide(GEIMEKeyboardNotificationInfo& info) override { note("did hide", info); }

    Log log;
    GEIMEKeyboardNotificationInfo last;

private:
    // Only the most recent notification info is kept, so frame checks always see the last one
    // posted.
    void note(const char* what, GEIMEKeyboardNotificationInfo& info) {
        last = info;
        log.emplace_back(what);
    }
};

// Counts the touches that reach the engine.
class CountingTouchDelegate : public EGLTouchDelegate {
public:
    // Only the phase is logged; the touch set and event are ignored.
    void touchesBegan(GESet*, void*) override { log.emplace_back("began"); }
    void touchesMoved(GESet*, void*) override { log.emplace_back("moved"); }
    void touchesEnded(GESet*, void*) override { log.emplace_back("ended"); }
    void touchesCancelled(GESet*, void*) override { log.emplace_back("cancelled"); }
    Log log;
};

class EAGLViewKeyboard : public enginetest::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        glView = GEEGLView::sharedOpenGLView();
        glView->setFrameSize(kHeadlessWidth, kHeadlessHeight);
        glView->setDesignResolutionSize(kHeadlessWidth, kHeadlessHeight, kResolutionExactFit);
    }

    // The touch delegate pointer is cleared because the tests set it to a local
    // CountingTouchDelegate that is destroyed when the test ends. Orientation and frame go back to
    // landscape right at the headless size, the state the other tests assume.
    void TearDown() override {
        view->resignFirstResponder();
        glView->setTouchDelegate(nullptr);
        glView->setDesignResolutionSize(kHeadlessWidth, kHeadlessHeight, kResolutionExactFit);
        setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
        view->setFrame(GERect(0, 0, kHeadlessWidth, kHeadlessHeight));
    }

    // Every notification carries a 0.25 second duration, which the frame test checks arrives
    // unchanged.
    static void post(UIKeyboardNotification::Name name, const GERect& begin, const GERect& end) {
        UIKeyboardNotification notification;
        notification.name = name;
        notification.frameBegin = begin;
        notification.frameEnd = end;
        notification.animationDuration = 0.25f;
        UIKeyboard::sharedKeyboard().post(notification);
    }

    // One touch with identity 1 is sent through a pointer to the chosen EAGLView phase method, so
    // one helper drives began, moved and ended.
    static void touch(void (EAGLView::*phase)(int, const int[], const float[], const float[]), EAGLView* view,
                      float x = 10.0f, float y = 10.0f) {
        const int ids[1] = {1};
        const float xs[1] = {x};
        const float ys[1] = {y};
        (view->*phase)(1, ids, xs, ys);
    }

    GEEGLView* glView = nullptr;
};

}  // namespace

// The view refuses first responder until the engine asks. setIMEKeyboardState(true) then makes it
// first responder and shows the keyboard. The input was never attached, yet it logs all four
// notifications.
TEST_F(EAGLViewKeyboard, TheEngineAskingForTheKeyboardMakesTheViewFirstResponderAndShowsIt) {
    RecordingInput input;
    EXPECT_FALSE(view->canBecomeFirstResponder()) << "unasked, the view refuses the keyboard";
    EXPECT_FALSE(UIKeyboard::sharedKeyboard().isVisible());
    glView->setIMEKeyboardState(true);
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_NE(view->keyboardShowNotification(), nullptr);
    glView->setIMEKeyboardState(false);
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_EQ(input.log, (Log{"will show", "did show", "will hide", "did hide"}));
}

// Marked text never reaches the input by itself. Text inserted during a composition replaces it,
// and unmarkText commits what is still marked. After the delete, and after
// canBecomeFirstResponder, nothing is left to commit. An empty insert logs nothing.
TEST_F(EAGLViewKeyboard, TypedAndComposedTextReachTheAttachedInput) {
    RecordingInput input;
    ASSERT_TRUE(input.attachWithIME());
    view->insertText("ab", 2);
    view->setMarkedText("ka");
    view->insertText("\xe3\x81\x8b", 3);  // the composition was committed: "ka" is dropped
    view->unmarkText();
    view->setMarkedText("x");
    view->deleteBackward();  // drops "x"
    view->unmarkText();
    view->setMarkedText("\xe3\x81\x82");
    EXPECT_EQ(view->markedText(), "\xe3\x81\x82");
    view->unmarkText();  // commits it
    view->setMarkedText("y");
    EXPECT_FALSE(view->canBecomeFirstResponder());
    EXPECT_EQ(view->markedText(), "") << "asking drops the composition";
    view->unmarkText();
    view->insertText("", 0);
    EXPECT_FALSE(view->hasText());
    EXPECT_EQ(input.log, (Log{"text[ab]", "text[\xe3\x81\x8b]", "delete", "text[\xe3\x81\x82]"}));
    input.detachWithIME();
}

// In portrait a 64 by 48 view flips y, so the end frame (0,30,64,18) becomes y = 48-30-18 = 0 and
// the caret sits at the keyboard top, y 18, with zero height. In the show-all case the viewport
// starts 12 up, so the keyboard height 20 shrinks to 8. Will show does not mark the keyboard
// shown, did show does, and did hide clears the caret to zeros.
TEST_F(EAGLViewKeyboard, KeyboardFramesTurnIntoTheInterfaceAxesThenDesignPoints) {
    struct Case {
        const char* name;
        UIInterfaceOrientation orientation;
        GERect viewFrame;
        GESize design;
        ResolutionPolicy policy;
        GERect end;
        std::string expectedEnd;
        std::string expectedCaret;
    };
    const std::vector<Case> cases = {
        {"portrait flips y", UIInterfaceOrientationPortrait, GERect(0, 0, 64, 48), GESize(64, 48),
         kResolutionExactFit, GERect(0, 30, 64, 18), "(0,0,64,18)", "(0,18,64,0)"},
        {"upside down flips x", UIInterfaceOrientationPortraitUpsideDown, GERect(0, 0, 64, 48), GESize(64, 48),
         kResolutionExactFit, GERect(10, 0, 20, 5), "(34,0,20,5)", "(34,31,20,0)"},
        {"landscape right swaps the axes", UIInterfaceOrientationLandscapeRight, GERect(0, 0, 64, 48), GESize(64, 48),
         kResolutionExactFit, GERect(5, 7, 11, 13), "(7,5,13,11)", "(7,36,13,0)"},
        {"landscape left swaps and flips", UIInterfaceOrientationLandscapeLeft, GERect(0, 0, 1024, 768),
         GESize(64, 48), kResolutionExactFit, GERect(0, 0, 352, 1024), "(0,672,1024,352)", "(0,-12,1024,0)"},
        {"a viewport above the bottom shortens the keyboard", UIInterfaceOrientationPortrait, GERect(0, 0, 64, 48),
         GESize(64, 24), kResolutionShowAll, GERect(0, 28, 64, 20), "(0,0,64,8)", "(0,16,64,0)"},
    };
    for (const Case& c : cases) {
        RecordingInput input;
        setStatusBarOrientation(c.orientation);
        view->setFrame(c.viewFrame);
        glView->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        post(UIKeyboardNotification::WillShow, c.end, c.end);
        EXPECT_EQ(describe(input.last.end), c.expectedEnd) << c.name;
        EXPECT_FLOAT_EQ(input.last.duration, 0.25f) << c.name;
        EXPECT_FALSE(view->isKeyboardShown()) << c.name;
        post(UIKeyboardNotification::DidShow, c.end, c.end);
        EXPECT_TRUE(view->isKeyboardShown()) << c.name;
        EXPECT_EQ(describe(view->caretRect()), c.expectedCaret) << c.name;
        post(UIKeyboardNotification::WillHide, c.end, c.end);
        post(UIKeyboardNotification::DidHide, c.end, c.end);
        EXPECT_FALSE(view->isKeyboardShown()) << c.name;
        EXPECT_EQ(describe(view->caretRect()), "(0,0,0,0)") << c.name;
        EXPECT_EQ(input.log, (Log{"will show", "did show", "will hide", "did hide"})) << c.name;
    }
}

// Under landscape right the frame (0,4,100,40) swaps to (4,0,40,100), and the expected numbers
// show it halved into design points, (2,0,20,50). The caret keeps the unhalved view points.
TEST_F(EAGLViewKeyboard, KeyboardFramesAreInDesignPoints) {
    RecordingInput input;
    setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    glView->setDesignResolutionSize(32, 24, kResolutionExactFit);
    if (glView->isRetinaEnabled()) {
        GTEST_SKIP() << "an earlier test in this process left the view at a retina scale";
    }
    post(UIKeyboardNotification::DidShow, GERect(0, 4, 100, 40), GERect(0, 4, 100, 40));
    EXPECT_EQ(describe(input.last.end), "(2,0,20,50)");
    EXPECT_EQ(describe(view->caretRect()), "(4,-48,40,0)") << "the caret stays in view points";
    post(UIKeyboardNotification::DidHide, GERect(), GERect());
}

// The begin frame swaps to (2,1,40,30) and moves up by the 12-point viewport origin to y 13. Both
// frames lose those 12 points of height, leaving 18.
TEST_F(EAGLViewKeyboard, TheViewportMovesTheBeginFrameAndShortensBoth) {
    RecordingInput input;
    setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    glView->setDesignResolutionSize(64, 24, kResolutionShowAll);  // viewport starts 12 points up
    ASSERT_FLOAT_EQ(glView->getViewPortRect().origin.y, 12.0f);
    post(UIKeyboardNotification::WillShow, GERect(1, 2, 30, 40), GERect(1, 2, 30, 40));
    EXPECT_EQ(describe(input.last.begin), "(2,13,40,18)");
    EXPECT_EQ(describe(input.last.end), "(2,1,40,18)");
}

// A touch at (30,25) falls inside the editing field's frame, 20 to 60 across and 20 to 30 down, so
// the field keeps it. A touch at (5,5) lands outside the editing field, ends editing at its began
// phase and reaches the engine in full.
TEST_F(EAGLViewKeyboard, WhileTheKeyboardIsUpATouchElsewhereEndsTheFieldsEditingAndReachesTheScreen) {
    CountingTouchDelegate engineTouches;
    glView->setTouchDelegate(&engineTouches);
    CustomUITextField other(GERect(0, 0, 10, 10));
    CustomUITextField editing(GERect(20, 20, 40, 10));
    view->addSubview(&other);
    view->addSubview(&editing);

    ASSERT_TRUE(editing.becomeFirstResponder());
    ASSERT_TRUE(view->isKeyboardShown());
    // On the field itself: the field's own, it goes on editing.
    touch(&EAGLView::touchesBegan, view, 30, 25);
    touch(&EAGLView::touchesMoved, view, 31, 25);
    touch(&EAGLView::touchesEnded, view, 31, 25);
    EXPECT_TRUE(editing.isFirstResponder());
    EXPECT_TRUE(engineTouches.log.empty());

    // Elsewhere: the editing ends and the screen gets the whole touch.
    touch(&EAGLView::touchesBegan, view, 5, 5);
    EXPECT_FALSE(editing.isFirstResponder());
    EXPECT_FALSE(view->isKeyboardShown());
    touch(&EAGLView::touchesMoved, view, 6, 5);
    touch(&EAGLView::touchesEnded, view, 6, 5);
    EXPECT_EQ(engineTouches.log, (Log{"began", "moved", "ended"}));
}

// When the view itself is first responder, touches go on to the engine and the keyboard stays up.
TEST_F(EAGLViewKeyboard, AnEngineFieldsKeyboardLetsTouchesThrough) {
    CountingTouchDelegate engineTouches;
    glView->setTouchDelegate(&engineTouches);
    // The engine's own text field asks the view itself for the keyboard.
    ASSERT_TRUE(view->becomeFirstResponder());
    ASSERT_TRUE(view->isKeyboardShown());
    touch(&EAGLView::touchesBegan, view);
    touch(&EAGLView::touchesEnded, view);
    EXPECT_EQ(engineTouches.log, (Log{"began", "ended"}));
    EXPECT_TRUE(view->isKeyboardShown()) << "the field decides when its keyboard goes";
    view->resignFirstResponder();
}

// Orientation sets the axis and sign of the shift, and a negative distance leaves the origin at 0.
// Each case expects an absolute origin after the previous shift, so moves start from the first
// frame rather than adding up. Later, a 32 by 24 design turns 10 design points into 20 view
// points.
TEST_F(EAGLViewKeyboard, ShiftingForAFieldMovesTheViewFromItsFirstFrame) {
    struct Case {
        UIInterfaceOrientation orientation;
        float distance;
        GEPoint origin;
    };
    const Case cases[] = {
        {UIInterfaceOrientationPortrait, 30, GEPoint(0, -30)},
        {UIInterfaceOrientationPortraitUpsideDown, 30, GEPoint(0, 30)},
        {UIInterfaceOrientationLandscapeRight, 30, GEPoint(30, 0)},
        {UIInterfaceOrientationLandscapeLeft, 30, GEPoint(-30, 0)},
        {UIInterfaceOrientationLandscapeLeft, -5, GEPoint(0, 0)},
    };
    // Laying out first makes needsLayout false before any move, so the later check really shows
    // that a move asks for no layout.
    if (view->needsLayout()) {
        ASSERT_TRUE(view->layoutSubviews());
    }
    for (const Case& c : cases) {
        setStatusBarOrientation(c.orientation);
        view->doAnimationWhenKeyboardMoveWithDuration(0.3f, c.distance);
        EXPECT_FLOAT_EQ(view->frame().origin.x, c.origin.x) << c.orientation << " by " << c.distance;
        EXPECT_FLOAT_EQ(view->frame().origin.y, c.origin.y) << c.orientation << " by " << c.distance;
        EXPECT_EQ(view->getWidth(), kHeadlessWidth);
        EXPECT_FALSE(view->needsLayout()) << "a move is no resize";
    }
    glView->setDesignResolutionSize(32, 24, kResolutionExactFit);
    if (!glView->isRetinaEnabled()) {
        setStatusBarOrientation(UIInterfaceOrientationPortrait);
        view->doAnimationWhenKeyboardMoveWithDuration(0.3f, 10);
        EXPECT_FLOAT_EQ(view->frame().origin.y, -20) << "the distance is in design points";
    }
}

// The click resends the last will-show info, which gives a second "will show". The end width is
// 20, the frame's height after the landscape-right axis swap.
TEST_F(EAGLViewKeyboard, AnotherFieldClickedHearsTheLastKeyboardShowAgain) {
    RecordingInput input;
    post(UIKeyboardNotification::WillShow, GERect(), GERect(0, 0, 64, 20));
    view->doAnimationWhenAnotherEditBeClicked();
    EXPECT_EQ(input.log, (Log{"will show", "will show"}));
    EXPECT_FLOAT_EQ(input.last.end.size.width, 20.0f);
}
