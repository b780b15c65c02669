#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GEScene.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemSprite.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/VRKEventTargetManager.h"
#include "game/foundation/VRKPoppedTarget.h"
#include "game/foundation/VRKPopupAnimator.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/game/foundation/ScreenTestSupport.h"

using engine::GELayerColor;
using engine::GEMenu;
using engine::GEMenuItemSprite;
using engine::GENode;
using engine::GEObject;
using gametest::Log;
using VRKLibrary::BlankET;
using VRKLibrary::VRKEventTarget;
using VRKLibrary::VRKEventTargetManager;
using VRKLibrary::VRKPopupAnimator;

namespace {

constexpr long kTenthSecond = 100000;

// A confirm popup as the shops and notices build theirs: two buttons that
// each set the answer and start the animated close, and the back key that
// closes it as "no". Its root is a 32 x 24 panel in the window's middle; Yes
// is its left half, No its right half.
class ConfirmPopup : public BlankET {
public:
    static constexpr int kNoAnswer = 0;
    static constexpr int kYes = 1;
    static constexpr int kNo = 2;

    explicit ConfirmPopup(VRKEventTargetManager* manager) : m_manager(manager) { setKeypadEnabled(true); }

    bool blocksInputBelow() override { return true; }
    void buildUI() override {
        answer = kNoAnswer;
        presses = 0;
        root = GELayerColor::create(engine::Color4B{0, 0, 255, 255}, 32, 24);
        root->setPosition(16, 12);
        GEMenu* menu = GEMenu::create();
        menu->setPosition(0, 0);
        menu->addChild(button(0, engine::menu_selector(&ConfirmPopup::onYes)));
        menu->addChild(button(16, engine::menu_selector(&ConfirmPopup::onNo)));
        root->addChild(menu);
        getLayer(kWorldLayer)->addChild(root);
        if (springs) {
            animator.springOpen(root);
        } else {
            animator.reset();
        }
    }
    void releaseUI() override {
        root = nullptr;
        releaseAllObjects();
    }
    void backKeyPressed() override { answerAndClose(kNo); }

    void onYes(GEObject*) { answerAndClose(kYes); }
    void onNo(GEObject*) { answerAndClose(kNo); }
    void pop() { m_manager->popTarget(this); }

    int answer = kNoAnswer;
    int presses = 0;
    bool springs = true;
    GENode* root = nullptr;
    VRKPopupAnimator animator;

private:
    GEMenuItemSprite* button(float x, engine::SEL_MenuHandler handler) {
        auto* item = new GEMenuItemSprite();
        item->initWithNormalSprite(GELayerColor::create(engine::Color4B{255, 255, 0, 255}, 16, 24), nullptr,
                                   nullptr, this, handler);
        item->setPosition(x, 0);
        item->setAnchorPoint(engine::GEPoint(0, 0));
        item->autorelease();
        return item;
    }
    void answerAndClose(int value) {
        ++presses;
        answer = value;
        animator.beginClose(this, root, this, engine::callfunc_selector(&ConfirmPopup::pop));
    }

    VRKEventTargetManager* m_manager;
};

// The screen below, which reads the popup's answer when it is popped, and
// only from the screen it opened.
class ShopScreen : public BlankET {
public:
    ShopScreen(Log* log, int confirmId) : m_log(log), m_confirmId(confirmId) {}
    void onTargetPopped(VRKEventTarget* popped) override {
        auto* confirm = VRKLibrary::poppedTargetAs<ConfirmPopup>(popped, m_confirmId);
        m_log->push_back(confirm == nullptr ? "another screen went"
                                            : "answer " + std::to_string(confirm->answer));
    }

private:
    Log* m_log;
    int m_confirmId;
};

class PopupAnimatorTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        stepped = std::make_unique<gametest::SteppedDirector>();
        stepped->drawIntoHeadlessView();
        manager = new VRKEventTargetManager();
        shop = new ShopScreen(&log, 1);
        popup = new ConfirmPopup(manager);
        other = new BlankET();
        manager->registerTarget(shop, 0);
        manager->registerTarget(popup, 1);
        manager->registerTarget(other, 2);
        manager->pushTarget(0);
        manager->runTargets(true);
        frame();
    }
    void TearDown() override {
        manager->release();
        stepped.reset();
        for (VRKEventTarget* screen : {static_cast<VRKEventTarget*>(shop), static_cast<VRKEventTarget*>(popup),
                                       static_cast<VRKEventTarget*>(other)}) {
            screen->release();
        }
        RenderTest::TearDown();
    }

    void frame(long microseconds = kTenthSecond / 6) { stepped->frame(microseconds); }
    void open() {
        manager->pushTarget(1);
        manager->runTargets(false);
        // Past the spring, so the buttons are where they belong.
        for (int i = 0; i < 12; ++i) {
            frame();
        }
        log.clear();
    }
    // A tap at a point of the window (GL points from the bottom left).
    void tap(float x, float y) {
        auto* finger = new engine::GETouch();
        // The view's points: y from the top.
        finger->setTouchInfo(0, x, stepped->director->getWinSize().height - y);
        auto* touches = new engine::GESet();
        touches->addObject(finger);
        engine::GETouchDispatcher* dispatcher = stepped->director->getTouchDispatcher();
        dispatcher->touches(touches, nullptr, engine::GETouchDispatcher::kTouchBegan);
        dispatcher->touches(touches, nullptr, engine::GETouchDispatcher::kTouchEnded);
        touches->release();
        finger->release();
    }
    bool popupShown() const { return popup->getParent() != nullptr; }

    Log log;
    std::unique_ptr<gametest::SteppedDirector> stepped;
    VRKEventTargetManager* manager = nullptr;
    ShopScreen* shop = nullptr;
    ConfirmPopup* popup = nullptr;
    BlankET* other = nullptr;
};

