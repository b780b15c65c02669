/*
 * Tests GEControlSwitch in a GL scene: its starting value and size, toggling by tap and by drag,
 * the thumb's slide animation, drawing through the mask, dimming when disabled, label placement,
 * and a switch taken off the scene mid-slide. makeSwitch builds each switch from solid sprites for
 * mask, on, off and thumb, places it at (30, 24) and sends value-changed events to a shared
 * ValueCounter. The slider helper reads the switch sprite's slider x. For these sizes that value
 * runs from 0 when on to -38 when off, so most checks compare against those two ends. Pixel checks
 * read a drawn frame in screen points.
 */
#include <gtest/gtest.h>

#include "engine/extensions/GEControlSwitch.h"
#include "engine/extensions/GEControlSwitchSprite.h"
#include "engine/render/GELabelTTF.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"
#include "tests/engine/extensions/GLSceneFixture.h"

using namespace engine;
using namespace engine::extension;
using enginetest::Finger;
using enginetest::kBlack;
using enginetest::kBlue;
using enginetest::kLime;
using enginetest::kRed;
using enginetest::RGBA;

namespace {

class ValueCounter : public GEObject {
public:
    void onChange(GEObject*, GEControlEvent event) {
        // Only value-changed may reach this handler; any other event fails the test at the point
        // it is sent.
        EXPECT_EQ(event, kControlEventValueChanged);
        ++changes;
    }
    int changes = 0;
};

// A 40 x 20 switch whose mask hides its left 10 columns: green when on, red
// when off, a blue thumb 4 wide. Its lower-left corner is at (10, 14).
class ControlSwitchTest : public enginetest::GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        counter = new ValueCounter();
    }
    void TearDown() override {
        counter->release();
        GLSceneTest::TearDown();
    }

    GEControlSwitch* makeSwitch(GELabelTTF* onLabel = nullptr, GELabelTTF* offLabel = nullptr) {
        // The 40 x 20 switch centred on (30, 24) covers x 10..50 and y 14..34 on screen, which the
        // pixel and touch coordinates below rely on.
        GEControlSwitch* control =
            GEControlSwitch::create(solidSprite(40, 20, RGBA{255, 255, 255, 255}, 10), solidSprite(40, 20, kLime),
                                    solidSprite(40, 20, kRed), solidSprite(4, 20, kBlue), onLabel, offLabel);
        control->setPosition(30, 24);
        control->addTargetAction(counter, control_selector(&ValueCounter::onChange), kControlEventValueChanged);
        scene->addChild(control);
        return control;
    }

    // 0 means fully on and -38 fully off for these sizes.
    static float slider(GEControlSwitch* control) { return control->getSwitchSprite()->getSliderXPosition(); }

    ValueCounter* counter = nullptr;
};

TEST_F(ControlSwitchTest, ItStartsOnAndSizedToItsMask) {
    GEControlSwitch* control = makeSwitch();
    EXPECT_TRUE(control->isOn());
    EXPECT_TRUE(control->getContentSize().equals(GESize(40, 20)));
    // The switch sprite sits at the centre of the 40 x 20 box.
    EXPECT_TRUE(control->getSwitchSprite()->getPosition().equals(GEPoint(20, 10)));
    // The off end is half the 4-wide thumb minus the switch width: 2 - 40 = -38.
    EXPECT_FLOAT_EQ(control->getSwitchSprite()->getOffPosition(), 2.0f - 40.0f);
    EXPECT_FLOAT_EQ(slider(control), 0.0f);
}

TEST_F(ControlSwitchTest, ATapTogglesSendsOnceAndSlidesForAFifthOfASecond) {
    GEControlSwitch* control = makeSwitch();
    Finger finger;
    // A press alone sends nothing; the toggle and its one change event come on release.
    finger.down(30, 24);
    EXPECT_EQ(counter->changes, 0);
    finger.up();
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(counter->changes, 1);

    step(7);  // the first frame only starts the tween: 0.1 s has passed after seven
    EXPECT_NEAR(slider(control), -19.0f, 0.5f);
    step(6);
    // After 13 frames the slide has reached the off end, and no further events were sent while it
    // ran.
    EXPECT_FLOAT_EQ(slider(control), -38.0f);
    EXPECT_EQ(counter->changes, 1);

    finger.down(30, 24);
    finger.up();
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(counter->changes, 2);
    step(20);
    EXPECT_FLOAT_EQ(slider(control), 0.0f);
}

