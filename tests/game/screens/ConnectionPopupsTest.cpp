#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "tests/support/GameState.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItem.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/foundation/ScreenId.h"
#include "game/run/GameEventTarget.h"
#include "tests/game/run/ScriptedRunScreen.h"
#include "game/run/MainGameLoadingEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/PlayLifeAniEventTarget.h"
#include "game/screens/TWLMainCharacterNode.h"
#include "game/screens/OfflinePlayConfirmEventTarget.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

using namespace VRKLibrary;
using runtest::ScriptedRunScreen;

namespace {

// Every button under the node, in the order of the scene file.
void collectButtons(engine::GENode* node, std::vector<engine::GEMenuItemImage*>* buttons) {
    if (node == nullptr || node->getChildren() == nullptr) {
        return;
    }
    for (engine::GEObject* child : *node->getChildren()) {
        auto* childNode = static_cast<engine::GENode*>(child);
        if (auto* button = dynamic_cast<engine::GEMenuItemImage*>(childNode)) {
            buttons->push_back(button);
        }
        collectButtons(childNode, buttons);
    }
}

// The action a menu item calls.
struct MenuItemAction : engine::GEMenuItem {
    static engine::SEL_MenuHandler of(engine::GEMenuItem* item) { return item->*(&MenuItemAction::m_selector); }
};

// The connection-fail popup as a failed request brings it up, and the
// offline-play popup as the lobby opens it.
class ConnectionPopupsTest : public shoptest::ShopScreenFixture {
protected:
    TWLEventTargetManager::TargetFactories targetFactories() const override {
        TWLEventTargetManager::TargetFactories factories = ShopScreenFixture::targetFactories();
        factories[ScreenId::kRun] = []() -> VRKEventTarget* { return new ScriptedRunScreen(); };
        return factories;
    }
    ScriptedRunScreen* run() { return screen<ScriptedRunScreen>(ScreenId::kRun); }

    // A switch to offline play a press started holds itself until the frame
    // after its result: it ends before the screens go.
    void TearDown() override {
        if (screens != nullptr) {
            EXPECT_TRUE(offlineSwitchEnds());
        }
        ShopScreenFixture::TearDown();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLEquipmentManager>();
    }

    // Frames until the offline switch (or login flow) has its result, and
    // the frame after it, which lets the switch go.
    bool offlineSwitchEnds() {
        const bool ended = waitUntil([] { return TWLSocialManager::getInstance()->isReady(); });
        frame();
        return ended;
    }

    ConnectionFailPopupEventTarget* failPopup() {
        return screen<ConnectionFailPopupEventTarget>(ScreenId::kConnectionFail);
    }
    OfflinePlayConfirmEventTarget* offlinePopup() {
        return screen<OfflinePlayConfirmEventTarget>(ScreenId::kOfflinePlayConfirm);
    }
    LobbyEventTarget* lobby() { return screen<LobbyEventTarget>(ScreenId::kLobby); }

    // A guest with three lives in the lobby, whose game server answers the
    // before-play call as the route says.
    TWLSocialUser* guestInTheLobby(const std::string& beforePlay) {
        TWLEquipmentManager::getInstance()->loadData(0);
        // The last life went just now, so none comes back during the test.
        const std::string spent = std::to_string(secondsToMillis(TWLTimeManager::getInstance()->getCurrentTime()));
        useAccount(R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3",
            "coin": 500, "gem": 10, "lifeCount": 3, "lifeRestoredTime": ")" + spent + R"("},
            "stuff": {"201": {"stuffType": "B", "buyType": 1, "price": 300, "slotPriority": 1}}})",
                   R"("/game/beforePlay.vq": )" + beforePlay);
        TWLSocialUser* me = logInWithCatalogue();
        show({ScreenId::kLobby});
        // The lobby's own calls are answered, so a failure below is the test's.
        EXPECT_TRUE(waitUntil([me] {
            return me->isRecordLoaded() && TWLHttpRequestManager::getInstance()->getPendingCount() == 0;
        }));
        return me;
    }
    // Play shows the boosts; Play again starts the run at the next step.
    void pressPlayTwice() {
        tap(lobby()->getCharacterNode()->m_pMenuitemPlay);
        ASSERT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeBoosts);
        frame();
        tap(lobby()->getCharacterNode()->m_pMenuitemPlay);
    }

    // A request the peer answers with a server error, sent as the game sends them.
    void failARequest() {
        peer->setScript(R"({"routes": {"/game/myMailList.vq": {"code": 500}}})");
        manager()->send(gameRequest("game/myMailList.vq"), listeners({}));
    }
    // Every button of the offline popup.
    std::vector<engine::GEMenuItemImage*> offlineButtons() {
        std::vector<engine::GEMenuItemImage*> buttons;
        collectButtons(offlinePopup()->root, &buttons);
        return buttons;
    }
    // The offline popup's button bound to the action its scene file names.
    engine::GEMenuItemImage* offlineButton(const char* action) {
        const engine::SEL_MenuHandler wanted =
            offlinePopup()->resolveMenuItemSelector(offlinePopup(), engine::GEString::create(action));
        for (engine::GEMenuItemImage* button : offlineButtons()) {
            if (wanted != nullptr && MenuItemAction::of(button) == wanted) {
                return button;
            }
        }
        ADD_FAILURE() << "no button calls " << action;
        return nullptr;
    }
};

