/*
 * Drives menus and their items with direct touch calls and with simulated fingers on a headless
 * view, checking which item is selected, which callback fires and when. Items report presses to a
 * Listener that records each sender, or to a Step that runs a given function, so a test can
 * suspend, disable or raise a menu from inside another press. The menu sits at the window centre
 * (32, 24), so a 10 x 10 item at (x, y) covers window x+27..x+37 by y+19..y+29. Tests exit the
 * menus they enter, and the fixture exits the one held in menu if it is still running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GETouch.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "engine/render/GEMenuItemSprite.h"
#include "tests/engine/core/Finger.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

class Listener : public GEObject {
public:
    // Appends the sender on each activation; tests clear the list before a press and compare all
    // of it.
    void pressed(GEObject* sender) { activated.push_back(sender); }
    std::vector<GEObject*> activated;
};

// Runs a step when a menu item activates it.
class Step : public GEObject {
public:
    explicit Step(std::function<void()> step) : m_step(std::move(step)) {}
    void run(GEObject*) { m_step(); }

private:
    std::function<void()> m_step;
};

// A plain node of a given size, as an item image.
GENode* box(float width, float height) {
    GENode* node = GENode::create();
    node->setContentSize(GESize(width, height));
    return node;
}

class MenuTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = directorOnHeadlessView();
        // Made with new and released in TearDown, so it outlives every item that targets it.
        listener = new Listener();
    }
    void TearDown() override {
        // Tests that exit their own menu set it to null or leave it stopped, so only a running one
        // is exited here.
        if (menu != nullptr && menu->isRunning()) {
            menu->onExit();
        }
        listener->release();
        director->purgeDirector();
        // pop drains the autorelease pool that holds the autoreleased items and the shared touch.
        GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    GEMenuItemSprite* spriteItem(float x, float y) {
        auto* item = new GEMenuItemSprite();
        // Normal and selected images are separate boxes, so selecting hides the normal one; there
        // is no disabled image.
        item->initWithNormalSprite(box(10, 10), box(10, 10), nullptr, listener, menu_selector(&Listener::pressed));
        item->setPosition(x, y);
        // Autoreleased: the menu that adds the item keeps it alive.
        item->autorelease();
        return item;
    }

    // A tap of a finger of its own at a point of the window; what it activated.
    std::vector<GEObject*> tap(float x, float y) {
        // Down and up at the same point, so only an item under that point can activate.
        listener->activated.clear();
        enginetest::Finger finger;
        finger.down(x, y);
        finger.up();
        return listener->activated;
    }

    // `finger` presses an item of a menu of its own, right of the centre, whose
    // press runs `step`: as a popup's button that another finger presses.
    void pressElsewhere(enginetest::Finger& finger, std::function<void()> step) {
        // Made with new and released only after the press, so it lives through the callback it
        // runs.
        auto* run = new Step(std::move(step));
        auto* item = new GEMenuItemSprite();
        item->initWithNormalSprite(box(10, 10), box(10, 10), nullptr, run, menu_selector(&Step::run));
        item->setPosition(20, 0);  // window (47..57, 19..29)
        item->autorelease();
        GEMenu* elsewhere = GEMenu::create(item, nullptr);
        // Entering registers the menu for touches so the finger reaches it; exiting unregisters it
        // before the step is freed.
        elsewhere->onEnter();
        // The item lies clear of the items the tests place at (0,0) and (5,0); the step runs on
        // finger.up, when the item activates.
        finger.down(52, 24);
        finger.up();
        elsewhere->onExit();
        run->release();
    }

    // A touch at a point of the window in GL coordinates (origin bottom left).
    GETouch* touchAt(float x, float y) {
        // setTouchInfo takes y measured from the top, so the GL y is subtracted from the view
        // height.
        touch->setTouchInfo(0, x, static_cast<float>(enginetest::kHeadlessHeight) - y);
        return touch;
    }

    GEDirector* director = nullptr;
    Listener* listener = nullptr;
    GEMenu* menu = nullptr;
    // One touch shared by the direct touch calls, autoreleased so the pool pop in TearDown frees
    // it.
    GETouch* touch = static_cast<GETouch*>((new GETouch())->autorelease());
};

}  // namespace

// The menu's origin is the window centre (32, 24); items are placed around it.
TEST_F(MenuTest, TouchBeganOnOneItemAndEndedOnAnotherActivatesOnlyTheSecond) {
    GEMenuItemSprite* first = spriteItem(-20, 0);   // window (7..17, 19..29)
    GEMenuItemSprite* second = spriteItem(20, 0);   // window (47..57, 19..29)
    menu = GEMenu::create(first, second, nullptr);
    // (12,24) is inside the first item; the menu claims the touch and selects it, hiding its
    // normal image.
    ASSERT_TRUE(menu->touchBegan(touchAt(12, 24), nullptr));
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(first->getNormalImage()->isVisible());
    menu->touchMoved(touchAt(52, 24), nullptr);
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(first->getNormalImage()->isVisible());
    EXPECT_TRUE(second->isSelected());
    // Only the item under the touch at its end activates, and the menu then waits for the next
    // touch.
    menu->touchEnded(touchAt(52, 24), nullptr);
    EXPECT_EQ(listener->activated, (std::vector<GEObject*>{second}));
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(menu->getState(), GEMenu::kStateWaiting);
}

TEST_F(MenuTest, TouchSlidingOffEveryItemActivatesNothing) {
    GEMenuItemSprite* item = spriteItem(0, 0);
    menu = GEMenu::create(item, nullptr);
    ASSERT_TRUE(menu->touchBegan(touchAt(32, 24), nullptr));
    // (5,5) is outside the one item, so moving there drops the selection and the end activates
    // nothing.
    menu->touchMoved(touchAt(5, 5), nullptr);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_FALSE(item->isSelected());
    menu->touchEnded(touchAt(5, 5), nullptr);
    EXPECT_TRUE(listener->activated.empty());
    EXPECT_FALSE(menu->touchBegan(touchAt(5, 5), nullptr));  // no item there: not claimed
}

TEST_F(MenuTest, HitsIncludeTheEdgesAndTheFirstOfOverlappingItemsWins) {
    GEMenuItemSprite* under = spriteItem(0, 0);  // window (27..37, 19..29)
    GEMenuItemSprite* over = spriteItem(5, 0);   // window (32..42, 19..29)
    menu = GEMenu::create(under, over, nullptr);
    struct Case {
        float x;
        float y;
        GEMenuItem* expected;
    };
    const Case cases[] = {
        {27, 19, under}, {37, 29, under}, {34, 24, under}, {40, 29, over}, {42.5f, 24, nullptr}, {30, 18.5f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const bool claimed = menu->touchBegan(touchAt(c.x, c.y), nullptr);
        EXPECT_EQ(claimed, c.expected != nullptr);
        EXPECT_EQ(claimed ? menu->getSelectedItem() : nullptr, c.expected);
        // Cancelling puts the menu back to waiting so the next case can begin a touch.
        menu->touchCancelled(touch, nullptr);
    }
    EXPECT_TRUE(listener->activated.empty());
}

TEST_F(MenuTest, RefusesTouchesWhileTrackingHiddenDisabledOrUnderAnInvisibleParent) {
    GEMenuItemSprite* item = spriteItem(0, 0);
    menu = GEMenu::create(item, nullptr);
    ASSERT_TRUE(menu->touchBegan(touchAt(32, 24), nullptr));
    EXPECT_FALSE(menu->touchBegan(touchAt(32, 24), nullptr));  // a second finger
    menu->touchCancelled(touch, nullptr);
    EXPECT_TRUE(listener->activated.empty());

    // The menu checks its ancestors' visibility: hiding the grandparent alone makes it refuse.
    GENode* parent = GENode::create();
    GENode* grandParent = GENode::create();
    grandParent->addChild(parent);
    parent->addChild(menu);
    grandParent->setVisible(false);
    EXPECT_FALSE(menu->touchBegan(touchAt(32, 24), nullptr));
    grandParent->setVisible(true);
    menu->setEnabled(false);
    EXPECT_FALSE(menu->touchBegan(touchAt(32, 24), nullptr));
    menu->setEnabled(true);
    item->setEnabled(false);
    EXPECT_FALSE(menu->touchBegan(touchAt(32, 24), nullptr));
    item->setEnabled(true);
    EXPECT_TRUE(menu->touchBegan(touchAt(32, 24), nullptr));
    menu->touchCancelled(touch, nullptr);
    parent->removeChild(menu, true);
}

TEST_F(MenuTest, LeavingTheSceneMidPressUnselectsWithoutActivating) {
    GEMenuItemSprite* item = spriteItem(0, 0);
    menu = GEMenu::create(item, nullptr);
    menu->onEnter();
    ASSERT_TRUE(menu->touchBegan(touchAt(32, 24), nullptr));
    // onExit during a press unselects the item and returns to waiting without calling the
    // listener.
    menu->onExit();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(menu->getState(), GEMenu::kStateWaiting);
    EXPECT_TRUE(listener->activated.empty());
}

TEST_F(MenuTest, LabelItemZoomNeverGrowsPastItsRestScale) {
    GEMenuItemFont* item = GEMenuItemFont::create("Go", listener, menu_selector(&Listener::pressed));
    ASSERT_NE(item->getLabel(), nullptr);
    EXPECT_GT(item->getContentSize().width, 0.0f);
    menu = GEMenu::create(item, nullptr);
    menu->onEnter();
    GEActionManager* actions = director->getActionManager();

    item->selected();
    actions->update(0.0f);
    // Selecting zooms toward 1.2 over 0.1 seconds, so after 0.05 the scale is 1.1.
    actions->update(0.05f);
    EXPECT_NEAR(item->getScale(), 1.1f, 1e-5f);
    item->unselected();
    actions->update(0.0f);
    // Unselecting heads from 1.1 back to 1.0 over the same 0.1 seconds; a quarter of the way is
    // 1.075.
    actions->update(0.025f);
    EXPECT_NEAR(item->getScale(), 1.075f, 1e-5f);
    item->selected();  // pressed again before the zoom settled
    actions->update(0.0f);
    actions->update(0.2f);
    // The target is 1.2 times the rest scale 1.0; had the unsettled 1.075 become the rest, the
    // target would have been 1.29.
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(item->getRestScale(), 1.0f);

    item->activate();  // back to rest at once, then the callback
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    // The zoom action is stopped as well, so it cannot change the scale after activation.
    EXPECT_EQ(item->getActionByTag(GEMenuItemLabel::kZoomActionTag), nullptr);
    EXPECT_EQ(listener->activated, (std::vector<GEObject*>{item}));
}

TEST_F(MenuTest, DisabledLabelItemGreysOutAndGetsItsColourBack) {
    GEMenuItemFont* item = GEMenuItemFont::create("Go", listener, menu_selector(&Listener::pressed));
    item->setColor(Color3B{200, 10, 10});
    // Disabling replaces the colour with a fixed grey, and a disabled item ignores selected and
    // activate.
    item->setEnabled(false);
    EXPECT_EQ(item->getColor(), (Color3B{126, 126, 126}));
    item->selected();
    item->activate();
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(listener->activated.empty());
    item->setEnabled(true);
    // Enabling brings back the colour set before disabling.
    EXPECT_EQ(item->getColor(), (Color3B{200, 10, 10}));
}

TEST_F(MenuTest, SpriteItemImagesFollowItsState) {
    GENode* normal = box(10, 10);
    auto* item = new GEMenuItemSprite();
    item->initWithNormalSprite(normal, nullptr, nullptr, nullptr, nullptr);
    item->autorelease();
    item->selected();
    // With no selected image, the normal one stays visible.
    EXPECT_TRUE(normal->isVisible());  // no selected image: stays on the normal one
    item->unselected();

    item->setSelectedImage(normal);  // refused: it is the normal image
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getChildByTag(GEMenuItemSprite::kNormalTag), normal);

    GENode* disabled = box(10, 10);
    item->setDisabledImage(disabled);
    // A disabled item shows only its disabled image; enabling swaps back to the normal one.
    item->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    GENode* larger = box(30, 20);
    item->setNormalImage(larger);
    // The old normal image is detached, and the content size follows the new one, 30 wide.
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_FLOAT_EQ(item->getContentSize().width, 30.0f);
}

// However a menu loses the finger on its item, the press ends there: nothing
// activates, the item shows unpressed, and the next press works.
TEST_F(MenuTest, AMenuThatLosesItsPressMidwayIsReadyForTheNextOne) {
    struct Case {
        const char* name;
        std::function<void(GEMenu*, enginetest::Finger&)> lose;
        std::function<void(GEMenu*)> giveBack;
    };
    // Each case loses the press one way and gives input back the matching way: suspendInput from
    // outside any dispatch, suspendInput run by another finger's press on a separate menu, touch
    // switched off, or onExit.
    const std::vector<Case> cases = {
        {"suspended from outside a dispatch, as a popup from a server answer",
         [](GEMenu* m, enginetest::Finger&) { m->suspendInput(); }, [](GEMenu* m) { m->restoreInput(); }},
        {"suspended by another finger's press, as a popup that finger opens",
         [this](GEMenu* m, enginetest::Finger& other) { pressElsewhere(other, [m] { m->suspendInput(); }); },
         [](GEMenu* m) { m->restoreInput(); }},
        {"switched off and on", [](GEMenu* m, enginetest::Finger&) { m->setTouchEnabled(false); },
         [](GEMenu* m) { m->setTouchEnabled(true); }},
        {"left the scene and came back", [](GEMenu* m, enginetest::Finger&) { m->onExit(); },
         [](GEMenu* m) { m->onEnter(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->activated.clear();
        GEMenuItemSprite* item = spriteItem(0, 0);  // window (27..37, 19..29)
        menu = GEMenu::create(item, nullptr);
        menu->onEnter();
        enginetest::Finger held(0);
        enginetest::Finger other(1);
        // The held finger presses the item's centre and keeps it down while the press is lost.
        held.down(32, 24);
        ASSERT_TRUE(item->isSelected());
        c.lose(menu, other);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(menu->getState(), GEMenu::kStateWaiting);
        // The lift comes only after the press was lost, and giving input back afterwards must not
        // replay it.
        held.up();
        c.giveBack(menu);
        EXPECT_TRUE(listener->activated.empty());

        enginetest::Finger next(2);
        // A new finger checks that the menu takes the next press normally.
        next.down(32, 24);
        EXPECT_TRUE(item->isSelected());
        next.up();
        EXPECT_EQ(listener->activated, (std::vector<GEObject*>{item}));
        menu->onExit();
        // Set to null so TearDown does not exit the menu again.
        menu = nullptr;
    }
}

// A menu raised above its neighbours stays above them when a popup suspends
// both and restores them in turn: its priority is the menu's, not the
// registration's.
TEST_F(MenuTest, AMenusHandlerPriorityOutlastsSuspendAndRestore) {
    GEMenuItemSprite* raisedItem = spriteItem(0, 0);
    GEMenu* raised = GEMenu::create(raisedItem, nullptr);
    GEMenuItemSprite* lowerItem = spriteItem(0, 0);
    menu = GEMenu::create(lowerItem, nullptr);
    raised->onEnter();
    menu->onEnter();
    auto tapOnBoth = [this] { return tap(32, 24); };
    EXPECT_EQ(tapOnBoth(), (std::vector<GEObject*>{lowerItem})) << "the newest of equal priorities first";
    // A lower number than the default puts the raised menu's handler first.
    raised->setHandlerPriority(GEMenu::kHandlerPriority - 1);
    EXPECT_EQ(tapOnBoth(), (std::vector<GEObject*>{raisedItem}));

    // Suspending and restoring both in turn must bring the raised menu back with its own priority,
    // not the default.
    raised->suspendInput();
    menu->suspendInput();
    raised->restoreInput();
    menu->restoreInput();
    EXPECT_EQ(tapOnBoth(), (std::vector<GEObject*>{raisedItem}));
    raised->onExit();
    // Leaving and entering the scene keeps the priority too.
    raised->onEnter();
    EXPECT_EQ(tapOnBoth(), (std::vector<GEObject*>{raisedItem}));
    raised->onExit();
}

// A menu raised above its neighbour while nothing is pressed, from its own
// item's press, or while a finger holds it (from another finger's press or from
// outside any touch) is above it from the next tap on. A press it holds when
// raised is over: its item shows unpressed and the lift activates nothing.
TEST_F(MenuTest, AMenuRaisedAtAnyMomentWinsTheNextTapOverItsNeighbour) {
    enum class Raised { WhileNothingIsPressed, ByItsOwnItemsPress, WhileHeldByAnotherFingersPress, WhileHeld };
    struct Case {
        const char* name;
        Raised when;
    };
    const std::vector<Case> cases = {
        {"while nothing is pressed", Raised::WhileNothingIsPressed},
        {"by its own item's press", Raised::ByItsOwnItemsPress},
        {"while held, by another finger's press", Raised::WhileHeldByAnotherFingersPress},
        {"while held, from outside a touch", Raised::WhileHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->activated.clear();
        GEMenuItemSprite* raisedItem = spriteItem(0, 0);  // window (27..37, 19..29)
        GEMenu* raised = GEMenu::create(raisedItem, nullptr);
        GEMenuItemSprite* lowerItem = spriteItem(5, 0);  // window (32..42, 19..29)
        menu = GEMenu::create(lowerItem, nullptr);
        raised->onEnter();
        menu->onEnter();
        // The lower menu entered last, so at equal priority it wins at (34,24), which both items
        // cover.
        ASSERT_EQ(tap(34, 24), (std::vector<GEObject*>{lowerItem})) << "the newest of equal priorities first";
        listener->activated.clear();
        auto raise = [raised] { raised->setHandlerPriority(GEMenu::kHandlerPriority - 1); };
        enginetest::Finger held(0);
        enginetest::Finger other(1);
        // Empty unless the held finger's own lift activates, as in the own-press case.
        std::vector<GEObject*> activatedByTheHeldFinger;
        switch (c.when) {
            case Raised::WhileNothingIsPressed:
                raise();
                break;
            case Raised::ByItsOwnItemsPress: {
                // The item's own press records the item and then raises its menu, all inside the
                // menu's touch handling.
                auto* pressAndRaise = new Step([&] {
                    listener->pressed(raisedItem);
                    raise();
                });
                raisedItem->setTarget(pressAndRaise, menu_selector(&Step::run));
                held.down(29, 24);  // on the raised menu's item only
                held.up();
                // The listener becomes the target again before the step is freed.
                raisedItem->setTarget(listener, menu_selector(&Listener::pressed));
                pressAndRaise->release();
                activatedByTheHeldFinger = {raisedItem};
                break;
            }
            case Raised::WhileHeldByAnotherFingersPress:
                held.down(29, 24);
                ASSERT_TRUE(raisedItem->isSelected());
                // Raising while the held finger presses ends that press: the item shows unpressed
                // and the lift activates nothing.
                pressElsewhere(other, raise);
                EXPECT_FALSE(raisedItem->isSelected());
                held.up();
                break;
            case Raised::WhileHeld:
                held.down(29, 24);
                ASSERT_TRUE(raisedItem->isSelected());
                raise();
                EXPECT_FALSE(raisedItem->isSelected());
                held.up();
                break;
        }
        EXPECT_EQ(listener->activated, activatedByTheHeldFinger);
        EXPECT_EQ(raised->getState(), GEMenu::kStateWaiting);
        EXPECT_EQ(raised->getHandlerPriority(), GEMenu::kHandlerPriority - 1);
        // From the next tap on, the raised menu wins the overlap at (34,24).
        EXPECT_EQ(tap(34, 24), (std::vector<GEObject*>{raisedItem}));
        // It stays raised: the tap after is the same.
        EXPECT_EQ(tap(34, 24), (std::vector<GEObject*>{raisedItem}));
        raised->onExit();
        menu->onExit();
        menu = nullptr;
    }
}
