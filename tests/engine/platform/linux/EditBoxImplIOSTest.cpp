/*
 * Tests EditBoxImplIOS, the glue between a GEEditBox and a text field laid over the headless
 * EAGLView. A RecordingListener logs each delegate call as a string, and the fixture builds one
 * box with its glue and field before each test. Typing goes to whichever responder is first, so
 * text only reaches a field while it is editing. TearDown destroys the glue and resigns any
 * responder still left. It then turns the main run loop once so queued work runs, and restores the
 * view's frame and the status bar orientation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/linux/EditBoxImplIOS.h"
#include "engine/platform/linux/GEEditBox.h"
#include "engine/platform/linux/GEEditBoxDelegate.h"
#include "engine/platform/linux/StatusBarOrientation.h"
#include "engine/platform/linux/UIKeyboard.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"

using namespace engine;
using namespace engine::extension;

namespace {

using Log = std::vector<std::string>;

class RecordingListener : public GEEditBoxDelegate {
public:
    explicit RecordingListener(GEEditBox* expected) : expected(expected) {}
    void editBoxEditingDidBegin(GEEditBox* box) override { note("began", box); }
    void editBoxEditingDidEnd(GEEditBox* box) override { note("ended", box); }
    void editBoxTextChanged(GEEditBox* box, const std::string& text) override { note("text[" + text + "]", box); }
    void editBoxReturn(GEEditBox* box) override { note("return", box); }

    GEEditBox* expected;
    Log log;

private:
    void note(const std::string& what, GEEditBox* box) {
        // A call from any other box is still logged, but marked, so a stray delegate call fails
        // the comparison instead of passing unseen.
        log.push_back(box == expected ? what : what + " from a stranger");
    }
};

class KeyboardShowCounter : public UIKeyboardObserver {
public:
    // Registers with the shared keyboard for the object's lifetime; the destructor removes it
    // again.
    KeyboardShowCounter() { UIKeyboard::sharedKeyboard().addObserver(this); }
    ~KeyboardShowCounter() override { UIKeyboard::sharedKeyboard().removeObserver(this); }
    void onUIKeyboardNotification(const UIKeyboardNotification& n) override {
        if (n.name == UIKeyboardNotification::WillShow) {
            ++willShow;
        }
    }
    int willShow = 0;
};

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = enginetest::headlessView();
        ASSERT_NE(view, nullptr);
        editBox.setDelegate(&listener);
        impl = std::make_unique<EditBoxImplIOS>();
        ASSERT_TRUE(impl->initWithFrame(GERect(10, 20, 200, 30), &editBox));
        // The box is given its glue after a successful init, so each now points at the other.
        editBox.setEditBoxImpl(impl.get());
    }

    void TearDown() override {
        // The glue is destroyed first, which ends any editing and takes its field off the view.
        impl.reset();
        if (UIResponder* first = UIResponder::firstResponder()) {
            first->resignFirstResponder();
        }
        DisplayRunLoop::mainRunLoop().refresh();  // nothing left waiting
        view->setFrame(GERect(0, 0, enginetest::kHeadlessWidth, enginetest::kHeadlessHeight));
        setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    }

    void type(const std::string& bytes) {
        // With no first responder, the bytes are dropped.
        if (UIResponder* first = UIResponder::firstResponder()) {
            first->insertText(bytes.data(), bytes.size());
        }
    }

    bool inView() const {
        const std::vector<UIView*>& subviews = view->subviews();
        return std::find(subviews.begin(), subviews.end(), impl->textField()) != subviews.end();
    }

    EAGLView* view = nullptr;
    GEEditBox editBox;
    RecordingListener listener{&editBox};
    std::unique_ptr<EditBoxImplIOS> impl;
};

}  // namespace

TEST_F(EditBoxTest, AWhiteBorderlessFieldOnAClearGroundLiesOverTheView) {
    CustomUITextField* field = impl->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(inView());
    EXPECT_FLOAT_EQ(field->frame().origin.x, 10);
    EXPECT_FLOAT_EQ(field->frame().size.width, 200);
    // The font size is two thirds of the 30-point height, which gives 20.
    EXPECT_FLOAT_EQ(field->font().size, 20.0f) << "two thirds of the height";
    EXPECT_EQ(field->font().name, UIFont::kSystemFontName);
    EXPECT_FLOAT_EQ(field->textColor().r, 1.0f);
    EXPECT_FLOAT_EQ(field->textColor().b, 1.0f);
    EXPECT_FLOAT_EQ(field->backgroundColor().a, 0.0f);
    EXPECT_EQ(field->borderStyle(), UITextBorderStyle::None);
    EXPECT_EQ(field->returnKeyType(), UIReturnKeyType::Default);
    EXPECT_EQ(field->delegate(), impl.get());
    EXPECT_EQ(impl->editBox(), &editBox);
    EXPECT_FALSE(impl->isEditState());
    EXPECT_STREQ(editBox.getText(), "");

    impl->setPosition(GEPoint(40, 50));
    EXPECT_FLOAT_EQ(field->frame().origin.x, 40);
    EXPECT_FLOAT_EQ(field->frame().origin.y, 50);
    EXPECT_FLOAT_EQ(field->frame().size.height, 30);
    // A new content size leaves the field's width at 200.
    impl->setContentSize(GESize(1, 1));
    EXPECT_FLOAT_EQ(field->frame().size.width, 200);
}

TEST_F(EditBoxTest, AnEditingSessionIsReportedFromBeginToReturn) {
    impl->openKeyboard();
    EXPECT_TRUE(impl->isEditState());
    EXPECT_TRUE(impl->textField()->isFirstResponder());
    // The two bytes after h count as one character, so a single deleteBackward removes both and
    // leaves h.
    type("h\xc3\xa9");
    impl->textField()->deleteBackward();
    // The newline acts as Return: it ends the editing and is not inserted, and the listener hears
    // ended before return.
    type("i\n");
    EXPECT_FALSE(impl->isEditState());
    EXPECT_FALSE(impl->textField()->isFirstResponder()) << "Return ends the editing";
    EXPECT_EQ(impl->textField()->text(), "hi") << "and inserts nothing";
    EXPECT_TRUE(inView()) << "only closing takes the field away";
    EXPECT_EQ(listener.log, (Log{"began", "text[h\xc3\xa9]", "text[h]", "text[hi]", "ended", "return"}));
}

TEST_F(EditBoxTest, TheMaximumLengthCountsCharactersAndNegativeMeansNone) {
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
    };
    // Length counts characters, not bytes, and a typed piece that would pass the limit is refused
    // whole. At limit 3, "cd" after "ab" is refused but "c" fits. Each three-byte sequence counts
    // as one character, 0 allows nothing, and -1 sets no limit.
    const std::vector<Case> cases = {
        {3, {"ab", "cd", "c"}, "abc"},
        {3, {"abcd"}, ""},
        {2, {"\xed\x95\x9c", "\xea\xb8\x80", "x"}, "\xed\x95\x9c\xea\xb8\x80"},
        {0, {"a"}, ""},
        {-1, {"a long name that goes on"}, "a long name that goes on"},
    };
    for (const Case& c : cases) {
        editBox.setMaxLength(c.maxLength);
        impl->textField()->setText("");
        impl->openKeyboard();
        for (const std::string& bytes : c.typed) {
            type(bytes);
        }
        EXPECT_EQ(impl->textField()->text(), c.text) << "limit " << c.maxLength;
        impl->textField()->resignFirstResponder();
    }
    // At the limit a character can still go, making room for another.
    editBox.setMaxLength(2);
    impl->textField()->setText("ab");
    impl->openKeyboard();
    type("c");
    impl->textField()->deleteBackward();
    type("z");
    EXPECT_EQ(impl->textField()->text(), "az");
}

TEST_F(EditBoxTest, ClosingTakesTheFieldOffTheViewAndATouchOnTheViewEndsTheEditing) {
    impl->openKeyboard();
    ASSERT_TRUE(view->isKeyboardShown());
    // A single touch at (1, 1) lands on the view outside the field and ends the editing. The log
    // shows return as well, just as after Return.
    const int ids[1] = {0};
    const float xs[1] = {1.0f};
    const float ys[1] = {1.0f};
    view->touchesBegan(1, ids, xs, ys);
    EXPECT_FALSE(impl->isEditState());
    EXPECT_EQ(listener.log, (Log{"began", "ended", "return"}));

    impl->openKeyboard();
    // Closing takes the field off the view and hides the keyboard, and after that openKeyboard
    // reports nothing.
    impl->closeKeyboard();
    EXPECT_FALSE(inView());
    EXPECT_FALSE(UIKeyboard::sharedKeyboard().isVisible());
    listener.log.clear();
    impl->openKeyboard();
    EXPECT_TRUE(listener.log.empty()) << "a field off the view cannot take the keyboard";
}

TEST_F(EditBoxTest, AFieldOpenedOverAnOpenKeyboardHasItMovedOverAtTheNextTurn) {
    KeyboardShowCounter keyboard;
    GEEditBox secondBox;
    EditBoxImplIOS second;
    ASSERT_TRUE(second.initWithFrame(GERect(0, 60, 100, 30), &secondBox));
    impl->openKeyboard();
    const int shownOnce = keyboard.willShow;
    // Turning the run loop after the first open adds no WillShow.
    DisplayRunLoop::mainRunLoop().refresh();
    EXPECT_EQ(keyboard.willShow, shownOnce) << "the keyboard was not up when the first field began";

    // Switching hands the keyboard over; the view was told it was up, so the
    // show is told again once the run loop turns.
    second.openKeyboard();
    EXPECT_TRUE(second.isEditState());
    EXPECT_FALSE(impl->isEditState());
    const int afterSwitch = keyboard.willShow;
    DisplayRunLoop::mainRunLoop().refresh();
    // Exactly one more WillShow arrives at the next turn, and none at the turn after.
    EXPECT_EQ(keyboard.willShow, afterSwitch + 1);
    DisplayRunLoop::mainRunLoop().refresh();
    EXPECT_EQ(keyboard.willShow, afterSwitch + 1) << "once only";
}

TEST_F(EditBoxTest, KeyboardShiftingPassesToTheView) {
    setStatusBarOrientation(UIInterfaceOrientationLandscapeRight);
    // In landscape right a nonzero shift moves the view's x origin to the right, and a zero shift
    // brings it back to 0.
    impl->doAnimationWhenKeyboardMoveWithDuration(0.25f, 8.0f);
    EXPECT_GT(view->frame().origin.x, 0.0f);
    impl->doAnimationWhenKeyboardMoveWithDuration(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(view->frame().origin.x, 0.0f);
}

TEST_F(EditBoxTest, GoingAwayEndsTheEditingAndLeavesTheView) {
    impl->openKeyboard();
    type("ok");
    CustomUITextField* field = impl->textField();
    // Destroying the glue in the middle of an edit clears the box's pointer to it, takes the field
    // off the view, leaves no first responder and hides the keyboard. The listener still hears
    // ended and return, and the box's own text stays empty.
    impl.reset();
    EXPECT_EQ(editBox.getEditBoxImpl(), nullptr);
    EXPECT_EQ(std::find(view->subviews().begin(), view->subviews().end(), field), view->subviews().end());
    EXPECT_EQ(UIResponder::firstResponder(), nullptr);
    EXPECT_FALSE(UIKeyboard::sharedKeyboard().isVisible());
    EXPECT_EQ(listener.log, (Log{"began", "text[ok]", "ended", "return"}));
    EXPECT_STREQ(editBox.getText(), "");
}

TEST_F(EditBoxTest, AGlueThatOutlivesItsEditBoxReportsToNobody) {
    auto shortLived = std::make_unique<GEEditBox>();
    RecordingListener other(shortLived.get());
    shortLived->setDelegate(&other);
    EditBoxImplIOS glue;
    ASSERT_TRUE(glue.initWithFrame(GERect(0, 60, 100, 30), shortLived.get()));
    shortLived->setEditBoxImpl(&glue);
    glue.openKeyboard();
    // Once the box is gone the glue's box pointer is null. Typing and closing still work on the
    // field, but the listener, whose box no longer exists, only ever heard began.
    shortLived.reset();
    EXPECT_EQ(glue.editBox(), nullptr);
    type("x");
    glue.closeKeyboard();  // ends the editing with nobody to tell
    EXPECT_EQ(glue.textField()->text(), "x");
    EXPECT_EQ(other.log, (Log{"began"}));
}