TEST_F(ConnectionPopupsTest, AFailedRequestShowsThePopupOnceLocksTheScreensAndEndsTheRun) {
    run()->running = true;
    failARequest();
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures == 1; }));
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kConnectionFail}));
    ConnectionFailPopupEventTarget* popup = failPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->m_pTitleLabelTTF->getString(), "Lost Network Connection");
    EXPECT_STREQ(popup->m_pDescriptionLabelTTF->getString(), "Please try to reconnect.");
    EXPECT_TRUE(screens->isLocked());
    EXPECT_EQ(run()->calls, (std::vector<std::string>{"pause run", "stop run"}));

    // Nothing else comes or goes while it is up, not even a second popup.
    failARequest();
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures == 2; }));
    open(ScreenId::kNetworkWait);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kConnectionFail}));
}

TEST_F(ConnectionPopupsTest, OkOrCloseEmptiesTheScreensAndGoesOfflineToTheLobby) {
    for (auto button :
         {&ConnectionFailPopupEventTarget::m_pOKButton, &ConnectionFailPopupEventTarget::m_pCloseButton}) {
        // The lobby settles first: its board takes its own wait away when the friends answer.
        show({ScreenId::kLobby});
        ASSERT_TRUE(waitUntil([] { return TWLHttpRequestManager::getInstance()->getPendingCount() == 0; }));
        frame();
        TWLHttpRequestManager::getInstance()->stopProcessing();
        open(ScreenId::kNetworkWait);
        // A paused run is left as it is.
        run()->running = true;
        run()->paused = true;
        run()->calls.clear();
        ConnectionFailPopupEventTarget::show();
        frame();
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kNetworkWait, ScreenId::kConnectionFail}));
        EXPECT_TRUE(run()->calls.empty());
        effectsPlayed();
        const engine::GEPoint pressed = middleOf(failPopup()->*button);
        tapAt(pressed);
        tapAt(pressed);
        EXPECT_EQ(effectsPlayed(), 1);
        EXPECT_FALSE(screens->isLocked()) << "unlocked once, by the press that closed it";
        EXPECT_TRUE(TWLHttpRequestManager::getInstance()->isProcessing()) << "offline play";
        ASSERT_TRUE(offlineSwitchEnds());
        frames(45);  // the fade to the lobby
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        EXPECT_EQ(failPopup()->getParent(), nullptr);
        EXPECT_NE(screen<VRKEventTarget>(ScreenId::kLobby)->getParent(), nullptr);
    }
}