TEST_F(ControlSwitchTest, TheDrawingFollowsTheMaskAndTheThumbSitsOnTop) {
    GEControlSwitch* control = makeSwitch();
    drawFrame();
    EXPECT_EQ(pixelAt(25, 24), kLime);
    EXPECT_EQ(pixelAt(47, 24), kLime);
    EXPECT_EQ(pixelAt(15, 24), kBlack);  // under the mask's clear columns
    EXPECT_EQ(pixelAt(51, 24), kBlue);   // the thumb's right half, past the mask
    // y 12 is below the bottom edge at 14 and y 35 is above the top edge at 34, so both stay
    // black.
    EXPECT_EQ(pixelAt(25, 12), kBlack);
    EXPECT_EQ(pixelAt(25, 35), kBlack);

    // setOn(false) slides the thumb; 20 frames is more than the 0.2 s slide needs.
    control->setOn(false);
    step(20);
    drawFrame();
    EXPECT_EQ(pixelAt(25, 24), kRed);
    EXPECT_EQ(pixelAt(49, 24), kRed);
    EXPECT_EQ(pixelAt(16, 24), kBlack);
    EXPECT_EQ(pixelAt(11, 24), kBlue);  // the thumb now sits at the left end
    EXPECT_EQ(pixelAt(51, 24), kBlack);
}

TEST_F(ControlSwitchTest, DraggingIsClampedAndTheReleaseSideDecides) {
    struct Case {
        float releaseX;
        bool on;
    };
    // Screen x 30 is the switch's middle.
    const Case cases[] = {{25, false}, {30, true}, {45, true}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releaseX);
        GEControlSwitch* control = makeSwitch();
        control->setOn(!c.on);
        step(20);
        Finger finger;
        finger.down(40, 24);
        finger.move(-100, 24);
        // The drag is clamped: x -100 stops at the off end and x 200 at the on end.
        EXPECT_FLOAT_EQ(slider(control), -38.0f);
        finger.move(200, 24);
        EXPECT_FLOAT_EQ(slider(control), 0.0f);
        finger.move(c.releaseX, 24);
        // setOn above already sent a change, so the count is reset to check only the release.
        counter->changes = 0;
        finger.up();
        EXPECT_EQ(control->isOn(), c.on);
        EXPECT_EQ(counter->changes, 1);
        // Removing with clean-up between cases leaves each new switch alone on the scene.
        scene->removeChild(control, true);
    }
}

TEST_F(ControlSwitchTest, SettingTheSameValueStillSendsAndSlides) {
    GEControlSwitch* control = makeSwitch();
    // The thumb is moved by hand to -10 while the value stays on. setOn(true) still sends one
    // change and slides the thumb back to 0.
    control->getSwitchSprite()->setSliderXPosition(-10);
    control->setOn(true);
    EXPECT_EQ(counter->changes, 1);
    step(20);
    EXPECT_FLOAT_EQ(slider(control), 0.0f);
}

TEST_F(ControlSwitchTest, APressGreysTheThumbUntilRelease) {
    GEControlSwitch* control = makeSwitch();
    Finger finger;
    finger.down(30, 24);
    // While pressed the thumb is greyed to 166; both a cancel and a suspend restore white.
    EXPECT_TRUE(control->getSwitchSprite()->getThumbSprite()->getColor() == (Color3B{166, 166, 166}));
    finger.cancel();
    EXPECT_TRUE(control->getSwitchSprite()->getThumbSprite()->getColor() == (Color3B{255, 255, 255}));
    // A cancel ends the touch but, unlike a release, changes nothing: a popup
    // that takes the press away must not flip a setting.
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(counter->changes, 0);

    // Dragged halfway and taken away, the thumb slides back.
    const float on = slider(control);
    finger.down(30, 24);
    // Dragging left to x 10 pulls the thumb toward off, which the assertion confirms before input
    // is taken away.
    finger.move(10, 24);
    ASSERT_LT(slider(control), on);
    // suspendInput ends the drag without a release: the value stays on, no change is sent, and the
    // thumb slides back to the on end.
    control->suspendInput();
    step(20);
    EXPECT_TRUE(control->isOn());
    EXPECT_FLOAT_EQ(slider(control), on);
    EXPECT_EQ(counter->changes, 0);
    EXPECT_TRUE(control->getSwitchSprite()->getThumbSprite()->getColor() == (Color3B{255, 255, 255}));
}

