#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLGuestMigrationDataConnect.h"
#include "game/foundation/ScreenId.h"
#include "game/screens/MigrationCheckPopupEventTarget.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"

using namespace VRKLibrary;

namespace {

// The social network's account as the migrationCheck route returns it; its fields reach the
// conflict labels formatted, e.g. lv "9" and nickName "FbMe" become "Lv.9 FbMe" and coin "1234567"
// becomes "1,234,567 Coins".
constexpr char kServerAccount[] =
    R"({"data": {"memberSeq": "777", "nickName": "FbMe", "lv": "9", "coin": "1234567", "gem": "12"}})";

// A guest in the lobby moves to the social network through the migration check, the
// conflict popups and the restart, against the social-network stand-in and
// the game-server peer.
class GuestMigrationScreensTest : public shoptest::ShopScreenFixture {
protected:
    void TearDown() override {
        // Targets are cleared and the director purged only when a director exists; the base
        // TearDown runs in every case.
        if (director != nullptr) {
            // The screens' connects go before the account they point into.
            screens->clearTargets();
            director->purgeDirector();
        }
        ShopScreenFixture::TearDown();
    }

    // The guest (member 900) with its wallet, and the server's answers.
    TWLSocialUser* logInGuest(int coins, const std::string& checkAnswer) {
        // The device's record as the first start leaves it.
        initLocalUserRecord();
        m_coins = coins;
        m_checkAnswer = checkAnswer;
        // serverScript reads the two fields stored just above, so they must be set first; the
        // empty argument adds no default route.
        peer->setScript(serverScript(""));
        TWLSocialManager* social = TWLSocialManager::getInstance();
        auto loginData = std::make_unique<VRKGuestLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName("VENDOR-UUID");
        social->setLocalMode(false);
        // createMe takes ownership of the login data through the moved unique_ptr, and the record
        // arrives from the peer later, hence the wait before returning.
        social->createMe(std::move(loginData), nullptr);
        EXPECT_TRUE(waitUntil([social] { return social->getMe()->isRecordLoaded(); }));
        return social->getMe();
    }
    // The guest's account, the migration's calls, and what every other call gets.
    std::string serverScript(const std::string& otherCalls) const {
        // Builds the peer's JSON around the stored fields: with 20001 coins and no other calls,
        // the guest record carries "coin": 20001 and the outer object closes right after routes; a
        // non-empty otherCalls adds a "default" member beside "routes", not inside it.
        return std::string(R"({"routes": {"/member/guestDefaultUserInfo.vq": {"kind": "account",
            "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3", "exp": 0, "coin": )") +
               std::to_string(m_coins) + R"(, "gem": 30}}, "/member/migrationCheck.vq": )" + m_checkAnswer +
               R"(, "/member/migrationToFacebook.vq": {"data": {}}})" +
               (otherCalls.empty() ? "" : ", \"default\": " + otherCalls) + "}";
    }
    // The calls of a new start-up wait until the test releases them, so the
    // restarted game stays at its loading screen.
    void holdTheStartUp() const { peer->setScript(serverScript(R"({"hold": "start-up"})")); }