TEST_F(ConnectionPopupsTest, ABeforePlayLostUnderTheLifeAnimationStartsNoRunAfterOk) {
    TWLSocialUser* me = guestInTheLobby(R"({"code": 500, "hold": "before-play"})");
    pressPlayTwice();
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("game/beforePlay.vq").size() == 1; }));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeUse}));
    peer->release("before-play");
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kConnectionFail; }));
    // The heart lands behind the popup and waits there for the screens to move again.
    auto* lifeUse = screen<PlayLifeAniEventTarget>(ScreenId::kLifeUse);
    ASSERT_TRUE(waitUntil([lifeUse] { return lifeUse->isDone(); }));
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeUse, ScreenId::kConnectionFail}));

    tap(failPopup()->m_pOKButton);
    std::vector<int> shown;
    const auto note = [&] {
        for (int id : stack()) {
            if (std::find(shown.begin(), shown.end(), id) == shown.end()) {
                shown.push_back(id);
            }
        }
    };
    ASSERT_TRUE(waitUntil([&] {
        note();
        return TWLSocialManager::getInstance()->isReady() && stack() == std::vector<int>{ScreenId::kLobby};
    }));
    // Two seconds of the game's clock, longer than the loading overlay would take.
    for (int i = 0; i < 120; ++i) {
        frame();
        note();
    }
    ASSERT_TRUE(waitUntil([&] {
        note();
        return requestsSettled();
    }));
    EXPECT_EQ(shown, std::vector<int>{ScreenId::kLobby}) << "no run loading, no run, straight to the lobby";
    EXPECT_TRUE(TWLSocialManager::getInstance()->getMe()->isOfflineUser());
    EXPECT_NE(TWLSocialManager::getInstance()->getMe(), me);
    EXPECT_EQ(peer->requestsTo("game/beforePlay.vq").size(), 1u);
}

TEST_F(ConnectionPopupsTest, APopupBetweenPlayAndItsStepStartsNoRunOnTheWayOffline) {
    TWLSocialUser* me = guestInTheLobby(R"({"data": {"lifeKey": "K1"}})");
    for (bool pressOk : {false, true}) {
        SCOPED_TRACE(pressOk ? "after OK" : "under the popup");
        if (!pressOk) {
            pressPlayTwice();
            ASSERT_TRUE(lobby()->isStartRunScheduled());
            // A failure of another request, answered before the start's step.
            ConnectionFailPopupEventTarget::show();
        } else {
            tap(failPopup()->m_pOKButton);
        }
        frame();
        if (!pressOk) {
            EXPECT_EQ(me->getLifeCount(), 3);
        }
        EXPECT_FALSE(TWLMainGamePlayDataManager::getInstance()->isRequestPending()) << "no before-play call went out";
        EXPECT_EQ(screen<VRKEventTarget>(ScreenId::kLifeUse)->getParent(), nullptr);
    }
    // The lobby's step came after OK and found the lobby thrown away.
    EXPECT_FALSE(lobby()->isStartRunScheduled());
    EXPECT_TRUE(stack().empty());
}

TEST_F(ConnectionPopupsTest, ALoadingOverlayThrownAwayByOkNeverHandsOverToTheRun) {
    show({ScreenId::kRunLoading});
    ConnectionFailPopupEventTarget::show();
    frame();
    tap(failPopup()->m_pOKButton);
    // Its timeline ends at the step after the press, before the emptied scene replaces it.
    screen<MainGameLoadingEventTarget>(ScreenId::kRunLoading)->onSequenceFinished(MainGameLoadingEventTarget::kTimeline);
    EXPECT_TRUE(stack().empty());
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));
    EXPECT_EQ(run()->getParent(), nullptr);
}

TEST_F(ConnectionPopupsTest, ASecondPressNeverUnlocksSomeoneElsesLock) {
    ConnectionFailPopupEventTarget::show();
    frame();
    screens->lock();  // held by another caller while the popup is up
    const engine::GEPoint ok = middleOf(failPopup()->m_pOKButton);
    tapAt(ok);
    tapAt(ok);
    EXPECT_TRUE(screens->isLocked());
    screens->unlock();
    EXPECT_FALSE(screens->isLocked());
}

