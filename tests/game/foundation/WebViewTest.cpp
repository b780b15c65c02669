#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GELayer.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "game/foundation/VRKSimpleWebViewDelegate.h"
#include "game/foundation/VRKSimpleWebViewiOS.h"
#include "game/foundation/WebViewBridge.h"
#include "tests/engine/render/RenderTestFixture.h"

using engine::GEDirector;
using engine::GERect;

namespace {

// The screen below the popup: it would take every touch it is offered.
class TouchedLayer : public engine::GELayer {
public:
    void registerWithTouchDispatcher() override {
        GEDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    }
    bool touchBegan(engine::GETouch*, void*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class RecordingShop : public engine::VRKSimpleWebViewDelegate {
public:
    void onWebViewClosed() override { ++closed; }
    int closed = 0;
};

// A 480 x 320 landscape window with a running scene.
class WebViewTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = GEDirector::sharedDirector();
        // An earlier test's purge took the actions off the scheduler.
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(480, 320);
        director->setOpenGLView(glView);
        scene = engine::GEScene::create();
        below = new TouchedLayer();
        below->init();
        below->setTouchEnabled(true);
        scene->addChild(below);
        director->runWithScene(scene);
        director->mainLoop();
        VRKSimpleWebViewiOS::shownUrls().clear();
    }
    void TearDown() override {
        below->release();
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    // Frames of a fixed step, for the popup's animation.
    void step(float seconds) { director->getScheduler()->update(seconds); }
    // A tap at window points from the top left, as the view reports them.
    void tap(float x, float yFromTop) {
        auto* touch = new engine::GETouch();
        touch->setTouchInfo(0, x, yFromTop);
        auto* touches = new engine::GESet();
        touches->addObject(touch);
        director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        director->getTouchDispatcher()->touchesEnded(touches, nullptr);
        touches->release();
        touch->release();
    }
    bool popupShown(VRKSimpleWebViewiOS* popup) const { return popup->getParent() == scene; }
    VRKSimpleWebViewiOS* findPopup() const {
        for (engine::GEObject* child : *scene->getChildren()) {
            if (auto* popup = dynamic_cast<VRKSimpleWebViewiOS*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }

    GEDirector* director = nullptr;
    engine::GEScene* scene = nullptr;
    TouchedLayer* below = nullptr;
};

TEST_F(WebViewTest, OnA480By320ScreenThePageIs413By278At33And21) {
    RecordingShop shop;
    openSimpleWebView("http://social.example/page", &shop);
    ASSERT_EQ(VRKSimpleWebViewiOS::shownUrls(), std::vector<std::string>{"http://social.example/page"});
    VRKSimpleWebViewiOS* popup = findPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getUrl(), "http://social.example/page");
    EXPECT_EQ(popup->getPageWidth(), 413);
    EXPECT_EQ(popup->getPageHeight(), 278);
    // From the bottom left: 320 - 21 - 278 = 21.
    const GERect page = popup->getPageRect();
    EXPECT_EQ(page.origin.x, 33.0f);
    EXPECT_EQ(page.origin.y, 21.0f);
    // The close button starts at x = 413 with its middle 21 points below the top.
    const GERect button = popup->getCloseButtonRect();
    EXPECT_EQ(button.origin.x, 413.0f);
    EXPECT_FLOAT_EQ(button.origin.y + button.size.height / 2, 299.0f);

    // It grows in: 0.001, to 1.1 in 0.2 s, to 0.9 in 0.15 s, to 1.0 in 0.15 s.
    EXPECT_FLOAT_EQ(popup->getScale(), 0.001f);
    step(0.0f);
    step(0.2f);
    EXPECT_NEAR(popup->getScale(), 1.1f, 1e-4);
    step(0.15f);
    EXPECT_NEAR(popup->getScale(), 0.9f, 1e-4);
    step(0.15f);
    EXPECT_NEAR(popup->getScale(), 1.0f, 1e-4);
    popup->actionClose(nullptr);
}

TEST_F(WebViewTest, OnlyTheCloseButtonClosesAndNothingBelowIsTouched) {
    RecordingShop shop;
    VRKSimpleWebViewiOS* popup = VRKSimpleWebViewiOS::showSimpleWebView("http://social.example/");
    ASSERT_NE(popup, nullptr);
    popup->setDelegate(&shop);
    for (int i = 0; i < 5; ++i) {
        step(0.15f);
    }
    tap(240, 160);  // on the page
    tap(5, 5);      // on the frame
    EXPECT_EQ(below->touches, 0);
    EXPECT_EQ(shop.closed, 0);
    EXPECT_TRUE(popupShown(popup));

    popup->retain();
    tap(429, 21);  // the close button
    EXPECT_EQ(shop.closed, 1);
    EXPECT_FALSE(popupShown(popup));
    EXPECT_FALSE(popup->isCloseEnabled());
    popup->release();

    // With the popup gone the screen below takes touches again.
    tap(429, 21);
    EXPECT_EQ(shop.closed, 1);
    EXPECT_EQ(below->touches, 1);
}

TEST_F(WebViewTest, WithoutAViewNothingIsShown) {
    EXPECT_EQ(VRKSimpleWebViewiOS::showSimpleWebView("http://social.example/", nullptr), nullptr);
    EXPECT_TRUE(VRKSimpleWebViewiOS::shownUrls().empty());
}

}  // namespace