// A switch taken off the scene with a clean-up loses the slide its leaving
// started (a drag taken away) or a toggle had under way: shown again, its
// thumb and images are where its value has them. Left without a clean-up,
// the slide goes on.
TEST_F(ControlSwitchTest, ASwitchShownAgainShowsItsValue) {
    struct Case {
        const char* name;
        void (*start)(Finger&);
        bool cleanup;
        bool on;
    };
    // The first two cases clean up on removal; the third does not, so its slide goes on while it
    // is off the scene.
    const Case cases[] = {
        {"dragged halfway as it leaves",
         [](Finger& f) {
             f.down(40, 24);
             f.move(25, 24);
         },
         true, true},
        {"toggled as it leaves",
         [](Finger& f) {
             f.down(30, 24);
             f.up();
         },
         true, false},
        {"dragged, left without a clean-up",
         [](Finger& f) {
             f.down(40, 24);
             f.move(25, 24);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GEControlSwitch* control = makeSwitch();
        Finger finger;
        c.start(finger);
        // Three frames leave the thumb strictly between the ends; the assertions stop the case if
        // it is not mid-slide.
        step(3);
        const float midway = slider(control);
        ASSERT_LT(midway, 0.0f);
        ASSERT_GT(midway, -38.0f);
        // The retain keeps the switch alive while no scene holds it; the release after re-adding
        // returns that reference.
        control->retain();
        scene->removeChild(control, c.cleanup);
        finger.up();
        step(20);
        // The count is reset here so that re-adding is checked to send no change event.
        counter->changes = 0;
        scene->addChild(control);
        control->release();
        // Only with a clean-up is the thumb already at its value's end when shown again; without
        // one, the next 20 frames finish the slide.
        if (c.cleanup) {
            EXPECT_FLOAT_EQ(slider(control), c.on ? 0.0f : -38.0f) << "at once";
        }
        step(20);
        EXPECT_EQ(control->isOn(), c.on);
        EXPECT_EQ(counter->changes, 0);
        EXPECT_FLOAT_EQ(slider(control), c.on ? 0.0f : -38.0f);
        drawFrame();
        EXPECT_EQ(pixelAt(25, 24), c.on ? kLime : kRed);
        // The thumb sits at x 51 when on and x 11 when off, matching the drawing test.
        EXPECT_EQ(pixelAt(c.on ? 51 : 11, 24), kBlue) << "the thumb at its end";
        scene->removeChild(control, true);
    }
}

TEST_F(ControlSwitchTest, ADisabledSwitchIsDimmedAndClaimsNoTouch) {
    GEControlSwitch* control = makeSwitch();
    control->setEnabled(false);
    // Disabling dims the switch sprite to 128 but leaves the state normal, so the test checks
    // opacity rather than state. Re-enabling restores 255.
    EXPECT_EQ(control->getSwitchSprite()->getOpacity(), 128);
    EXPECT_EQ(control->getState(), kControlStateNormal);
    Finger finger;
    finger.down(30, 24);
    finger.up();
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(counter->changes, 0);
    control->setEnabled(true);
    EXPECT_EQ(control->getSwitchSprite()->getOpacity(), 255);
}

TEST_F(ControlSwitchTest, LabelsSitBesideTheThumbOnTheirImages) {
    GELabelTTF* on = GELabelTTF::create("ON", "Arial", 10);
    GELabelTTF* off = GELabelTTF::create("OFF", "Arial", 10);
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    GEControlSwitch* control = makeSwitch(on, off);
    // On image centre 20, off image centre 60; a sixth of the thumb away from them.
    EXPECT_NEAR(on->getPosition().x, 20.0f - 4.0f / 6, 1e-4f);
    EXPECT_NEAR(off->getPosition().x, 60.0f + 4.0f / 6, 1e-4f);
    EXPECT_FLOAT_EQ(on->getPosition().y, 10.0f);
    // Moving the slider to -20 shifts the on label by the same -20.
    control->getSwitchSprite()->setSliderXPosition(-20);
    EXPECT_NEAR(on->getPosition().x, 0.0f - 4.0f / 6, 1e-4f);
}

}  // namespace
