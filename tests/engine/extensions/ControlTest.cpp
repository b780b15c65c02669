/*
 * Tests GEControl's target-action dispatch, its state flags, colour propagation, hit testing and
 * touch claiming. Recorders a and b append "<name>.<handler>:<event>" to one shared log, so a
 * single comparison shows which handlers ran, for which target and in what order. ProbeControl
 * exposes the dispatch table's size and each event's list length and counts needsLayout calls.
 * That lets tests see registrations and layout requests that leave no other trace. In the logs,
 * touch-down appears as 1, touch-up-inside as 32, drag-exit as 16 and value-changed as 256.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/extensions/GEControl.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"

using namespace engine;
using namespace engine::extension;
using enginetest::ClaimingLayer;
using enginetest::Finger;

namespace {

using Lines = std::vector<std::string>;

// Notes each call as "<name>.<handler>:<event>".
class Recorder : public GEObject {
public:
    Recorder(std::string name, Lines* log) : m_name(std::move(name)), m_log(log) {}
    void onPress(GEObject* sender, GEControlEvent event) { note("press", sender, event); }
    void onOther(GEObject* sender, GEControlEvent event) { note("other", sender, event); }

    GEObject* lastSender = nullptr;

private:
    // Keeps the sender for identity checks and appends one line per call, so repeated calls show
    // up as repeated lines.
    void note(const char* handler, GEObject* sender, GEControlEvent event) {
        lastSender = sender;
        m_log->push_back(m_name + "." + handler + ":" + std::to_string(event));
    }
    std::string m_name;
    Lines* m_log;
};

// A control that claims every touch, counts layouts and shows its event lists.
class ProbeControl : public GEControl {
public:
    static ProbeControl* create() {
        auto* control = new ProbeControl();
        control->init();
        control->autorelease();
        return control;
    }
    // Counts every needsLayout call; init alone makes three.
    void needsLayout() override { ++layouts; }
    // Claims every touch wherever it lands, so claiming tests do not depend on the control's size
    // or position.
    bool touchBegan(GETouch*, void*) override { return true; }

    // The number of event lists the table holds, which grows as events are registered or sent.
    unsigned int listCount() const { return m_dispatchTable->count(); }
    // Reads through dispatchListForEvent, the same path dispatch uses.
    unsigned int handlersFor(GEControlEvent event) { return dispatchListForEvent(event)->count(); }

    int layouts = 0;
};

// A child that takes colour and opacity from its control.
class TintedChild : public GENode, public GERGBAProtocol {
public:
    void setColor(const Color3B& color) override { m_color = color; }
    Color3B getColor() override { return m_color; }
    unsigned char getOpacity() override { return m_opacity; }
    void setOpacity(unsigned char opacity) override { m_opacity = opacity; }
    void setOpacityModifyRGB(bool modify) override { m_modify = modify; }
    bool isOpacityModifyRGB() override { return m_modify; }

private:
    // Starts black with zero opacity, so any values seen later can only have come from the
    // control.
    Color3B m_color{0, 0, 0};
    unsigned char m_opacity = 0;
    bool m_modify = false;
};

class ControlTest : public enginetest::ExtensionTest {
protected:
    void SetUp() override {
        ExtensionTest::SetUp();
        control = ProbeControl::create();
        a = new Recorder("a", &log);
        b = new Recorder("b", &log);
    }
    void TearDown() override {
        a->release();
        b->release();
        ExtensionTest::TearDown();
    }

    ProbeControl* control = nullptr;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Lines log;
};

// Two distinct handler pointers, so the removal cases can tell matching by handler apart from
// matching by target.
const SEL_ControlHandler press = control_selector(&Recorder::onPress);
const SEL_ControlHandler other = control_selector(&Recorder::onOther);

TEST_F(ControlTest, InitSetsTheEnabledNormalStateAndPriorityOne) {
    // A bare GEControl is disabled with priority 0 until init enables it and sets priority 1.
    auto* fresh = new GEControl();
    EXPECT_FALSE(fresh->isEnabled());
    EXPECT_EQ(fresh->getDefaultTouchPriority(), 0);
    ASSERT_TRUE(fresh->init());
    EXPECT_TRUE(fresh->isEnabled());
    EXPECT_FALSE(fresh->isSelected());
    EXPECT_FALSE(fresh->isHighlighted());
    EXPECT_EQ(fresh->getState(), kControlStateNormal);
    EXPECT_EQ(fresh->getDefaultTouchPriority(), 1);
    fresh->release();
    // Enabled, selected and highlighted each went through the virtual slot.
    EXPECT_EQ(control->layouts, 3);
}

TEST_F(ControlTest, OneHandlerWithTwoBitsIsCalledOncePerBitInBitOrder) {
    control->addTargetAction(a, press, kControlEventTouchUpInside | kControlEventTouchDown);
    EXPECT_EQ(control->handlersFor(kControlEventTouchDown), 1u);
    EXPECT_EQ(control->handlersFor(kControlEventTouchUpInside), 1u);
    // 33 is 1 | 32. The one handler runs once per set bit, lowest bit first, and receives the
    // control as sender.
    control->sendActionsForEvents(33);
    EXPECT_EQ(log, (Lines{"a.press:1", "a.press:32"}));
    EXPECT_EQ(a->lastSender, control);
}

TEST_F(ControlTest, HandlersOfOneEventRunInRegistrationOrder) {
    control->addTargetAction(b, other, kControlEventValueChanged);
    control->addTargetAction(a, press, kControlEventValueChanged);
    control->addTargetAction(b, press, kControlEventValueChanged);
    control->sendActionsForEvents(kControlEventValueChanged);
    // Handlers of one event run in the order they were added, whatever their targets or handlers.
    EXPECT_EQ(log, (Lines{"b.other:256", "a.press:256", "b.press:256"}));
}

TEST_F(ControlTest, SendingAnEventWithoutHandlersOnlyCreatesItsEmptyList) {
    EXPECT_EQ(control->listCount(), 0u);
    // Sending to an event with no handlers adds an empty list for it and calls nothing.
    control->sendActionsForEvents(kControlEventTouchCancel);
    EXPECT_EQ(control->listCount(), 1u);
    EXPECT_EQ(control->handlersFor(kControlEventTouchCancel), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, BitsAboveTheNinthAreIgnoredEverywhere) {
    // Bits 9 and 12 are at or above 512: adding them creates no list. Sending with bit 9 runs only
    // the touch-down handler, and removing bit 10 changes nothing, so one list remains.
    control->addTargetAction(a, press, (1u << 9) | (1u << 12));
    EXPECT_EQ(control->listCount(), 0u);
    control->addTargetAction(a, press, kControlEventTouchDown);
    control->sendActionsForEvents((1u << 9) | kControlEventTouchDown);
    control->removeTargetAction(nullptr, nullptr, 1u << 10);
    EXPECT_EQ(log, (Lines{"a.press:1"}));
    EXPECT_EQ(control->listCount(), 1u);
}

TEST_F(ControlTest, RemovalMatchesWhatIsGivenAndTreatsWhatIsMissingAsAny) {
    struct Case {
        const char* name;
        bool byA;
        SEL_ControlHandler handler;
        bool noTarget;
        Lines left;
    };
    // A null target matches any target and a null handler any handler; removal touches only the
    // touch-down list.
    const Case cases[] = {
        {"both null empties the list", false, nullptr, true, {}},
        {"target only removes all its records", true, nullptr, false, {"b.press:1", "b.other:1"}},
        {"handler only removes it for every target", false, press, true, {"a.other:1", "b.other:1"}},
        {"target and handler remove exactly those", true, press, false, {"a.other:1", "b.press:1", "b.other:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeControl* fresh = ProbeControl::create();
        // Neighbouring matches: a.press twice in a row.
        fresh->addTargetAction(a, press, kControlEventTouchDown);
        fresh->addTargetAction(a, press, kControlEventTouchDown);
        fresh->addTargetAction(a, other, kControlEventTouchDown);
        fresh->addTargetAction(b, press, kControlEventTouchDown);
        fresh->addTargetAction(b, other, kControlEventTouchDown);
        fresh->addTargetAction(a, press, kControlEventTouchUpInside);
        // Each case starts from a fresh control, so earlier removals do not carry over.
        fresh->removeTargetAction(c.noTarget ? nullptr : a, c.handler, kControlEventTouchDown);
        log.clear();
        fresh->sendActionsForEvents(kControlEventTouchDown);
        EXPECT_EQ(log, c.left);
        // Another event's list is left alone.
        EXPECT_EQ(fresh->handlersFor(kControlEventTouchUpInside), 1u);
    }
}

TEST_F(ControlTest, AHandlerThatRemovesItsOwnRecordsDuringASendIsSafe) {
    struct SelfRemover : public GEObject {
        GEControl* control = nullptr;
        int calls = 0;
        void onEvent(GEObject*, GEControlEvent) {
            ++calls;
            // Removes its own records while the control is still sending to the same list.
            control->removeTargetAction(this, nullptr, kControlEventValueChanged);
        }
    };
    auto* remover = new SelfRemover();
    remover->control = control;
    control->addTargetAction(remover, control_selector(&SelfRemover::onEvent), kControlEventValueChanged);
    control->addTargetAction(a, press, kControlEventValueChanged);
    control->sendActionsForEvents(kControlEventValueChanged);
    control->sendActionsForEvents(kControlEventValueChanged);
    // The remover ran only in the first send, while a ran in both. Removing records mid-send
    // neither skips the next handler nor calls removed ones again.
    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(log, (Lines{"a.press:256", "a.press:256"}));
    remover->release();
}

TEST_F(ControlTest, AnInvocationWithoutTargetOrHandlerDoesNothing) {
    // An invocation with a null target or a null action does nothing when invoked.
    GEInvocation::create(nullptr, press, kControlEventTouchDown)->invoke(control);
    GEInvocation::create(a, nullptr, kControlEventTouchDown)->invoke(control);
    EXPECT_TRUE(log.empty());
    GEInvocation* invocation = GEInvocation::create(a, other, kControlEventTouchDragExit);
    EXPECT_EQ(invocation->getTarget(), a);
    EXPECT_EQ(invocation->getAction(), other);
    invocation->invoke(control);
    EXPECT_EQ(log, (Lines{"a.other:16"}));
}

TEST_F(ControlTest, DisablingSetsStateFourAndEnablingSetsOneEvenWhileHighlighted) {
    control->setHighlighted(true);
    // Disabling sets the disabled state even while the control is highlighted.
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), kControlStateDisabled);
    control->setEnabled(true);
    // Re-enabling gives the normal state although the highlighted flag stays set. Selecting later
    // leaves the state normal too.
    EXPECT_EQ(control->getState(), kControlStateNormal);
    EXPECT_TRUE(control->isHighlighted());
    control->setSelected(true);
    EXPECT_TRUE(control->isSelected());
    EXPECT_EQ(control->getState(), kControlStateNormal);
}

TEST_F(ControlTest, ColourAndOpacityReachOnlyChildrenThatTakeThem) {
    auto* tinted = new TintedChild();
    auto* plain = new GENode();
    control->addChild(tinted);
    control->addChild(plain);
    // Opacity, colour and the opacity-modify flag reach a child that takes them; the plain GENode
    // child is skipped.
    control->setOpacity(77);
    control->setColor(Color3B{10, 20, 30});
    control->setOpacityModifyRGB(true);
    EXPECT_EQ(control->getOpacity(), 77);
    EXPECT_TRUE(control->getColor() == (Color3B{10, 20, 30}));
    EXPECT_TRUE(control->isOpacityModifyRGB());
    EXPECT_EQ(tinted->getOpacity(), 77);
    EXPECT_TRUE(tinted->getColor() == (Color3B{10, 20, 30}));
    EXPECT_TRUE(tinted->isOpacityModifyRGB());
    tinted->release();
    plain->release();
}

TEST_F(ControlTest, TouchInsideCountsTheEdgesAndWorksInTheParentsSpace) {
    auto* parent = GENode::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    control->setContentSize(GESize(40, 20));
    // In world terms the box becomes x 100 + 2 x 10 to 100 + 2 x 50 and y 50 + 2 x 5 to 50 + 2 x
    // 25, that is 120..200 by 60..100. Both edges count as inside.
    control->setPosition(10, 5);  // a layer ignores its anchor: box (10..50, 5..25) in the parent
    parent->addChild(control);
    struct Case {
        float x, y;
        bool inside;
    };
    // World = parent position + 2 x parent point.
    const Case cases[] = {
        {120, 60, true},    // lower-left corner
        {200, 100, true},   // upper-right corner
        {160, 80, true},    // middle
        {119.5f, 60, false},
        {200, 100.5f, false},
    };
    for (const Case& c : cases) {
        Finger finger;
        // The touch takes its y from the top of the window, so the window height minus y turns a
        // bottom-up point into touch coordinates.
        finger.touch()->setTouchInfo(0, c.x, director->getWinSize().height - c.y);
        EXPECT_EQ(control->isTouchInside(finger.touch()), c.inside) << c.x << ", " << c.y;
    }
    Finger finger;
    finger.touch()->setTouchInfo(0, 130, director->getWinSize().height - 70);
    // World (130, 70) is parent point (15, 10), and minus the control's origin (10, 5) that gives
    // (5, 5).
    const GEPoint local = control->getTouchLocation(finger.touch());
    EXPECT_FLOAT_EQ(local.x, 5.0f);
    EXPECT_FLOAT_EQ(local.y, 5.0f);
}

TEST_F(ControlTest, AControlClaimsAndSwallowsAheadOfLaterPriorities) {
    auto* behind = new ClaimingLayer();
    behind->init();
    director->getTouchDispatcher()->addTargetedDelegate(behind, 2, true);
    // After init the control has priority 1, ahead of the layer's 2, so it claims and swallows the
    // touch first.
    control->setTouchEnabled(true);
    scene->addChild(control);
    Finger finger;
    finger.down(1, 1);
    finger.up();
    EXPECT_EQ(behind->began, 0);
    scene->removeChild(control, true);
    // Once removed from the scene, the control no longer takes touches and the layer receives this
    // one.
    finger.down(1, 1);
    finger.up();
    EXPECT_EQ(behind->began, 1);
    director->getTouchDispatcher()->removeDelegate(behind);
    behind->release();
}

}  // namespace
