/*
 * Tests drive the developer-only screens through the shop-screen fixture: each shown screen's
 * scene tree is searched by node type, and text items or control buttons are found by their
 * visible text and tapped. Checks read the screen stack, singletons (debug config, app edition,
 * social manager, play mode, user defaults) and the requests a scripted peer server recorded. The
 * fixture points the module server at that peer and resets the edition and the test-scene switch
 * around every test, so one case's switches never carry into the next. A derived fixture scripts
 * the module server's head, file-list and file routes for the download screen, and a plain test
 * checks the download file-name filter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemLabel.h"
#include "engine/render/GETextFieldTTF.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/devscreens/DownloadModuleEventTarget.h"
#include "game/devscreens/T_DeviceInfoEventTarget.h"
#include "game/devscreens/T_JsonTestEventTarget.h"
#include "game/devscreens/T_LoadingAppEventTarget.h"
#include "game/devscreens/T_LoginEventTarget.h"
#include "game/devscreens/T_UITestEventTarget.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/net/DownloadModule.h"
#include "game/net/DownloadModuleWrapper.h"
#include "game/run/TWLMainGamePlayDataManager.h"

using namespace VRKLibrary;

namespace {

// Depth-first, pre-order walk: each child is tested before its own children, so parents come
// before descendants and siblings keep scene order. Tests depend on that order when they compare
// whole item lists or index labels[0] and labels[9]. The start node itself is never added. A null
// node or one without a child array adds nothing.
template <typename Node>
void collect(engine::GENode* node, std::vector<Node*>* found) {
    if (node == nullptr || node->getChildren() == nullptr) {
        return;
    }
    for (engine::GEObject* child : *node->getChildren()) {
        // The static_cast assumes every entry in a node's child array is a GENode; only the
        // dynamic_cast below actually checks the type.
        auto* childNode = static_cast<engine::GENode*>(child);
        if (auto* wanted = dynamic_cast<Node*>(childNode)) {
            found->push_back(wanted);
        }
        // Recursion happens whether or not the child matched, so matching nodes nested inside
        // other matches are found too.
        collect(childNode, found);
    }
}

// Returns "" both for a node that is not a label and for a label whose string is null, so a
// missing label compares equal to an empty text.
std::string textOf(engine::GENode* node) {
    auto* label = dynamic_cast<engine::GELabelProtocol*>(node);
    const char* text = label != nullptr ? label->getString() : nullptr;
    return text != nullptr ? text : "";
}

// The developer screens as a developer drives them: every screen of the
// game registered, touches on their text items and buttons, the game-server
// peer (also as the module server) and a device on the in-house network.
class DevScreensTest : public shoptest::ShopScreenFixture {
protected:
    // Appends a module_server_url line built from the peer's base URL plus "mod", so
    // download-module traffic reaches the peer under the /mod/ routes that script() fills and
    // moduleRequests() counts.
    std::string extraSettings() const override {
        return ShopScreenFixture::extraSettings() + "module_server_url = " + peer->baseUrl() + "mod\n";
    }
    void SetUp() override {
        device.addresses = {{"lo", false, "127.0.0.1"}, {"en0", true, "fe80::1"}, {"en0", false, "10.20.30.40"}};
        ShopScreenFixture::SetUp();
        // Reset after the base SetUp, so every test starts on the real scenes and this game's
        // edition.
        VRKDebugConfig::getInstance()->useTestScenes = false;
        TWLAppConfig::setEdition(TWLAppConfig::kEditionThisGame);
    }
    // Restores both switches before the base teardown, because several tests change the edition or
    // press Fake Resource.
    void TearDown() override {
        TWLAppConfig::setEdition(TWLAppConfig::kEditionThisGame);
        VRKDebugConfig::getInstance()->useTestScenes = false;
        ShopScreenFixture::TearDown();
    }

    // The text items the screen shows, by their text.
    std::vector<std::string> itemTexts(ScreenId::Value id) {
        std::vector<engine::GEMenuItemLabel*> items;
        collect(screen<VRKEventTarget>(id), &items);
        std::vector<std::string> texts;
        for (engine::GEMenuItemLabel* item : items) {
            texts.push_back(textOf(item->getLabel()));
        }
        return texts;
    }
    // Returns the first item whose label text matches exactly. With no match it records a
    // non-fatal failure and returns nullptr, so the test keeps running.
    engine::GEMenuItemLabel* item(ScreenId::Value id, const std::string& text) {
        std::vector<engine::GEMenuItemLabel*> items;
        collect(screen<VRKEventTarget>(id), &items);
        for (engine::GEMenuItemLabel* candidate : items) {
            if (textOf(candidate->getLabel()) == text) {
                return candidate;
            }
        }
        ADD_FAILURE() << "screen " << id << " has no item " << text;
        return nullptr;
    }
    void press(ScreenId::Value id, const std::string& text) { tap(item(id, text)); }
    // The scene file's control button of that title.
    engine::extension::GEControlButton* button(ScreenId::Value id, const std::string& title) {
        std::vector<engine::extension::GEControlButton*> buttons;
        collect(screen<VRKEventTarget>(id), &buttons);
        for (engine::extension::GEControlButton* candidate : buttons) {
            engine::GEString* shown = candidate->getTitleForState(engine::extension::kControlStateNormal);
            if (shown != nullptr && shown->getString() == title) {
                return candidate;
            }
        }
        ADD_FAILURE() << "screen " << id << " has no button " << title;
        return nullptr;
    }

    static std::string storedLoginId() {
        return engine::GEUserDefault::sharedUserDefault()->getStringForKey(T_LoginEventTarget::kLastLoginIdKey, "<none>");
    }
    static void storeLoginId(const std::string& id) {
        engine::GEUserDefault::sharedUserDefault()->setStringForKey(T_LoginEventTarget::kLastLoginIdKey, id);
    }
    // Gives "<no player>" when there is no current player or the player has no login data, so the
    // comparison fails readably instead of dereferencing null.
    static std::string socialIdOfMe() {
        TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        return me != nullptr && me->getLoginData() != nullptr ? me->getLoginData()->getSocialId() : "<no player>";
    }
};

TEST_F(DevScreensTest, TheChainRunsFromTheLogoThroughTheForkAndTestLoadingToAnAutomaticLogin) {
    storeLoginId("dev-7");
    show({ScreenId::kTestLogo});
    frames(70);
    // After 70 frames the logo is still the only screen; 30 more frames replace it with the fork.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kTestLogo})) << "the logo shows for 1.4 s";
    frames(30);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kResourceFork}));

    // Fake Resource turns the test-scene switch on and replaces the stack with the test loading
    // screen.
    press(ScreenId::kResourceFork, "Fake Resource");
    EXPECT_TRUE(VRKDebugConfig::getInstance()->useTestScenes);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kTestLoading}));
    // One frame lets the loading screen appear before its pointer is taken; two more frames finish
    // the loading.
    frame();
    auto* loading = screen<T_LoadingAppEventTarget>(ScreenId::kTestLoading);
    frames(2);
    EXPECT_TRUE(loading->isLoadingDone());
    EXPECT_EQ(textOf(loading->m_pGELabelLoadingString), T_LoadingAppEventTarget::kDoneText);
    EXPECT_GT(TWLLevelContentsDataManager::getInstance()->getMaxLevel(), 1) << "the tables are loaded";
    ASSERT_NE(loading->m_pGEControlOfflinePlaynButton, nullptr);
    EXPECT_TRUE(loading->m_pGEControlOfflinePlaynButton->isEnabled());

    // Play mode is cleared first, so the check after the tap shows that the offline button set
    // kTestPlayMode rather than a leftover value.
    TWLMainGamePlayDataManager::getInstance()->setPlayMode(0);
    // The offline button switches to local mode, sets the test play mode, disables itself and
    // opens the test login screen.
    tap(loading->m_pGEControlOfflinePlaynButton);
    EXPECT_TRUE(TWLSocialManager::getInstance()->isLocalMode());
    EXPECT_EQ(TWLMainGamePlayDataManager::getInstance()->getPlayMode(), T_LoadingAppEventTarget::kTestPlayMode);
    EXPECT_FALSE(loading->m_pGEControlOfflinePlaynButton->isEnabled());
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kTestLogin}));

    // The stored id logs in at the first step, without the keyboard.
    frames(3);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kDeveloperTitle}));
    EXPECT_EQ(socialIdOfMe(), "dev-7");
    // No input field was created, which shows the stored id was used without asking.
    EXPECT_EQ(screen<T_LoginEventTarget>(ScreenId::kTestLogin)->getInputField(), nullptr);
}

TEST_F(DevScreensTest, TestLoadingReadsNoTableTwiceAndOnlineKeepsThePlayMode) {
    show({ScreenId::kTestLoading});
    frames(2);
    auto* loading = screen<T_LoadingAppEventTarget>(ScreenId::kTestLoading);
    ASSERT_TRUE(loading->isLoadingDone());
    const int maxLevel = TWLLevelContentsDataManager::getInstance()->getMaxLevel();

    // A second entry starts at "Now Loading..." with the buttons off.
    show({ScreenId::kResourceFork});
    // Re-entry is done by hand with a single main loop, so the state right after entry is seen
    // before the loading step runs again.
    screens->clearTargets();
    screens->pushTarget(ScreenId::kTestLoading);
    screens->runTargets(true);
    director->mainLoop();
    EXPECT_FALSE(loading->isLoadingDone());
    EXPECT_EQ(textOf(loading->m_pGELabelLoadingString), T_LoadingAppEventTarget::kLoadingText);
    EXPECT_FALSE(loading->m_pGEControlOnlinePlayButton->isEnabled());
    frames(2);
    EXPECT_TRUE(loading->isLoadingDone());
    // The maximum level is compared with the value from the first load.
    EXPECT_EQ(TWLLevelContentsDataManager::getInstance()->getMaxLevel(), maxLevel);

    // Play mode 3 and local mode are set beforehand, so the online path can be seen clearing local
    // mode while leaving play mode at 3.
    TWLMainGamePlayDataManager::getInstance()->setPlayMode(3);
    TWLSocialManager::getInstance()->setLocalMode(true);
    // While the screens are locked, a tap still disables the button but no screen change happens.
    screens->lock();
    tap(loading->m_pGEControlOnlinePlayButton);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kTestLoading})) << "locked: nothing else is shown";
    EXPECT_FALSE(loading->m_pGEControlOnlinePlayButton->isEnabled());
    screens->unlock();
    // Calling onLoadingDone directly returns the screen to its finished state, so the button is
    // handled again on the next tap.
    loading->onLoadingDone();
    tap(loading->m_pGEControlOnlinePlayButton);
    EXPECT_FALSE(TWLSocialManager::getInstance()->isLocalMode());
    EXPECT_EQ(TWLMainGamePlayDataManager::getInstance()->getPlayMode(), 3);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kTestLobby}));
}

TEST_F(DevScreensTest, TheTestLoginTakesTheTypedIdAndLaterEntriesAlwaysAsk) {
    auto* login = screen<T_LoginEventTarget>(ScreenId::kTestLogin);
    // Before the first step there is no field: a press is ignored.
    login->actionLoginButtonClick(nullptr, engine::extension::kControlEventTouchUpInside);
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe(), nullptr);

    show({ScreenId::kTestLogin});
    frames(2);
    // With no stored id, two frames bring up the input field instead of an automatic login.
    ASSERT_NE(login->getInputField(), nullptr) << "nothing stored: the field";
    EXPECT_STREQ(login->getInputField()->getPlaceHolder(), T_LoginEventTarget::kPlaceholder);
    // Return ends the typing and puts the keyboard away.
    login->getInputField()->insertText("tester\n", 7);
    tap(button(ScreenId::kTestLogin, "Login"));
    EXPECT_EQ(socialIdOfMe(), "tester");
    EXPECT_EQ(storedLoginId(), "tester");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kDeveloperTitle}));

    // Back again: the field at once although an id is stored; an empty id is taken as it is.
    show({ScreenId::kTestLogin});
    ASSERT_NE(login->getInputField(), nullptr);
    // The field is left empty, so an empty id is stored and a second player is added.
    tap(button(ScreenId::kTestLogin, "Login"));
    EXPECT_EQ(storedLoginId(), "");
    // Two players: "tester" from the first login and the empty id from this one.
    EXPECT_EQ(TWLSocialManager::getInstance()->getUserList()->count(), 2) << "each login adds a player";
}

TEST_F(DevScreensTest, TheForkSetsTheTestSwitchAndOpensItsScreenUnlessLocked) {
    // One row per fork item and edition: the switch value the press must leave and the single
    // screen it must open.
    struct Case {
        const char* item;
        int edition;
        bool testScenes;
        int opens;
    };
    const Case cases[] = {
        {"Real Resource", TWLAppConfig::kEditionThisGame, false, ScreenId::kLoading},
        {"Real Resource", TWLAppConfig::kEditionOther, false, ScreenId::kMessengerLogin},
        {"Fake Resource", TWLAppConfig::kEditionThisGame, true, ScreenId::kTestLoading},
        {"Download Module", TWLAppConfig::kEditionThisGame, false, ScreenId::kDownloadModule},
    };
    // Each case is pressed twice, locked and then unlocked. The switch is preset to the opposite
    // value before each press, so the check shows the press writes the switch even while locked,
    // although only the unlocked press changes screens.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " edition " + std::to_string(c.edition));
        TWLAppConfig::setEdition(c.edition);
        show({ScreenId::kResourceFork});
        VRKDebugConfig::getInstance()->useTestScenes = !c.testScenes;
        screens->lock();
        press(ScreenId::kResourceFork, c.item);
        EXPECT_EQ(VRKDebugConfig::getInstance()->useTestScenes, c.testScenes);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kResourceFork})) << "locked";
        screens->unlock();
        VRKDebugConfig::getInstance()->useTestScenes = !c.testScenes;
        press(ScreenId::kResourceFork, c.item);
        EXPECT_EQ(VRKDebugConfig::getInstance()->useTestScenes, c.testScenes);
        EXPECT_EQ(stack(), (std::vector<int>{c.opens}));
    }
    // Restores this game's edition and shows the fork again, so the last case's edition and screen
    // do not stay active.
    TWLAppConfig::setEdition(TWLAppConfig::kEditionThisGame);
    show({ScreenId::kResourceFork});
}

TEST_F(DevScreensTest, TheCountingLabelStartsAt100AndBothButtonsRaiseIt) {
    show({ScreenId::kWidgetTest});
    auto* test = screen<T_UITestEventTarget>(ScreenId::kWidgetTest);
    ASSERT_NE(test->getCountingLabel(), nullptr);
    EXPECT_STREQ(test->getCountingLabel()->getString(), "100");
    // The counter starts at 100; after Plus, three frames and Minus, its target is 100198. After
    // 45 more frames the shown text reaches it, formatted with a thousands separator.
    press(ScreenId::kWidgetTest, "Plus");
    frames(3);
    press(ScreenId::kWidgetTest, "Minus");
    EXPECT_DOUBLE_EQ(test->getCountingLabel()->targetValue, 100198);
    frames(45);
    EXPECT_STREQ(test->getCountingLabel()->getString(), "100,198");
    // Title Scene goes back to the developer title screen; re-showing the widget test then resets
    // the counter.
    press(ScreenId::kWidgetTest, "Title Scene");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kDeveloperTitle}));
    show({ScreenId::kWidgetTest});
    EXPECT_STREQ(test->getCountingLabel()->getString(), "100") << "every entry starts afresh";
}

TEST_F(DevScreensTest, DeviceInfoListsWhatTheGameKnowsOfTheDevice) {
    show({ScreenId::kDeviceInfo});
    // Labels are read in collect() order, so index 0 is the first line of the screen.
    std::vector<engine::GELabelTTF*> labels;
    collect(screen<VRKEventTarget>(ScreenId::kDeviceInfo), &labels);
    std::vector<std::string> lines;
    for (engine::GELabelTTF* label : labels) {
        lines.push_back(label->getString());
    }
    // Exactly ten label lines. Index 6 is not checked, and index 5 is checked only by its prefix
    // through rfind at position 0.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "device ID : VENDOR-UUID");
    EXPECT_EQ(lines[1], "device Name : iPhone-iPhone OS-7.1");
    EXPECT_EQ(lines[2], "device Type : iPhone 5");
    EXPECT_EQ(lines[3], "countryCode : KR");
    EXPECT_EQ(lines[4], "languageCode : ko");
    EXPECT_EQ(lines[5].rfind("getDeviceTimeZoneDistanceFromGMT : ", 0), 0u);
    EXPECT_EQ(lines[7], "Screen Resolution : 568 x 320 ");
    EXPECT_EQ(lines[8], "Screen Resolution Scale : 2.000000");
    // The key is looked up without its line breaks and spaces.
    EXPECT_EQ(lines[9], "label_0 : Localizable.strings is read");
    // The first line sits at y 20 and the tenth at y 220.
    EXPECT_FLOAT_EQ(labels[0]->getPosition().y, 20);
    EXPECT_FLOAT_EQ(labels[9]->getPosition().y, 220);
}

TEST_F(DevScreensTest, TheNotificationTestSchedulesReplacesAndCancels) {
    show({ScreenId::kInHouseMenu});
    // In this game's edition the in-house menu offers only Back and Noti Test, in that order.
    EXPECT_EQ(itemTexts(ScreenId::kInHouseMenu), (std::vector<std::string>{"Back", "Noti Test"}));
    press(ScreenId::kInHouseMenu, "Noti Test");
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kNotificationTest}));
    frame();
    VRKNotificationIOS* notifications = VRKNotificationIOS::sharedNotification();
    // Wall-clock seconds since the epoch, the same scale as fireDate. The first notification is
    // expected about 10 s ahead, with a 60 s tolerance.
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Adding Noti1 twice still leaves one Noti1, because a type replaces its earlier notification.
    press(ScreenId::kNotificationTest, "add Noti1");
    press(ScreenId::kNotificationTest, "add Noti1");
    press(ScreenId::kNotificationTest, "add Noti2");
    auto scheduled = notifications->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 2u) << "a type replaces its earlier notification";
    EXPECT_EQ(scheduled[0].alertBody, "Notification1");
    EXPECT_EQ(scheduled[0].repeatInterval, VRKNotificationIOS::kRepeatNone);
    EXPECT_NEAR(scheduled[0].fireDate, now + 10, 60);
    EXPECT_EQ(scheduled[1].alertBody, "Notification2!!");
    EXPECT_EQ(scheduled[1].repeatInterval, VRKNotificationIOS::kRepeatMinute);

    // Cancelling Noti1 leaves only the type-2 notification; Cancel All then empties the list.
    press(ScreenId::kNotificationTest, "Cancel Noti1");
    scheduled = notifications->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].type, 2);
    press(ScreenId::kNotificationTest, "Cancel All");
    EXPECT_TRUE(notifications->scheduledLocalNotifications().empty());
    // From the notification test, Title Scene returns to the fork, not to the developer title.
    press(ScreenId::kNotificationTest, "Title Scene");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kResourceFork}));
}

TEST_F(DevScreensTest, TheOtherEditionsInHouseMenuReachesTheMessengerLogin) {
    TWLAppConfig::setEdition(TWLAppConfig::kEditionOther);
    show({ScreenId::kInHouseMenu});
    // The other edition adds Messenger Test between Back and Noti Test.
    EXPECT_EQ(itemTexts(ScreenId::kInHouseMenu), (std::vector<std::string>{"Back", "Messenger Test", "Noti Test"}));
    press(ScreenId::kInHouseMenu, "Messenger Test");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kMessengerLoginTest}));
    show({ScreenId::kInHouseMenu});
    press(ScreenId::kInHouseMenu, "Back");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kResourceFork}));
}

TEST_F(DevScreensTest, TheJsonTestPrintsTheCompactTextAndPlaysTheLobbyMusic) {
    // Clears earlier sound calls, so only the calls made while showing the JSON screen are
    // searched for the lobby music.
    sound.takeCalls();
    show({ScreenId::kJsonTest});
    bool musicStarted = false;
    for (const std::string& call : sound.takeCalls()) {
        musicStarted = musicStarted || (call.find("playBackgroundMusic") != std::string::npos &&
                                        call.find("bgm_lobby") != std::string::npos);
    }
    EXPECT_TRUE(musicStarted);
    press(ScreenId::kJsonTest, "JSON to Dict Test");
    auto* test = screen<T_JsonTestEventTarget>(ScreenId::kJsonTest);
    EXPECT_EQ(test->getLastJsonText(), T_JsonTestEventTarget::kSampleJson) << "numbers stay strings";
    press(ScreenId::kJsonTest, "Run Test");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kJsonTest}));
    press(ScreenId::kJsonTest, "Title Scene");
    // Forty frames let the transition finish before the stack and the music-stop call are checked.
    frames(40);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kDeveloperTitle}));
    bool musicStopped = false;
    for (const std::string& call : sound.takeCalls()) {
        musicStopped = musicStopped || call.find("stopBackgroundMusic") != std::string::npos;
    }
    EXPECT_TRUE(musicStopped);
}

TEST_F(DevScreensTest, TheHttpTestSendsOneRequestPerPressAndAFailureTakesTheUsualPath) {
    show({ScreenId::kJsonTest});
    auto* test = screen<T_JsonTestEventTarget>(ScreenId::kJsonTest);
    // Two presses must produce two answers and two recorded requests; settled requests make the
    // peer's log complete before it is read.
    press(ScreenId::kJsonTest, "Http Test");
    press(ScreenId::kJsonTest, "Http Test");
    ASSERT_TRUE(waitUntil([test] { return test->getAnswersHeard() == 2; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    const auto sent = peer->requestsTo(T_JsonTestEventTarget::kCryptoCheckPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(param(sent[0], "key1"), "test");
    EXPECT_EQ(param(sent[0], "key2"), "test3");
    // key3 is a 300-character value that must equal cipherSample() exactly.
    EXPECT_EQ(param(sent[0], "key3").size(), 300u);
    EXPECT_EQ(param(sent[0], "key3"), T_JsonTestEventTarget::cipherSample());
    EXPECT_EQ(gameReactions.failures, 0);

    // The check route now answers 500. The failure goes through the game's usual failure handling,
    // and the answer counter stays at 2.
    peer->setScript(R"({"routes": {"/chkeck/cryptoCheck.vq": {"code": 500}}})");
    press(ScreenId::kJsonTest, "Http Test");
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures == 1; }));
    EXPECT_EQ(test->getAnswersHeard(), 2);
}

TEST_F(DevScreensTest, TheHttpTestReachesTheOfflineServer) {
    // With the manager processing, the HTTP test is answered without any request reaching the
    // peer. Processing is stopped again at the end.
    manager()->startProcessing();
    show({ScreenId::kJsonTest});
    auto* test = screen<T_JsonTestEventTarget>(ScreenId::kJsonTest);
    press(ScreenId::kJsonTest, "Http Test");
    ASSERT_TRUE(waitUntil([test] { return test->getAnswersHeard() == 1; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_TRUE(peer->requestsTo(T_JsonTestEventTarget::kCryptoCheckPath).empty()) << "answered offline";
    EXPECT_EQ(gameReactions.failures, 0);
    manager()->stopProcessing();
}

// Serves module heads and files from the peer, and reads the download screen's labels and
// counters.
class DownloadScreenTest : public DevScreensTest {
protected:
    // Both projects at head 5 (answered after headDelay seconds); the file of
    // each revision as given.
    void script(const std::string& balancingFile, const std::string& soundFile, double headDelay = 0) {
        // The route app/1.vq returns head 5 after the delay, and app/3.vq lists bal/b4.json for
        // revision 4 and bal/b5.json for revision 5. The first argument is the body of b4.json and
        // the second the body of b5.json.
        peer->setScript(R"({"routes": {"/mod/app/1.vq": {"kind": "moduleHead", "head": 5, "delay": )" +
                        std::to_string(headDelay) + R"(},
            "/mod/app/3.vq": {"kind": "moduleFileList", "revisions": {"4": ["bal/b4.json"], "5": ["bal/b5.json"]}},
            "/mod/bal/b4.json": )" + balancingFile + R"(, "/mod/bal/b5.json": )" + soundFile + "}}");
    }
    // Wraps a body as a raw peer response. The body is inserted without escaping, so it must not
    // contain quotes or backslashes.
    static std::string text(const std::string& body) { return R"({"kind": "raw", "body": ")" + body + "\"}"; }

    DownloadModuleEventTarget* downloads() { return screen<DownloadModuleEventTarget>(ScreenId::kDownloadModule); }
    // Counts every recorded peer request whose path starts with /mod/.
    int moduleRequests() const {
        int count = 0;
        for (const auto& request : peer->requests()) {
            count += request.path.rfind("/mod/", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    bool messageArrives(int count) {
        return waitUntil([this, count] { return downloads()->getMessageCount() == count; });
    }
    // The sound head revision stays -1 until the head answers arrive.
    bool headsArrive() {
        return waitUntil([this] { return downloads()->getSoundHeadRevision() != -1; });
    }
};

TEST_F(DownloadScreenTest, TheHeadRevisionsAreReadBesideTheDrawing) {
    // A 2.5 s head delay keeps the answers pending while the screen is already drawn.
    script(text("four"), text("five"), 2.5);
    const int before = moduleRequests();
    show({ScreenId::kDownloadModule});
    DownloadModuleEventTarget* screen = downloads();
    // The screen is up while the server still thinks.
    EXPECT_EQ(screen->getBalancingHeadRevision(), -1);
    // Head labels show "..." while waiting; the balancing current revision starts at "0".
    EXPECT_EQ(textOf(screen->labelBraskHeadRevision), "...");
    EXPECT_EQ(textOf(screen->labelBraskCurrentRevision), "0");
    // A press before the heads are known waits for them and downloads nothing.
    press(ScreenId::kDownloadModule, "Start Brask Data Downloads");
    EXPECT_EQ(screen->getMessageCount(), 0);
    EXPECT_FALSE(DownloadModuleWrapper::getInstance()->isDownloadPending());

    ASSERT_TRUE(headsArrive());
    EXPECT_EQ(screen->getBalancingHeadRevision(), 5);
    EXPECT_EQ(textOf(screen->labelBraskHeadRevision), "5");
    EXPECT_EQ(textOf(screen->labelSoundHeadRevision), "5");
    // Two more module requests after entry: one head request per project.
    EXPECT_EQ(moduleRequests(), before + 2) << "one head request per project";
}

TEST_F(DownloadScreenTest, ADownloadRunsBesideTheDrawingAndStoresTheHead) {
    // The balancing project starts at revision 3, so the head of 5 leaves a download to do.
    DownloadModule::sharedManager()->setRevisionWithProjectName(DownloadModuleEventTarget::kBalancingProject, 3);
    script(text("four"), text("five"));
    show({ScreenId::kDownloadModule});
    DownloadModuleEventTarget* screen = downloads();
    EXPECT_TRUE(screen->isInHouse());
    ASSERT_TRUE(headsArrive());
    EXPECT_EQ(screen->getMessageCount(), 0);
    EXPECT_EQ(textOf(screen->labelBraskCurrentRevision), "3");
    EXPECT_EQ(textOf(screen->labelBraskHeadRevision), "5");
    EXPECT_EQ(textOf(screen->labelSoundCurrentRevision), "0");
    EXPECT_EQ(textOf(screen->labelSoundHeadRevision), "5");

    press(ScreenId::kDownloadModule, "Start Brask Data Downloads");
    ASSERT_TRUE(messageArrives(1));
    EXPECT_EQ(screen->getLastMessage(), DownloadModuleEventTarget::kBalancingSuccessText);
    EXPECT_EQ(textOf(screen->labelBraskCurrentRevision), "5");
    // The download saved b5.json under Documents/DnModule with the body served for it.
    EXPECT_EQ(testsupport::readFileText(data / "Documents/DnModule/b5.json"), "five");

    // The heads are read on entry only: the second press finds nothing newer.
    const int before = moduleRequests();
    press(ScreenId::kDownloadModule, "Start Brask Data Downloads");
    EXPECT_EQ(screen->getLastMessage(), DownloadModuleEventTarget::kNothingToDownloadText);
    EXPECT_EQ(moduleRequests(), before);

    press(ScreenId::kDownloadModule, "To Title");
    frames(40);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kResourceFork}));
}

TEST_F(DownloadScreenTest, AFailedFileSaysDownloadFailAndKeepsTheRevision) {
    // The file b5.json answers 404, so the sound download fails.
    script(text("four"), R"({"kind": "raw", "status": 404, "body": "gone"})");
    show({ScreenId::kDownloadModule});
    ASSERT_TRUE(headsArrive());
    press(ScreenId::kDownloadModule, "Start Brask Sounds Downloads");
    ASSERT_TRUE(messageArrives(1));
    EXPECT_EQ(downloads()->getLastMessage(), DownloadModuleEventTarget::kFailText);
    EXPECT_EQ(textOf(downloads()->labelSoundCurrentRevision), "0");
    // The failed download leaves the sound project's stored revision at 0.
    EXPECT_EQ(DownloadModuleWrapper::getInstance()->revisionWithProjectName(DownloadModuleEventTarget::kSoundProject), 0);
}

TEST_F(DownloadScreenTest, OutsideTheInHouseNetworkNothingIsAskedOrDownloaded) {
    // A private address outside the 10.x range, a public address and an empty address all count as
    // outside. No module request is sent, and the head labels show the no-server text.
    for (const char* address : {"192.168.10.4", "110.0.0.1", ""}) {
        SCOPED_TRACE(address);
        device.addresses = {{"en0", false, address}};
        script(text("four"), text("five"));
        const int before = moduleRequests();
        show({ScreenId::kDownloadModule});
        EXPECT_FALSE(downloads()->isInHouse());
        EXPECT_EQ(downloads()->getLastMessage(), DownloadModuleEventTarget::kNotInHouseText);
        EXPECT_EQ(textOf(downloads()->labelBraskHeadRevision), DownloadModuleEventTarget::kNoServerText);
        EXPECT_EQ(textOf(downloads()->labelSoundHeadRevision), DownloadModuleEventTarget::kNoServerText);
        press(ScreenId::kDownloadModule, "Start Brask Sounds Downloads");
        EXPECT_EQ(downloads()->getLastMessage(), DownloadModuleEventTarget::kNothingToDownloadText);
        EXPECT_EQ(moduleRequests(), before);
    }
    // Only the Wi-Fi's own IPv4 address counts.
    device.addresses = {{"en1", false, "10.0.0.9"}, {"en0", true, "fe80::2"}};
    show({ScreenId::kDownloadModule});
    EXPECT_FALSE(downloads()->isInHouse());

    // The setting stands for the device's address, for developers and tools.
    setenv("RUNNER_DEVICE_ADDRESS", "10.9.9.9", 1);
    GameSettings::getInstance()->reload();
    show({ScreenId::kDownloadModule});
    EXPECT_TRUE(downloads()->isInHouse());
    unsetenv("RUNNER_DEVICE_ADDRESS");
    GameSettings::getInstance()->reload();
}

TEST(DownloadModuleFileNames, OnlyPlainNamesMaySaveAFile) {
    // Rejected: empty, "." and "..", either path separator, and a control character.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "bad\x01name"}) {
        EXPECT_FALSE(DownloadModule::isSafeFileName(name)) << name;
    }
    // The length-5 std::string keeps the embedded NUL, which a plain C string would cut off.
    EXPECT_FALSE(DownloadModule::isSafeFileName(std::string("nul\0x", 5)));
    // Names that only begin with dots, such as "..hidden", are accepted.
    for (const char* name : {"a.txt", "..hidden", "sound-01.ogg"}) {
        EXPECT_TRUE(DownloadModule::isSafeFileName(name)) << name;
    }
}

}  // namespace