    MigrationCheckPopupEventTarget* migration() {
        return screen<MigrationCheckPopupEventTarget>(ScreenId::kMigrationCheck);
    }
    TWLLoginConflictEventTarget* conflict() { return screen<TWLLoginConflictEventTarget>(ScreenId::kLoginConflict); }
    // Returns the named parameter of the one migration request; with none or several sent it
    // returns text like "<0 moves>", so a comparison with a member number fails and shows the
    // count.
    std::string moved(const char* name) const {
        const auto sent = peer->requestsTo("member/migrationToFacebook.vq");
        return sent.size() == 1 ? param(sent[0], name) : "<" + std::to_string(sent.size()) + " moves>";
    }

private:
    // Written into the guest record's coin field by serverScript; the tests expect 20001 to bring
    // up the conflict popup and 20000 not to.
    int m_coins = 0;
    std::string m_checkAnswer;
};

TEST_F(GuestMigrationScreensTest, KeepingTheDevicesProgressGoesThroughTheConflictAndTheConfirmToARestart) {
    logInGuest(20001, kServerAccount);
    open(ScreenId::kMigrationCheck);
    ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoginConflict); }));
    EXPECT_FALSE(screens->isShown(ScreenId::kNetworkWait)) << "the wait overlay makes way for the popup";
    EXPECT_STREQ(conflict()->m_pUserNameLabelTTF->getString(), "Lv.9 FbMe");
    EXPECT_STREQ(conflict()->m_pUserDescriptionLabelTTF->getString(),
                 "12 Gems, 1,234,567 Coins\n0 Wendler(s), 0 Charm(s)");
    // While the choice is open, nothing has been moved yet.
    EXPECT_TRUE(peer->requestsTo("member/migrationToFacebook.vq").empty());

    tap(conflict()->m_pSyncDeviceDataButton);
    frame();
    ASSERT_TRUE(screens->isShown(ScreenId::kLoginConflictRestore));
    auto* confirm = screen<TWLLoginConflictRestoreEventTarget>(ScreenId::kLoginConflictRestore);
    EXPECT_STREQ(confirm->m_pRemainUserNameLabelTTF->getString(), "Lv.3 Guest");
    EXPECT_STREQ(confirm->m_pDeletedUserNameLabelTTF->getString(), "Lv.9 FbMe");
    EXPECT_STREQ(confirm->m_pDeletedUserDescriptionLabelTTF->getString(),
                 "12 Gems, 1,234,567 Coins\n0 Wendler(s), 0 Charm(s)");
    // Set before OK so the restarted game's calls are held and the loading screen stays up for the
    // checks below.
    holdTheStartUp();
    tap(confirm->m_pOKButton);
    ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoading); }));
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "Guest") << "the kept account is the device's";
    // Keeping the device's progress keeps guest 900 and disables the social account 777.
    EXPECT_EQ(moved("memberSeq"), "900");
    EXPECT_EQ(moved("disableMemberSeq"), "777");
    frames(45);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLoading})) << "the game starts over at the loading screen";
    // Once the restart is under way, a return to the foreground no longer cancels the migration.
    EXPECT_FALSE(migration()->isCancelOnForeground());
    peer->release("start-up");
}

// Loading the social account reverses the roles of the previous test: 777 is kept, 900 disabled,
// and the local record takes the social account's name.
TEST_F(GuestMigrationScreensTest, LoadingTheSocialNetworksAccountRetiresTheGuest) {
    logInGuest(50000, kServerAccount);
    open(ScreenId::kMigrationCheck);
    ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoginConflict); }));
    tap(conflict()->m_pLoadFacebookAccountButton);
    frame();
    ASSERT_TRUE(screens->isShown(ScreenId::kLoginConflictLoad));
    auto* confirm = screen<TWLLoginConflictLoadEventTarget>(ScreenId::kLoginConflictLoad);
    EXPECT_STREQ(confirm->m_pRemainUserNameLabelTTF->getString(), "Lv.9 FbMe");
    EXPECT_STREQ(confirm->m_pDeletedUserNameLabelTTF->getString(), "Lv.3 Guest");
    tap(confirm->m_pOKButton);
    ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoading); }));
    EXPECT_EQ(getLocalUserValue(kMyUserKey, "nickName"), "FbMe");
    // The move is read only after every request has settled, so it has surely reached the peer.
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(moved("memberSeq"), "777");
    EXPECT_EQ(moved("disableMemberSeq"), "900");
    frames(45);
}

// With 20000 coins the migration goes straight to the loading screen and the conflict popup is
// never attached.
TEST_F(GuestMigrationScreensTest, AnUntouchedGuestMovesWithoutAnyPopup) {
    logInGuest(20000, kServerAccount);
    open(ScreenId::kMigrationCheck);
    ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoading); }));
    EXPECT_EQ(conflict()->getParent(), nullptr);
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(moved("memberSeq"), "777");
    EXPECT_EQ(moved("disableMemberSeq"), "900");
    frames(45);
}

