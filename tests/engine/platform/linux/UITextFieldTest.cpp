/*
 * Checks the Linux UITextField together with the responder and keyboard state it shares with
 * UIView, UIResponder and UIKeyboard. KeyboardWatcher logs the shared keyboard's notifications.
 * ScriptedDelegate logs each delegate question and answers it from flags a test sets, so a test
 * can drive a field and compare the exact order of questions and notifications. The first
 * responder is global, so the fixture resigns whatever holds it after each test. Fields are added
 * to the fixture's window before they are expected to take the keyboard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/UIKeyboard.h"
#include "engine/platform/linux/UITextField.h"
#include "engine/platform/linux/UIView.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Observes the shared keyboard from construction to destruction. Each notification is logged by
// indexing names with its name value, in the order will show, did show, will hide, did hide.
class KeyboardWatcher : public UIKeyboardObserver {
public:
    KeyboardWatcher() { UIKeyboard::sharedKeyboard().addObserver(this); }
    ~KeyboardWatcher() override { UIKeyboard::sharedKeyboard().removeObserver(this); }
    void onUIKeyboardNotification(const UIKeyboardNotification& n) override {
        static const char* const names[] = {"will show", "did show", "will hide", "did hide"};
        log.emplace_back(names[n.name]);
    }
    Log log;
};

// Logs each question and returns the flag the test set. A change is logged as location+length with
// the replacement in brackets.
class ScriptedDelegate : public UITextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(UITextField*) override { return note("begin", allowBegin); }
    bool textFieldShouldEndEditing(UITextField*) override { return note("end", allowEnd); }
    // Resigning from inside the return question lets a test end editing partway through one
    // insertText call. The answer itself is always false.
    bool textFieldShouldReturn(UITextField* field) override {
        if (resignOnReturn) {
            field->resignFirstResponder();
        }
        return note("return", false);
    }
    bool textFieldShouldChangeCharactersInRange(UITextField*, NSRange range, const std::string& replacement) override {
        return note("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " [" +
                        replacement + "]",
                    allowChange);
    }

    Log log;
    bool allowBegin = true;
    bool allowEnd = true;
    bool allowChange = true;
    bool resignOnReturn = false;

private:
    bool note(const std::string& what, bool answer) {
        log.push_back(what);
        return answer;
    }
};

class UITextFieldTest : public ::testing::Test {
protected:
    // The first responder is global, so it is resigned after each test and the next test starts
    // with none.
    void TearDown() override {
        if (UIResponder* first = UIResponder::firstResponder()) {
            first->resignFirstResponder();
        }
    }

    // Fields become first responder only after being added to a view such as this one.
    UIView window{GERect(0, 0, 480, 320)};
};

}  // namespace

TEST_F(UITextFieldTest, OnlyAFieldInAViewTakesTheKeyboardAndOneAtATime) {
    KeyboardWatcher keyboard;
    UITextField first(GERect(0, 0, 100, 30));
    UITextField second(GERect(0, 40, 100, 30));
    EXPECT_FALSE(first.becomeFirstResponder()) << "not in a view";
    EXPECT_TRUE(keyboard.log.empty());
    window.addSubview(&first);
    window.addSubview(&second);
    ASSERT_TRUE(first.becomeFirstResponder());
    EXPECT_TRUE(UIKeyboard::sharedKeyboard().isVisible());
    ASSERT_TRUE(second.becomeFirstResponder());
    EXPECT_FALSE(first.isFirstResponder());
    EXPECT_EQ(UIResponder::firstResponder(), &second);
    // Moving focus from one field to another hides the keyboard and shows it again, giving these
    // six notifications in this order.
    EXPECT_EQ(keyboard.log, (Log{"will show", "did show", "will hide", "did hide", "will show", "did show"}));
    EXPECT_TRUE(second.resignFirstResponder());
    EXPECT_FALSE(UIKeyboard::sharedKeyboard().isVisible());
    EXPECT_TRUE(second.resignFirstResponder()) << "resigning again is harmless";
    // The real resign adds a hide pair, making 8. The repeated resign adds nothing.
    EXPECT_EQ(keyboard.log.size(), 8u);
}

TEST_F(UITextFieldTest, TheDelegateMayKeepAFieldFromStartingOrEndingItsEditing) {
    ScriptedDelegate delegate;
    UITextField field(GERect(0, 0, 100, 30));
    UITextField other(GERect(0, 0, 100, 30));
    window.addSubview(&field);
    window.addSubview(&other);
    field.setDelegate(&delegate);
    delegate.allowBegin = false;
    EXPECT_FALSE(field.becomeFirstResponder());
    delegate.allowBegin = true;
    ASSERT_TRUE(field.becomeFirstResponder());
    delegate.allowEnd = false;
    EXPECT_FALSE(other.becomeFirstResponder()) << "the first field will not let go";
    EXPECT_TRUE(field.isFirstResponder());
    delegate.allowEnd = true;
    EXPECT_TRUE(other.becomeFirstResponder());
    // Each attempt asks once: a refused and an accepted begin, then end is asked twice, first
    // refused and then allowed.
    EXPECT_EQ(delegate.log, (Log{"begin", "begin", "end", "end"}));
}

TEST_F(UITextFieldTest, TypingEditsWholeCharactersAndAsksBeforeEachChange) {
    ScriptedDelegate delegate;
    UITextField field(GERect(0, 0, 100, 30));
    window.addSubview(&field);
    field.setDelegate(&delegate);
    int changes = 0;
    field.addEditingChangedAction([&changes] { ++changes; });
    ASSERT_TRUE(field.becomeFirstResponder());
    // Three bytes, then four, make three characters in all. Lengths and ranges count characters,
    // not bytes, as the logged locations 0, 2 and 2+1 show.
    field.insertText("a\xc3\xa9", 3);
    field.insertText("\xf0\x9f\x98\x80", 4);
    EXPECT_EQ(field.textLength(), 3u);
    field.deleteBackward();
    // With changes refused, the insert and the delete are still asked about but leave the text and
    // fire no action. The count of 4 comes from the two inserts and the two allowed deletes.
    delegate.allowChange = false;
    field.insertText("z", 1);
    field.deleteBackward();
    delegate.allowChange = true;
    field.deleteBackward();
    EXPECT_EQ(field.text(), "a");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(delegate.log, (Log{"begin", "change 0+0 [a\xc3\xa9]", "change 2+0 [\xf0\x9f\x98\x80]", "change 2+1 []",
                                 "change 2+0 [z]", "change 1+1 []", "change 1+1 []"}));
    field.deleteBackward();
    field.deleteBackward();  // empty: nothing to ask about
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.hasText());
    // The last question is the delete of the only character. The delete on the empty field asked
    // nothing.
    EXPECT_EQ(delegate.log.back(), "change 0+1 []");
}

TEST_F(UITextFieldTest, ReturnInsertsNothingAndTextAfterAnEndedEditingGoesNowhere) {
    ScriptedDelegate delegate;
    UITextField field(GERect(0, 0, 100, 30));
    window.addSubview(&field);
    field.setDelegate(&delegate);
    ASSERT_TRUE(field.becomeFirstResponder());
    // The newline itself is dropped, and the text after it still goes in, because the delegate did
    // not end editing.
    field.insertText("ab\ncd", 5);
    EXPECT_EQ(field.text(), "abcd") << "Return kept the editing going";
    delegate.resignOnReturn = true;
    // Once the return question resigns the field, the text after the newline is dropped.
    field.insertText("e\nf", 3);
    EXPECT_EQ(field.text(), "abcde");
    EXPECT_FALSE(field.isFirstResponder());
}

TEST_F(UITextFieldTest, ViewsLetGoOfEachOtherWhenEitherGoes) {
    // Moving a view between parents, adding it twice, and destroying either side must leave no
    // dangling link. The parent going away clears the field's superview, and the field going away
    // clears the global first responder.
    auto field = std::make_unique<UITextField>(GERect(0, 0, 10, 10));
    {
        UIView parent(GERect(0, 0, 50, 50));
        parent.addSubview(field.get());
        window.addSubview(field.get());  // moves
        EXPECT_TRUE(parent.subviews().empty());
        EXPECT_EQ(field->superview(), &window);
        window.addSubview(field.get());
        EXPECT_EQ(window.subviews().size(), 1u) << "added once";
        ASSERT_TRUE(field->becomeFirstResponder());
        // The parent is destroyed at the end of this block while the field is still its subview.
        parent.addSubview(field.get());
    }
    EXPECT_EQ(field->superview(), nullptr);
    // Losing its superview does not end the field's first responder status.
    EXPECT_TRUE(field->isFirstResponder());
    field.reset();
    EXPECT_EQ(UIResponder::firstResponder(), nullptr) << "a first responder that goes takes the keyboard down";
    EXPECT_FALSE(UIKeyboard::sharedKeyboard().isVisible());
}

// Both rects of the custom field inset the 300 x 40 bounds by 5 on every side, giving 290 x 30 at
// (5, 5), whatever the frame's origin. The plain field keeps the full width.
TEST(CustomUITextFieldTest, KeepsItsTextFivePointsFromEveryEdge) {
    CustomUITextField field(GERect(100, 200, 300, 40));
    EXPECT_STREQ(field.className(), "CustomUITextField");
    for (const GERect& area : {field.textRectForBounds(field.bounds()), field.editingRectForBounds(field.bounds())}) {
        EXPECT_FLOAT_EQ(area.origin.x, 5);
        EXPECT_FLOAT_EQ(area.origin.y, 5);
        EXPECT_FLOAT_EQ(area.size.width, 290);
        EXPECT_FLOAT_EQ(area.size.height, 30);
    }
    UITextField plain(GERect(0, 0, 300, 40));
    EXPECT_FLOAT_EQ(plain.textRectForBounds(plain.bounds()).size.width, 300);
}