TEST_F(PopupAnimatorTest, APopupSpringsOpenFromAlmostNothing) {
    manager->pushTarget(1);
    manager->runTargets(false);
    ASSERT_NE(popup->root, nullptr);
    EXPECT_FLOAT_EQ(popup->root->getScale(), VRKPopupAnimator::kClosedScale);
    frame();  // the action starts
    frame(kTenthSecond / 2);
    EXPECT_GT(popup->root->getScale(), 0.5f);
    EXPECT_LT(popup->root->getScale(), 1.0f);
    frame(kTenthSecond);
    EXPECT_FLOAT_EQ(popup->root->getScale(), 1.0f);
}

TEST_F(PopupAnimatorTest, APressShrinksThePopupAndPopsItAfterTheAnimation) {
    open();
    tap(20, 20);  // Yes
    EXPECT_TRUE(popup->animator.isClosing());
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(log.empty()) << "the screen below hears of it only when the popup goes";
    frame();
    frame(kTenthSecond);
    // An ease-in: slow at first, the most of the shrink at the end.
    EXPECT_LT(popup->root->getScale(), 0.95f);
    EXPECT_TRUE(popupShown());
    frame(kTenthSecond);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(log, (Log{"answer 1"}));
    EXPECT_FALSE(shop->isTouchSuspended()) << "the screen below takes touches again";
}

TEST_F(PopupAnimatorTest, PressesDuringTheCloseAreIgnored) {
    struct Case {
        const char* what;
        float x;
        float y;
        bool backKey;
    };
    // The first press is Yes; then, while the popup shrinks, each of these.
    for (const Case& c : {Case{"No", 40, 20, false}, Case{"Yes again", 20, 20, false}, Case{"the back key", 0, 0, true}}) {
        SCOPED_TRACE(c.what);
        open();
        tap(20, 20);
        frame();
        // Still shrinking, its buttons still where a finger may reach them.
        ASSERT_TRUE(popupShown());
        if (c.backKey) {
            stepped->director->getKeypadDispatcher()->dispatchKeypadMSG(engine::GEKeypadDispatcher::kTypeBackClicked);
        } else {
            tap(c.x, c.y);
        }
        EXPECT_EQ(popup->presses, 1);
        EXPECT_EQ(popup->answer, ConfirmPopup::kYes);
        for (int i = 0; i < 4; ++i) {
            frame(kTenthSecond);
        }
        EXPECT_FALSE(popupShown());
        // One close: the screen below is told once, with the first answer.
        EXPECT_EQ(log, (Log{"answer 1"}));
        EXPECT_EQ(manager->getShownTargets().size(), 1u);
    }
}

TEST_F(PopupAnimatorTest, TheNextShowingTakesPressesAgain) {
    open();
    tap(40, 20);  // No
    for (int i = 0; i < 4; ++i) {
        frame(kTenthSecond);
    }
    ASSERT_FALSE(popupShown());
    open();
    EXPECT_FALSE(popup->animator.isClosing());
    tap(20, 20);
    for (int i = 0; i < 4; ++i) {
        frame(kTenthSecond);
    }
    EXPECT_EQ(log, (Log{"answer 1"}));
}

TEST_F(PopupAnimatorTest, WithoutARootTheCloseEndsAtOnceAndOnlyOnce) {
    popup->springs = false;
    open();
    popup->root = nullptr;  // as when its scene file could not be read
    EXPECT_TRUE(popup->animator.beginClose(popup, nullptr, popup, engine::callfunc_selector(&ConfirmPopup::pop)));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(log, (Log{"answer 0"}));
    EXPECT_FALSE(popup->animator.beginClose(popup, nullptr, popup, engine::callfunc_selector(&ConfirmPopup::pop)));
    EXPECT_EQ(log, (Log{"answer 0"}));
}

TEST_F(PopupAnimatorTest, AScreenBelowReadsOnlyThePopupOfTheIdItExpects) {
    // Another screen of the registry leaving is not the popup.
    manager->pushTarget(2);
    manager->runTargets(false);
    manager->popTarget(other);
    EXPECT_EQ(log, (Log{"another screen went"}));

    // The expected id holding a screen of another class is not read either.
    log.clear();
    auto* wrongClass = new ShopScreen(&log, 1);
    wrongClass->targetId = 1;
    manager->popTarget(wrongClass);
    EXPECT_EQ(log, (Log{"another screen went"}));
    wrongClass->release();

    EXPECT_EQ(VRKLibrary::poppedTargetAs<ConfirmPopup>(nullptr, 1), nullptr);
    EXPECT_EQ(VRKLibrary::poppedTargetAs<ConfirmPopup>(popup, 1), popup);
    EXPECT_EQ(VRKLibrary::poppedTargetAs<ConfirmPopup>(popup, 2), nullptr);
}

}  // namespace
