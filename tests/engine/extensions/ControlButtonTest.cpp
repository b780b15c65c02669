/*
 * Tests GEControlButton in a GL scene: its size around the title and margins, preferred sizes, the
 * touch events it sends with the state at each one, per-state titles, labels, colours and
 * backgrounds, the zoom on press, and opacity. Each test builds its button with makeButton. That
 * helper titles the button with a FixedLabel, places it at (32, 24) and sends every touch event to
 * a shared EventLog. The log pairs each event number with the button's state when it fired. One
 * vector comparison therefore checks both the order of events and the state changes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GEScale9Sprite.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEProtocols.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"
#include "tests/engine/extensions/GLSceneFixture.h"

using namespace engine;
using namespace engine::extension;
using enginetest::ClaimingLayer;
using enginetest::Finger;

namespace {

using Lines = std::vector<std::string>;

// A title of a fixed size that shows any text.
class FixedLabel : public GENode, public GELabelProtocol, public GERGBAProtocol {
public:
    // The size and text are set directly, so the button's layout depends only on these numbers and
    // not on any font. The label is autoreleased like objects from engine create functions, so
    // callers do not release it.
    static FixedLabel* create(float width, float height, const char* text = "Play") {
        auto* label = new FixedLabel();
        label->setContentSize(GESize(width, height));
        label->m_text = text;
        label->autorelease();
        return label;
    }
    void setString(const char* text) override { m_text = text; }
    const char* getString() override { return m_text.c_str(); }
    void setColor(const Color3B& color) override { m_color = color; }
    Color3B getColor() override { return m_color; }
    unsigned char getOpacity() override { return m_opacity; }
    void setOpacity(unsigned char opacity) override { m_opacity = opacity; }
    // Setting opacity-modify is ignored and the query always answers true, so this label never
    // changes its colour handling.
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return true; }

private:
    std::string m_text;
    // {10, 20, 30} is the colour tests later expect as the normal title colour, both while pressed
    // with no highlighted colour and after release.
    Color3B m_color{10, 20, 30};
    unsigned char m_opacity = 255;
};

// Notes each event with the button's state at that moment: "<event>@<state>".
class EventLog : public GEObject {
public:
    // The sender is cast to GEControl, so this handler must only be registered on controls. Event
    // and state are printed as numbers: a touch-down while highlighted reads "1@2".
    void onEvent(GEObject* sender, GEControlEvent event) {
        lines.push_back(std::to_string(event) + "@" + std::to_string(static_cast<GEControl*>(sender)->getState()));
    }
    Lines lines;
};

// The mask covers the low eight event bits, so every touch event is logged. Value-changed (256, as
// the control tests show) falls outside it and is never recorded here.
constexpr GEControlEvent kAllTouchEvents = 0xFF;

// A button titled by a 40 x 10 label at (32, 24): with default margins it
// covers (4..60, 17..31).
class ControlButtonTest : public enginetest::GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        // A fresh log for each test, released in TearDown after the scene fixture still holds the
        // button; no events leak between tests.
        events = new EventLog();
    }
    void TearDown() override {
        events->release();
        GLSceneTest::TearDown();
    }

    // Worked size: the default 40 x 10 label plus the 8-point side and 2-point top and bottom
    // margins shown by the next test gives 56 x 14. Centred on (32, 24), that makes the box in the
    // fixture comment. A refused init fails the test through EXPECT_TRUE, but the button is still
    // returned.
    GEControlButton* makeButton(float labelWidth = 40, float labelHeight = 10) {
        auto* button = new GEControlButton();
        EXPECT_TRUE(button->initWithLabelAndBackground(FixedLabel::create(labelWidth, labelHeight),
                                                       GEScale9Sprite::create()));
        button->autorelease();
        button->setPosition(32, 24);
        button->addTargetAction(events, control_selector(&EventLog::onEvent), kAllTouchEvents);
        scene->addChild(button);
        return button;
    }

    EventLog* events = nullptr;
};

// A 100 x 20 title gives 116 x 24: default margins add 8 on each side horizontally and 2
// vertically. Title and background both sit at the centre of that box, (58, 12).
TEST_F(ControlButtonTest, ItSizesItselfAroundTheTitlePlusMargins) {
    GEControlButton* button = makeButton(100, 20);
    EXPECT_TRUE(button->isAdjustBackgroundImage());
    EXPECT_TRUE(button->getBackgroundSprite()->getContentSize().equals(GESize(116, 24)));
    EXPECT_TRUE(button->getContentSize().equals(GESize(116, 24)));
    EXPECT_TRUE(button->getTitleLabel()->getPosition().equals(GEPoint(58, 12)));
    EXPECT_TRUE(button->getBackgroundSprite()->getPosition().equals(GEPoint(58, 12)));
    EXPECT_TRUE(button->getTitleLabel()->isVisible());
    EXPECT_TRUE(button->getAnchorPoint().equals(GEPoint(0.5f, 0.5f)));
    EXPECT_FALSE(button->isIgnoreAnchorPointForPosition());

    button->setMargins(10, 5);
    // setMargins(10, 5) gives 100 + 2 x 10 by 20 + 2 x 5, which is 120 x 30.
    EXPECT_TRUE(button->getContentSize().equals(GESize(120, 30)));
}

TEST_F(ControlButtonTest, APreferredSizeTurnsAdjustingOffForEveryBackground) {
    GEControlButton* button = makeButton(100, 20);
    GEScale9Sprite* pressed = GEScale9Sprite::create();
    button->setBackgroundForState(pressed, kControlStateHighlighted);

    // A non-zero preferred size turns background adjusting off and is written to every background
    // already set, including the highlighted one added just before.
    button->setPreferredSize(GESize(200, 50));
    EXPECT_FALSE(button->isAdjustBackgroundImage());
    EXPECT_TRUE(pressed->getPreferredSize().equals(GESize(200, 50)));
    EXPECT_TRUE(button->getBackgroundForState(kControlStateNormal)->getPreferredSize().equals(GESize(200, 50)));
    EXPECT_TRUE(button->getContentSize().equals(GESize(200, 50)));

    // A missing side falls back to the title's.
    button->setPreferredSize(GESize(0, 50));
    // The width is the title's bare 100, not 116: once a preferred size is set, no margins are
    // added.
    EXPECT_TRUE(button->getContentSize().equals(GESize(100, 50)));

    // A zero-by-zero preferred size turns adjusting back on, and the margin-based 116 x 24
    // returns.
    button->setPreferredSize(GESize(0, 0));
    EXPECT_TRUE(button->isAdjustBackgroundImage());
    EXPECT_TRUE(button->getContentSize().equals(GESize(116, 24)));

    // A background added later takes the preferred size in force.
    button->setPreferredSize(GESize(80, 30));
    GEScale9Sprite* disabled = GEScale9Sprite::create();
    button->setBackgroundForState(disabled, kControlStateDisabled);
    EXPECT_TRUE(disabled->getPreferredSize().equals(GESize(80, 30)));
}

TEST_F(ControlButtonTest, PressOutAndBackInSendsTheEventsWithTheirStates) {
    makeButton();
    Finger finger;
    // The box runs x 4..60, y 17..31, so y 40 and 45 are outside and (30, 20) is back inside.
    finger.down(32, 24);
    finger.move(33, 24);   // inside
    finger.move(32, 40);   // out
    finger.move(32, 45);   // still out
    finger.move(30, 20);   // back in
    finger.up();
    // Trace: down gives 1@2. The move inside gives 2@2. Leaving gives 16@1, because the highlight
    // drops before the event. Staying out gives 4@1. Coming back gives 8@2, highlighted again.
    // Release inside gives 32@1.
    EXPECT_EQ(events->lines, (Lines{"1@2", "2@2", "16@1", "4@1", "8@2", "32@1"}));
}

TEST_F(ControlButtonTest, ReleasingOutsideOrCancellingEndsThePress) {
    GEControlButton* button = makeButton();
    Finger finger;
    finger.down(32, 24);
    // x 2 is left of the box's x 4 edge, so this release counts as outside and sends 64 at state
    // 1.
    finger.up(2, 24);
    finger.down(32, 24);
    finger.cancel();
    // The cancel sends 128 at state 1. Neither a release outside nor a cancel leaves the button
    // pushed or highlighted.
    EXPECT_EQ(events->lines, (Lines{"1@2", "64@1", "1@2", "128@1"}));
    EXPECT_FALSE(button->isPushed());
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlButtonTest, ADisabledButtonClaimsNoTouchAndSendsNothing) {
    auto* behind = new ClaimingLayer();
    behind->init();
    // The layer at priority 5 swallows what it gets, so its began count shows whether the button
    // let the touch through.
    director->getTouchDispatcher()->addTargetedDelegate(behind, 5, true);

    GEControlButton* button = makeButton();
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), kControlStateDisabled);
    Finger finger;
    finger.down(32, 24);
    finger.up();
    EXPECT_TRUE(events->lines.empty());
    // The disabled button sends nothing and claims nothing, so the touch falls through to the
    // layer.
    EXPECT_EQ(behind->began, 1);

    button->setEnabled(true);
    finger.down(32, 24);
    finger.up();
    // The count stays 1 once the button is enabled, because the button claims and swallows the
    // touch before the layer.
    EXPECT_EQ(behind->began, 1);
    EXPECT_EQ(events->lines, (Lines{"1@2", "32@1"}));
    director->getTouchDispatcher()->removeDelegate(behind);
    behind->release();
}

TEST_F(ControlButtonTest, AnEmptyHighlightedStateShowsTheNormalOnesWhilePressed) {
    GEControlButton* button = makeButton();
    GENode* normalLabel = button->getTitleLabel();
    GEScale9Sprite* normalBackground = button->getBackgroundSprite();
    Finger finger;
    finger.down(32, 24);
    // The highlighted state has no title, label or background of its own, so the same normal label
    // and background objects stay in place while pressed.
    EXPECT_EQ(button->getState(), kControlStateHighlighted);
    EXPECT_EQ(button->getTitleLabel(), normalLabel);
    EXPECT_EQ(button->getBackgroundSprite(), normalBackground);
    // getCurrentTitle and getCurrentTitleColor fall back to the normal state's text and colour.
    EXPECT_STREQ(button->getCurrentTitle()->getCString(), "Play");
    EXPECT_TRUE(button->getCurrentTitleColor() == (Color3B{10, 20, 30}));
    finger.up();

    // With a title and colour of its own, the pressed look changes the same label.
    button->setTitleForState(GEString::create("Go!"), kControlStateHighlighted);
    button->setTitleColorForState(Color3B{255, 0, 0}, kControlStateHighlighted);
    finger.down(32, 24);
    auto* text = dynamic_cast<GELabelProtocol*>(button->getTitleLabel());
    EXPECT_STREQ(text->getString(), "Go!");
    EXPECT_TRUE(dynamic_cast<GERGBAProtocol*>(button->getTitleLabel())->getColor() == (Color3B{255, 0, 0}));
    finger.up();
    // Release puts the normal text and colour back on that same label object.
    EXPECT_STREQ(text->getString(), "Play");
    EXPECT_TRUE(dynamic_cast<GERGBAProtocol*>(button->getTitleLabel())->getColor() == (Color3B{10, 20, 30}));
}

TEST_F(ControlButtonTest, ALabelForAStateReplacesOnlyThatStatesLabel) {
    GEControlButton* button = makeButton();
    GENode* normalLabel = button->getTitleLabelForState(kControlStateNormal);
    FixedLabel* first = FixedLabel::create(20, 10);
    FixedLabel* second = FixedLabel::create(30, 10);
    // A label set for a state becomes a hidden child of the button at z-order 1. Setting another
    // label for the same state detaches the first one and leaves the normal label in place.
    button->setTitleLabelForState(first, kControlStateHighlighted);
    EXPECT_EQ(first->getParent(), button);
    EXPECT_FALSE(first->isVisible());
    button->setTitleLabelForState(second, kControlStateHighlighted);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), button);
    EXPECT_EQ(normalLabel->getParent(), button);
    EXPECT_EQ(second->getZOrder(), 1);

    Finger finger;
    finger.down(32, 24);
    // Pressing makes the highlighted label current and visible and hides the normal one.
    EXPECT_EQ(button->getTitleLabel(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(normalLabel->isVisible());
    // Sized around the pressed title now: 30 + 16 wide.
    EXPECT_FLOAT_EQ(button->getContentSize().width, 46.0f);
}

TEST_F(ControlButtonTest, PressingZoomsToOnePointOneAndReleasingZoomsBack) {
    GEControlButton* button = makeButton();
    Finger finger;
    finger.down(32, 24);
    // Two frames in, the zoom is under way but not finished.
    step(2);
    EXPECT_GT(button->getScale(), 1.0f);
    EXPECT_LT(button->getScale(), 1.1f);
    step(3);  // 0.05 s is three frames after the first
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    finger.up();
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    // A selected button does not zoom when pressed.
    button->setSelected(true);
    finger.down(32, 24);
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    finger.up();

    button->setSelected(false);
    // With zoom on touch down turned off, an unselected press also leaves the scale at 1.
    button->setZoomOnTouchDown(false);
    finger.down(32, 24);
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ControlButtonTest, ASelectedButtonDropsItsHighlightWhenTheFingerMoves) {
    GEControlButton* button = makeButton();
    Finger finger;
    finger.down(32, 24);
    // Selecting mid-press makes the next move drop the highlight without sending a move event, so
    // only the first touch-down is logged.
    button->setSelected(true);
    finger.move(33, 24);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(events->lines, (Lines{"1@2"}));
}

TEST_F(ControlButtonTest, OpacityReachesEveryStatesBackground) {
    GEControlButton* button = makeButton();
    GEScale9Sprite* pressed = GEScale9Sprite::create();
    button->setBackgroundForState(pressed, kControlStateHighlighted);
    // Opacity set on the button reaches every state's background, not only the one on show.
    button->setOpacity(90);
    EXPECT_EQ(button->getOpacity(), 90);
    EXPECT_EQ(pressed->getOpacity(), 90);
    EXPECT_EQ(button->getBackgroundForState(kControlStateNormal)->getOpacity(), 90);
}

TEST_F(ControlButtonTest, TheDefaultButtonHasAnEmptyHelveticaTitle) {
    GEControlButton* button = GEControlButton::create();
    ASSERT_NE(button, nullptr);
    // A state with no title of its own reports an empty string.
    EXPECT_STREQ(button->getTitleForState(kControlStateDisabled)->getCString(), "");
    // Defaults are a 12-point Helvetica TTF title and no bitmap font; changing the TTF size for a
    // state is read back as set.
    EXPECT_STREQ(button->getTitleTTFForState(kControlStateNormal), "Helvetica");
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(kControlStateNormal), 12.0f);
    EXPECT_STREQ(button->getTitleBMFontForState(kControlStateNormal), "");
    button->setTitleTTFSizeForState(20, kControlStateNormal);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(kControlStateNormal), 20.0f);

    button->setTitleForState(GEString::create("Shop"), kControlStateNormal);
    // Setting a TTF font for the highlighted state builds a GELabelTTF for it. That label carries
    // the normal title "Shop" and keeps the normal size of 12.
    button->setTitleTTFForState("Arial", kControlStateHighlighted);
    auto* pressed = dynamic_cast<GELabelTTF*>(button->getTitleLabelForState(kControlStateHighlighted));
    ASSERT_NE(pressed, nullptr);
    EXPECT_STREQ(pressed->getString(), "Shop");
    EXPECT_STREQ(button->getTitleTTFForState(kControlStateHighlighted), "Arial");
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(kControlStateHighlighted), 12.0f);
}

TEST_F(ControlButtonTest, ALabelWithoutTextOrColourIsRefused) {
    auto* button = new GEControlButton();
    // A plain GENode offers neither the label nor the colour protocol, so init refuses it. The
    // button was never autoreleased, so the test releases it itself.
    EXPECT_FALSE(button->initWithLabelAndBackground(GENode::create(), GEScale9Sprite::create()));
    button->release();
}

}  // namespace