TEST_F(ConnectionPopupsTest, CloseAndNoThanksDeclineWithOneSoundAndShrinkAway) {
    for (const char* action : {"actionClose", "actionNoThanksButtonClick:"}) {
        SCOPED_TRACE(action);
        open(ScreenId::kOfflinePlayConfirm);
        frames(12);
        OfflinePlayConfirmEventTarget* popup = offlinePopup();
        EXPECT_EQ(popup->getResult(), OfflinePlayConfirmEventTarget::kResultNone);
        EXPECT_TRUE(popup->m_pBGNode->isIgnoreAnchorPointForPosition());
        ASSERT_EQ(offlineButtons().size(), 3u);
        engine::GEMenuItemImage* decline = offlineButton(action);
        engine::GEMenuItemImage* login = offlineButton("actionLogin");
        ASSERT_NE(decline, login);
        effectsPlayed();
        tap(decline);
        tap(decline);
        tap(login);
        EXPECT_EQ(effectsPlayed(), 1);
        EXPECT_EQ(popup->getResult(), OfflinePlayConfirmEventTarget::kResultDeclined);
        EXPECT_FALSE(popup->isLoginStarted()) << "Login is ignored once the popup closes";
        frame();
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kOfflinePlayConfirm}));
        frames(12);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    }
}

TEST_F(ConnectionPopupsTest, LoginStartsOneFlowBehindTheNetworkWaitAndAShowingStartsAfresh) {
    scriptWellFormed();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        open(ScreenId::kOfflinePlayConfirm);
        frames(12);
        OfflinePlayConfirmEventTarget* popup = offlinePopup();
        EXPECT_FALSE(popup->isLoginStarted());
        EXPECT_EQ(popup->getLoadingConnect(), nullptr);
        engine::GEMenuItemImage* login = offlineButton("actionLogin");
        effectsPlayed();
        tap(login);
        tap(login);
        EXPECT_EQ(effectsPlayed(), 1);
        EXPECT_TRUE(popup->isLoginStarted());
        EXPECT_NE(popup->getLoadingConnect(), nullptr);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kOfflinePlayConfirm, ScreenId::kNetworkWait}));
        // The flow logs the guest in at the peer: the overlay goes and the popup closes logged in.
        ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby} && requestsSettled(); }));
        EXPECT_EQ(popup->getResult(), OfflinePlayConfirmEventTarget::kResultLoggedIn);
        EXPECT_EQ(peer->requestsTo("member/guestDefaultUserInfo.vq").size(), static_cast<std::size_t>(showing + 1))
            << "one login per showing";
        EXPECT_EQ(popup->getLoadingConnect(), nullptr) << "the flow goes with the popup";
    }
}

TEST_F(ConnectionPopupsTest, TheFlowsReportDecidesWhetherThePopupCloses) {
    struct Case {
        int step;
        bool closes;
        int result;
    };
    const Case cases[] = {
        {2, false, OfflinePlayConfirmEventTarget::kResultNone},
        {TWLLoadingDataConnect::kResultServerState, false, OfflinePlayConfirmEventTarget::kResultNone},
        {TWLLoadingDataConnect::kResultDone, true, OfflinePlayConfirmEventTarget::kResultLoggedIn},
        {TWLLoadingDataConnect::kResultFailed, true, OfflinePlayConfirmEventTarget::kResultNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        show({ScreenId::kLobby});
        open(ScreenId::kOfflinePlayConfirm);
        open(ScreenId::kNetworkWait);
        offlinePopup()->onLoadingStep(c.step);
        frames(12);
        EXPECT_EQ(offlinePopup()->getResult(), c.result);
        if (c.closes) {
            EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        } else if (c.step == TWLLoadingDataConnect::kResultServerState) {
            EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kOfflinePlayConfirm}))
                << "the wait goes, the popup stays";
            // With the server down, the maintenance notice comes up over the popup.
            TWLNoticeServerManager::getInstance()->parseServerNotice(
                VRKJsonManager::getInstance()->dictionaryFromJson(R"({"isAlive": "0", "title": "Maintenance"})"));
            open(ScreenId::kNetworkWait);
            offlinePopup()->onLoadingStep(c.step);
            frames(12);
            EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kOfflinePlayConfirm,
                                                 ScreenId::kMaintenanceNotice}));
            TWLNoticeServerManager::purgeInstance();
        } else {
            EXPECT_EQ(stack(),
                      (std::vector<int>{ScreenId::kLobby, ScreenId::kOfflinePlayConfirm, ScreenId::kNetworkWait}));
        }
    }
}

}  // namespace
