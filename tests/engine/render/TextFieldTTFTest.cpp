/*
 * Tests a TTF text field that takes keyboard input through the shared IME dispatcher. The tests
 * cover what the label shows (placeholder or typed text), UTF-8 character counting, backward
 * deletion of whole characters, and a line feed that ends editing. They also cover a delegate that
 * can refuse attach and detach or take over insert, delete and draw. A field receives text only
 * after attachWithIME makes it the dispatcher's attached delegate; both dispatchInsertText and the
 * view's insertText then reach it. ScriptedFieldDelegate logs every question with its bytes, so
 * cases compare the exact order of calls. Teardown takes the keyboard down before the pool frees
 * the autoreleased fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEIMEDispatcher.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/linux/UIKeyboard.h"
#include "engine/render/GETextFieldDelegate.h"
#include "engine/render/GETextFieldTTF.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes down every question with its bytes, and takes over what it is told to.
class ScriptedFieldDelegate : public GETextFieldDelegate {
public:
    // A true answer refuses: with refuseAttach set, attachWithIME returns false and the view never
    // becomes first responder; with refuseDetach set, a line feed leaves the field attached.
    bool onAttachWithIME(GETextFieldTTF*) override { return note("attach", refuseAttach); }
    bool onDetachWithIME(GETextFieldTTF*) override { return note("detach", refuseDetach); }
    // Only the exact one-byte string "\n" counts as the line feed, because the field asks about
    // the text before a line feed and the line feed itself in separate calls ("ab\ncd" logs
    // insert[ab] then insert[\n]). Returning true takes the insert over, and the field's text is
    // left unchanged.
    bool onInsertText(GETextFieldTTF*, const char* text, int length) override {
        const std::string bytes(text, static_cast<std::size_t>(length));
        return note("insert[" + bytes + "]", bytes == "\n" ? takeLineFeed : takeInsert);
    }
    // The bytes are the whole character about to be removed, so a two-byte character is logged as
    // both bytes; true keeps it in the field.
    bool onDeleteBackward(GETextFieldTTF*, const char* bytes, int length) override {
        return note("delete[" + std::string(bytes, static_cast<std::size_t>(length)) + "]", takeDelete);
    }
    // True takes the drawing over, and the field draws nothing itself, so the frame stays black.
    bool onDraw(GETextFieldTTF*) override { return note("draw", takeDraw); }

    // Every question in the order it was asked, so cases can check both which callbacks ran and
    // which never did.
    Log log;
    bool refuseAttach = false;
    bool refuseDetach = false;
    bool takeInsert = false;
    bool takeLineFeed = false;
    bool takeDelete = false;
    bool takeDraw = false;

private:
    // Records the question before returning the scripted answer, so even a refused step shows in
    // the log.
    bool note(const std::string& what, bool answer) {
        log.push_back(what);
        return answer;
    }
};

class TextFieldTTFTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Each test needs the director running on the headless view before it makes fields.
        directorOnHeadlessView();
    }

    void TearDown() override {
        // Takes the keyboard down first, so a field left attached by a failing case does not carry
        // first-responder state into the next test. The pool pop afterwards frees the autoreleased
        // fields.
        view->resignFirstResponder();
        GEPoolManager::sharedPoolManager()->pop();
        GEDirector::sharedDirector()->purgeDirector();
        RenderTest::TearDown();
    }

    // The field is autoreleased and lives until the pool pop in TearDown, so cases that make
    // several fields keep them all alive until then.
    static GETextFieldTTF* makeField(const char* placeholder = "Name") {
        return GETextFieldTTF::createWithPlaceHolder(placeholder, GESize(0, 0), 1, "DejaVu Sans", 20.0f);
    }

    // What the label shows, placeholder or text.
    static std::string shown(GETextFieldTTF* field) { return field->GELabelTTF::getString(); }

    // True only while this field is the dispatcher's attached delegate; a line feed or a detach
    // clears this.
    static bool attached(GETextFieldTTF* field) {
        return GEIMEDispatcher::sharedDispatcher()->attachedDelegate() == field;
    }

    // Typed as the keyboard types: to whichever field is attached.
    static void type(const std::string& bytes) {
        // Goes only to the attached field; with none attached, the bytes are dropped, which the
        // lone line feed case relies on for its "y".
        GEIMEDispatcher::sharedDispatcher()->dispatchInsertText(bytes.data(), static_cast<int>(bytes.size()));
    }

    // The brightest channel drawn anywhere in the frame.
    int brightestChannel() {
        // Takes the maximum of r, g and b over every pixel, ignoring alpha. For example, a frame
        // with nothing drawn gives 0, and pure blue text gives its blue value.
        int brightest = 0;
        for (int y = 0; y < enginetest::kHeadlessHeight; ++y) {
            for (int x = 0; x < enginetest::kHeadlessWidth; ++x) {
                const enginetest::RGBA c = pixelAt(x, y);
                brightest = std::max({brightest, int(c.r), int(c.g), int(c.b)});
            }
        }
        return brightest;
    }

    int drawAndMeasure(GETextFieldTTF* field) {
        // Resets GL and the state cache so that state left by an earlier draw cannot change this
        // one. The field is placed at (32, 24) inside the headless frame before a visit with a
        // pixel projection.
        resetGL();
        glStateCacheInvalidate();
        field->setPosition(GEPoint(32, 24));
        usePixelProjection();
        field->visit();
        return brightestChannel();
    }
};

}  // namespace

TEST_F(TextFieldTTFTest, StartsEmptyShowingItsPlaceholder) {
    GETextFieldTTF* field = makeField();
    ASSERT_NE(field, nullptr);
    // getString is the typed text, while shown reads the label, which shows the placeholder while
    // nothing is typed.
    EXPECT_STREQ(field->getString(), "");
    EXPECT_STREQ(field->getContentText(), "");
    EXPECT_STREQ(field->getPlaceHolder(), "Name");
    EXPECT_EQ(shown(field), "Name");
    EXPECT_EQ(field->getCharCount(), 0);
    // Placeholder colour defaults to mid grey, 127 in each channel.
    EXPECT_EQ(field->getPlaceHolderColor(), (Color3B{127, 127, 127}));
    EXPECT_NE(field->getTexture(), nullptr);

    field->setPlaceHolder("Nickname");
    EXPECT_EQ(shown(field), "Nickname") << "a new placeholder shows at once while empty";
    field->setString("Kim");
    // While text is present, a new placeholder is stored but not shown; it appears once
    // setString(nullptr) empties the field.
    field->setPlaceHolder("Other");
    EXPECT_EQ(shown(field), "Kim");
    field->setString(nullptr);
    EXPECT_EQ(shown(field), "Other");
    field->setPlaceHolder(nullptr);
    // A null placeholder is stored as the empty string.
    EXPECT_STREQ(field->getPlaceHolder(), "");
}

TEST_F(TextFieldTTFTest, InitialisingWithAPlaceholderDoesNotTypeIt) {
    // Built directly rather than through create, so it is released by hand at the end.
    auto* field = new GETextFieldTTF();
    ASSERT_TRUE(field->initWithPlaceHolder("Name", GESize(0, 0), 0, "DejaVu Sans", 20.0f));
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(field), "Name");
    field->release();
}

TEST_F(TextFieldTTFTest, InsertedTextCountsCharactersAndALineFeedEndsTheEditing) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::string text;
        int characters;
        bool stillAttached;
    };
    const std::vector<Case> cases = {
        {"plain letters", {"ab", "c"}, "abc", 3, true},
        {"two, three and four byte characters", {"h\xc3\xa9", "\xed\x95\x9c", "\xf0\x9f\x98\x80"},
         "h\xc3\xa9\xed\x95\x9c\xf0\x9f\x98\x80", 4, true},
        {"what follows a line feed is dropped", {"ab\ncd"}, "ab", 2, false},
        {"a lone line feed", {"x", "\n", "y"}, "x", 1, false},
        {"an empty insert", {""}, "", 0, true},
    };
    for (const Case& c : cases) {
        GETextFieldTTF* field = makeField();
        // Each case's field attaches afresh; the previous one was detached at the end of its case.
        ASSERT_TRUE(field->attachWithIME()) << c.name;
        for (const std::string& bytes : c.typed) {
            type(bytes);
        }
        EXPECT_EQ(std::string(field->getString()), c.text) << c.name;
        EXPECT_EQ(field->getCharCount(), c.characters) << c.name;
        EXPECT_EQ(attached(field), c.stillAttached) << c.name;
        // An empty result shows the placeholder "Name" rather than an empty label.
        EXPECT_EQ(shown(field), c.text.empty() ? "Name" : c.text) << c.name;
        // Detaching frees the dispatcher for the next case's field; the field itself is freed by
        // the pool.
        field->detachWithIME();
    }
}

TEST_F(TextFieldTTFTest, DeleteRemovesOneWholeCharacterAndEmptyShowsThePlaceholder) {
    GETextFieldTTF* field = makeField();
    // Seven bytes: one plain letter, a four-byte character and a two-byte character, so three
    // characters. Each delete below removes 2, then 4, then 1 byte.
    field->setString("a\xf0\x9f\x98\x80\xc3\xa9");
    EXPECT_EQ(field->getCharCount(), 3);
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "a\xf0\x9f\x98\x80");
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "a");
    EXPECT_EQ(field->getCharCount(), 1);
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(field), "Name");
    field->deleteBackward();  // nothing left: nothing happens
    EXPECT_STREQ(field->getString(), "");

    // A field holding a single two-byte character empties in one delete and goes back to its
    // placeholder.
    field->setString("\xc3\xa9");
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(shown(field), "Name");
}

TEST_F(TextFieldTTFTest, DeletingATextThatStartsMidCharacterStaysWithinIt) {
    ScriptedFieldDelegate delegate;
    GETextFieldTTF* field = makeField();
    field->setDelegate(&delegate);
    // Continuation bytes with no lead: the walk back must stop at the start.
    field->setString("\x80\x81");
    field->deleteBackward();
    // Both continuation bytes go to the delegate as one character, and the field then becomes
    // empty.
    EXPECT_EQ(delegate.log, (Log{"delete[\x80\x81]"}));
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(field), "Name");
}

TEST_F(TextFieldTTFTest, TheDelegateMayTakeOverEveryStep) {
    struct Case {
        const char* name;
        void (*script)(ScriptedFieldDelegate&);
        std::vector<std::string> typed;
        int deletes;
        std::string text;
        bool stillAttached;
        Log asked;
    };
    const std::vector<Case> cases = {
        {"nothing taken: Return detaches, so the delete goes nowhere", [](ScriptedFieldDelegate&) {}, {"ab\ncd"}, 1,
         "ab", false, {"attach", "insert[ab]", "insert[\n]", "detach"}},
        {"nothing taken, still attached", [](ScriptedFieldDelegate&) {}, {"ab"}, 1, "a", true,
         {"attach", "insert[ab]", "delete[b]"}},
        {"inserts refused, so the line feed is never looked at", [](ScriptedFieldDelegate& d) { d.takeInsert = true; },
         {"ab\ncd"}, 0, "", true, {"attach", "insert[ab]"}},
        {"the line feed taken keeps the keyboard", [](ScriptedFieldDelegate& d) { d.takeLineFeed = true; },
         {"ab\n"}, 0, "ab", true, {"attach", "insert[ab]", "insert[\n]"}},
        {"deletes refused", [](ScriptedFieldDelegate& d) { d.takeDelete = true; }, {"x\xc3\xa9"}, 2,
         "x\xc3\xa9", true, {"attach", "insert[x\xc3\xa9]", "delete[\xc3\xa9]", "delete[\xc3\xa9]"}},
        {"detaching refused", [](ScriptedFieldDelegate& d) { d.refuseDetach = true; }, {"k\n"}, 0, "k", true,
         {"attach", "insert[k]", "insert[\n]", "detach"}},
    };
    for (const Case& c : cases) {
        ScriptedFieldDelegate delegate;
        // The answers are set before the delegate is given to the field, so even the attach
        // question sees them.
        c.script(delegate);
        GETextFieldTTF* field = makeField();
        field->setDelegate(&delegate);
        ASSERT_TRUE(field->attachWithIME()) << c.name;
        for (const std::string& bytes : c.typed) {
            type(bytes);
        }
        for (int i = 0; i < c.deletes; ++i) {
            // Goes to the attached field only; after a Return has detached it, nothing is asked.
            GEIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
        }
        EXPECT_EQ(std::string(field->getString()), c.text) << c.name;
        EXPECT_EQ(attached(field), c.stillAttached) << c.name;
        EXPECT_EQ(delegate.log, c.asked) << c.name;
        // Cleared so the cleanup detach succeeds even in the refusing case. The delegate is
        // unhooked because it lives on this loop's stack, while the field outlives it until the
        // pool pops.
        delegate.refuseDetach = false;
        field->detachWithIME();
        field->setDelegate(nullptr);
    }
}

TEST_F(TextFieldTTFTest, ARefusingDelegateKeepsTheFieldOffTheKeyboard) {
    ScriptedFieldDelegate delegate;
    delegate.refuseAttach = true;
    GETextFieldTTF* field = makeField();
    field->setDelegate(&delegate);
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(attached(field));
    EXPECT_FALSE(view->isFirstResponder()) << "the keyboard stays down";
    field->setDelegate(nullptr);
    // With no delegate there is nothing to refuse, so attaching succeeds.
    EXPECT_TRUE(field->attachWithIME()) << "without a delegate a field always can";
}

TEST_F(TextFieldTTFTest, AttachingBringsTheKeyboardAndTypedTextArrivesThroughTheView) {
    GETextFieldTTF* field = makeField();
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(UIKeyboard::sharedKeyboard().isVisible());
    EXPECT_TRUE(view->isKeyboardShown());

    // The view path: "Lee" then one delete gives "Le", and the marked text becomes part of the
    // field only when unmarkText commits it.
    view->insertText("Lee", 3);
    view->deleteBackward();
    view->setMarkedText("\xe3\x81\x82");
    view->unmarkText();
    EXPECT_STREQ(field->getString(), "Le\xe3\x81\x82");

    // A line feed through the view detaches the field, resigns first responder and hides the
    // keyboard.
    view->insertText("\n", 1);
    EXPECT_FALSE(attached(field));
    EXPECT_FALSE(view->isFirstResponder()) << "Return took the keyboard down";
    EXPECT_FALSE(UIKeyboard::sharedKeyboard().isVisible());
}

TEST_F(TextFieldTTFTest, DestroyingTheAttachedFieldSendsLaterKeystrokesNowhere) {
    auto* field = new GETextFieldTTF();
    ASSERT_TRUE(field->initWithPlaceHolder("", GESize(0, 0), 0, "DejaVu Sans", 20.0f));
    ASSERT_TRUE(field->attachWithIME());
    // Releasing the only reference destroys the field while it is attached, and the dispatcher is
    // left with no attached delegate. The keystrokes afterwards must reach nothing.
    field->release();
    EXPECT_EQ(GEIMEDispatcher::sharedDispatcher()->attachedDelegate(), nullptr);
    view->insertText("x", 1);
    view->deleteBackward();
}

TEST_F(TextFieldTTFTest, ThePlaceholderDrawsInItsOwnColourAndTheTextInTheLabels) {
    GETextFieldTTF* field = GETextFieldTTF::createWithPlaceHolder("WWW", GESize(0, 0), 1, "DejaVu Sans", 24.0f);
    // The default grey placeholder gives a brightest channel between 60 and 128.
    const int placeholderBrightness = drawAndMeasure(field);
    EXPECT_GT(placeholderBrightness, 60) << "the placeholder is drawn";
    EXPECT_LE(placeholderBrightness, 128);
    // The placeholder colour is applied only while drawing; afterwards the label colour reads
    // white again.
    EXPECT_EQ(field->getColor(), kColor3BWhite) << "the label's own colour is set back";

    field->setPlaceHolderColor(Color3B{0, 0, 255});
    drawAndMeasure(field);
    int red = 0;
    int blue = 0;
    for (int y = 0; y < enginetest::kHeadlessHeight; ++y) {
        for (int x = 0; x < enginetest::kHeadlessWidth; ++x) {
            const enginetest::RGBA c = pixelAt(x, y);
            red = std::max(red, int(c.r));
            blue = std::max(blue, int(c.b));
        }
    }
    // With a blue placeholder colour, no pixel has any red and blue exceeds 200.
    EXPECT_EQ(red, 0);
    EXPECT_GT(blue, 200);

    field->setString("WWW");
    EXPECT_GT(drawAndMeasure(field), 200) << "typed text is drawn in the label's white";

    ScriptedFieldDelegate delegate;
    delegate.takeDraw = true;
    field->setDelegate(&delegate);
    EXPECT_EQ(drawAndMeasure(field), 0) << "a delegate that takes the drawing leaves the frame empty";
    field->setDelegate(nullptr);
}