TEST_F(GuestMigrationScreensTest, ClosingOrCancellingLeavesTheGuestAGuestAndAnswersDoNotCarryOver) {
    // 0: close the conflict popup; 1: cancel the restore confirm; 2: cancel the load confirm.
    for (int way = 0; way < 3; ++way) {
        // Each way starts from a fresh lobby, an empty peer script, a purged social manager and a
        // forgotten social network, so nothing from the previous way carries over.
        SCOPED_TRACE(way);
        show({ScreenId::kLobby});
        peer->setScript("{}");
        TWLSocialManager::purgeInstance();
        testsupport::forgetSocialNetwork();
        TWLSocialUser* me = logInGuest(20001, kServerAccount);
        open(ScreenId::kMigrationCheck);
        ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoginConflict); }));
        // A new showing of the conflict popup starts with no choice, even after an earlier way
        // picked one.
        EXPECT_EQ(conflict()->getChoice(), TWLLoginConflictEventTarget::kChoiceNone) << "a new showing, no answer";
        EXPECT_TRUE(migration()->isCancelOnForeground());
        if (way == 0) {
            tap(conflict()->m_pCloseButton);
        } else {
            tap(way == 1 ? conflict()->m_pSyncDeviceDataButton : conflict()->m_pLoadFacebookAccountButton);
            frame();
            const ScreenId::Value id = way == 1 ? ScreenId::kLoginConflictRestore : ScreenId::kLoginConflictLoad;
            auto* confirm = screen<TWLLoginConflictLoadEventTarget>(id);
            ASSERT_TRUE(screens->isShown(id));
            EXPECT_FALSE(confirm->isConfirmed());
            tap(confirm->m_pCancelButton);
        }
        // Closing or cancelling returns to the lobby alone, sends no move and leaves the user
        // logged in as a guest.
        ASSERT_TRUE(framesThenSettled(2));
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        EXPECT_TRUE(peer->requestsTo("member/migrationToFacebook.vq").empty());
        EXPECT_EQ(me->getLoginType(), VRKSocialLoginData::kLoginTypeGuest);
        // Once closed, the migration no longer asks to be cancelled on a later return to the
        // foreground.
        EXPECT_FALSE(migration()->isCancelOnForeground()) << "the closed popup is not stopped again later";
    }
}

TEST_F(GuestMigrationScreensTest, ReturningToTheForegroundDuringTheChoiceClosesEverything) {
    logInGuest(20001, kServerAccount);
    open(ScreenId::kMigrationCheck);
    ASSERT_TRUE(waitUntil([this] { return screens->isShown(ScreenId::kLoginConflict); }));
    tap(conflict()->m_pSyncDeviceDataButton);
    frame();
    ASSERT_TRUE(screens->isShown(ScreenId::kLoginConflictRestore));
    ASSERT_TRUE(migration()->isCancelOnForeground());
    // Stands in for the return to the foreground while the restore confirm is up: every migration
    // screen goes and no move is sent.
    migration()->onMigrationState(TWLGuestMigrationDataConnect::kStateStopped);
    ASSERT_TRUE(framesThenSettled(2));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    EXPECT_TRUE(peer->requestsTo("member/migrationToFacebook.vq").empty());
}

TEST_F(GuestMigrationScreensTest, AFailedLoginClosesTheMigration) {
    logInGuest(20001, kServerAccount);
    LocalSocialNetwork::getInstance()->script(LocalSocialNetwork::Traffic::Login, LocalSocialNetwork::Answer::Fail);
    open(ScreenId::kMigrationCheck);
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby} && requestsSettled(); }));
    EXPECT_TRUE(peer->requestsTo("member/migrationCheck.vq").empty());
}

TEST_F(GuestMigrationScreensTest, TheSocialLoginIsNotCancelledByTheReturnAndARefusalShowsTheSettingsPopup) {
    logInGuest(20001, kServerAccount);
    // Leave keeps the social login unanswered, so the connect stays in its login state.
    LocalSocialNetwork::getInstance()->script(LocalSocialNetwork::Traffic::Login, LocalSocialNetwork::Answer::Leave);
    open(ScreenId::kMigrationCheck);
    frames(3);
    ASSERT_NE(migration()->getConnect(), nullptr);
    EXPECT_EQ(migration()->getConnect()->getState(), TWLGuestMigrationDataConnect::kStateLogin);
    // During that login the return to the foreground must not cancel the migration.
    EXPECT_FALSE(migration()->isCancelOnForeground()) << "the player may be away logging in";
    // The network's login screen says no.
    migration()->getConnect()->onSocialLogin(VRKSocialLoginDelegate::kLoginRefused);
    ASSERT_TRUE(framesThenSettled(2));
    // A refused login ends over the lobby with the settings notice, before any migration check.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kSettingDisabledNotice}));
    EXPECT_TRUE(peer->requestsTo("member/migrationCheck.vq").empty());
}

}  // namespace
