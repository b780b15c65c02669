/*
 * Tests a guest's account calls against a scripted game-server peer that holds the account the
 * server keeps. Local coins, gems, lives, mail and chosen items must change only after the server
 * agrees, and a refused, failed, cancelled or malformed answer must leave them as they were. SetUp
 * resets user defaults, plugs in a catalogue double and freezes the game clock at a fixed server
 * time. useAccount points every account path at one scripted account. logInGuest then creates the
 * guest and waits for its record. Each test fires calls with a recording listener, runs frames
 * until enough answers are heard, and compares the account with what the peer received.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/game/account/StuffCatalogueDouble.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/TWLTimeManager.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

using Catalogue = TWLStuffCatalogue;

// A guest's account calls against the peer's account, which keeps what the
// server holds: the local account must show what the server agreed to, and
// nothing that it refused.
class SocialUserCallsTest : public nettest::GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // A skipped or fatally failed base setup leaves no peer or scheduler to configure, so
        // setup stops here.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        NSUserDefaults::resetStandardUserDefaults();
        registerEmptyScreens();
        // The device-info singleton is dropped so it is built anew, after the scripted device
        // member of this fixture already exists, which the device name and id checks further down
        // rely on.
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
        social()->setStuffCatalogue(&catalogue);
        // Stuff 301, typed as a life pack, is worth 3 lives. That is why lives go from 2 to 2 + 3
        // + 1 after the pack and one accepted life.
        catalogue.entries[{301, Catalogue::kStuffTypeLifePack}] = 3;
        // With the time manager's frame update off, the clock set next stays where it is. This
        // makes send timestamps predictable: 1800000000 s becomes 1800000000000 ms.
        scheduler->unscheduleUpdateForTarget(TWLTimeManager::getInstance());
        setClock(1800000000.0);
    }

    void TearDown() override {
        testsupport::forgetAccount();
        GameServerFixture::TearDown();
    }

    // Feeds the time manager an answer shaped like the server's, giving the time in milliseconds
    // and a far-off next reset. Any test can move the clock with it, as the life-sending test does
    // with 5000 s.
    static void setClock(double seconds) {
        engine::GEDictionary* answer = engine::GEDictionary::create();
        answer->setObject(engine::GEString::create(std::to_string(secondsToMillis(seconds))), "timeMillis");
        answer->setObject(engine::GEString::create("9000000000000"), "nextResetTime");
        ASSERT_TRUE(TWLTimeManager::getInstance()->applyServerTime(answer));
    }

    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }

    // Every user path answered by the peer's account.
    void useAccount(const std::string& account) const {
        std::string routes;
        for (const char* path :
             {"member/guestDefaultUserInfo.vq", "member/defaultUserInfo.vq", "shop/buyStuff.vq",
              "reward/giveMeCoinRequest.vq", "reward/giveMeGemRequest.vq", "game/acceptLife.vq",
              "game/myMailList.vq", "game/sendLife.vq", "member/lastWeekWiner.vq", "member/migrationCheck.vq",
              "member/migrationToFacebook.vq"}) {
            // Entries are joined with commas, the first without one, giving
            // "/member/guestDefaultUserInfo.vq": <account>,"/member/defaultUserInfo.vq":
            // <account>, and so on. The account text is spliced in as raw JSON, so it must be a
            // valid JSON value.
            routes += std::string(routes.empty() ? "" : ",") + "\"/" + path + "\": " + account;
        }
        peer->setScript("{\"routes\": {" + routes + "}}");
    }

    TWLSocialUser* logInGuest() {
        // "VENDOR-UUID" as the guest's user name is the device id that reappears in the migration
        // and guest-info requests once a member number is stored.
        auto loginData = std::make_unique<VRKGuestLoginData>();
        loginData->setOwnAccount(true);
        loginData->setUserName("VENDOR-UUID");
        social()->setLocalMode(false);
        social()->createMe(std::move(loginData), nullptr);
        // EXPECT, not ASSERT, so the guest is still returned when the record never loads, and
        // later checks fail with their own messages.
        EXPECT_TRUE(runFramesUntil([] { return social()->getMe()->isRecordLoaded(); }));
        return social()->getMe();
    }

    // Runs frames until the caller has heard as many answers.
    bool answered(std::size_t count) { return runUntilHeard(count); }

    // The social manager is given this member's address in SetUp, so the double lives exactly as
    // long as the fixture.
    accounttest::StuffCatalogueDouble catalogue;
    gametest::ScriptedDevicePlatform device;
};

// The scripted server account: member 900 with 1000 coins, 20 gems, 2 lives and one mail (box 51)
// from member 7. In the numbers checked below, buyType 1 items cost coins (103 at 300, 205 at 100)
// and buyType 2 items cost gems (4 at 9, 301 at 5).
constexpr char kAccount[] = R"({"kind": "account",
  "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3", "coin": 1000, "gem": 20, "lifeCount": 2},
  "mails": [{"mailBoxSeq": 51, "fromMemberSeq": 7}],
  "stuff": {"103": {"buyType": 1, "price": 300}, "301": {"buyType": 2, "price": 5, "lives": 3},
            "205": {"buyType": 1, "price": 100}, "4": {"buyType": 2, "price": 9}}})";

TEST_F(SocialUserCallsTest, PurchasesRewardsAndAcceptedLivesShowWhatTheServerAgreedTo) {
    useAccount(kAccount);
    TWLSocialUser* me = logInGuest();
    ASSERT_EQ(me->getCoins(), 1000);
    ASSERT_EQ(me->getMailBoxCount(), 1);
    nettest::RecordingListener caller("caller", &heard);
    int petWhenCallerHeard = -1;
    // The caller's callback records the pet at the moment it hears the answer, to show that the
    // user applied the answer first.
    caller.onAnswer = [&](VRKHttpRequest*) { petWhenCallerHeard = me->getLastUsedPetSeq(); };

    me->requestBuyStuff(103, Catalogue::kStuffTypePet, 300, listeners({&caller}));
    EXPECT_EQ(me->getLastUsedPetSeq(), 0) << "nothing changes before the server agreed";
    EXPECT_EQ(me->getInventory()->getItemCount(103), nullptr);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(petWhenCallerHeard, 103) << "the user reads the answer before the caller";
    EXPECT_EQ(me->getInventory()->getItemCount(103)->count, 1);
    EXPECT_EQ(me->getCoins(), 700);
    caller.onAnswer = nullptr;

    // Six more calls: a character, a life pack and a boost, plus a coin reward, a gem reward and
    // an accepted life. Together with the first purchase they make seven answers in all.
    me->requestBuyStuff(4, Catalogue::kStuffTypeCharacter, 9, listeners({&caller}));
    me->requestBuyStuff(301, Catalogue::kStuffTypeLifePack, 5, listeners({&caller}));
    me->requestBuyStuff(205, Catalogue::kStuffTypeBoost, 100, listeners({&caller}));
    me->requestCoinReward(50, "video", listeners({&caller}));
    me->requestGemReward(2, "video", listeners({&caller}));
    me->requestAcceptLife(51, me->getMemberSeq(), listeners({&caller}));
    ASSERT_TRUE(answered(7));
    EXPECT_EQ(me->getLastUsedCharacterSeq(), 4);
    EXPECT_EQ(me->getLastUsedPetSeq(), 103) << "a boost is no choice of pet or character";
    // The boost bought is counted once under kind 0.
    EXPECT_EQ(me->getInventory()->getKindCount(0), 1);
    EXPECT_EQ(me->getLifeCount(), 2 + 3 + 1);
    EXPECT_EQ(me->getMailBoxCount(), 0);
    // 1000 coins minus the pet at 300 and the boost at 100, plus the 50-coin reward, makes 650.
    EXPECT_EQ(me->getCoins(), 1000 - 300 - 100 + 50);
    // 20 gems minus the character at 9 and the life pack at 5, plus the 2-gem reward, makes 8.
    EXPECT_EQ(me->getGems(), 20 - 9 - 5 + 2);
    for (const nettest::Heard& answer : heard) {
        EXPECT_EQ(answer.code, 200) << answer.requestName;
    }

    const auto buys = peer->requestsTo("shop/buyStuff.vq");
    ASSERT_EQ(buys.size(), 4u);
    // Purchases reach the peer in call order (103, 4, 301, 205), so index 2 is the life pack.
    EXPECT_EQ(param(buys[2], "stuffSeq"), "301");
    EXPECT_EQ(param(buys[2], "price"), "5");
    EXPECT_EQ(param(buys[2], "memberSeq"), "900");
    const auto rewards = peer->requestsTo("reward/giveMeCoinRequest.vq");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(param(rewards[0], "amount"), "50");
    EXPECT_EQ(param(rewards[0], "fromWhere"), "video");
    const auto accepted = peer->requestsTo("game/acceptLife.vq");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(param(accepted[0], "mailBoxSeq"), "51");
    EXPECT_EQ(param(accepted[0], "memberSeq"), "900");

    // The server's record says the same.
    const int coins = me->getCoins();
    const int gems = me->getGems();
    const int lives = me->getLifeCount();
    // A silent refresh rereads the record from the peer, so matching values show that the local
    // bookkeeping and the server's account agree.
    me->refreshSilently();
    ASSERT_TRUE(runFramesUntil([&] { return me->isRecordLoaded(); }));
    EXPECT_EQ(me->getCoins(), coins);
    EXPECT_EQ(me->getGems(), gems);
    EXPECT_EQ(me->getLifeCount(), lives);
    EXPECT_EQ(me->getMailBoxCount(), 0);
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(SocialUserCallsTest, RefusedFailedOrCancelledCallsLeaveTheAccountAsItWas) {
    useAccount(kAccount);
    TWLSocialUser* me = logInGuest();
    nettest::RecordingListener caller("caller", &heard);

    // A price the catalogue does not ask: refused.
    me->requestBuyStuff(103, Catalogue::kStuffTypePet, 1, listeners({&caller}));
    // Each refusal or failure below raises one popup, and the count keeps growing across steps: 1,
    // then 2, then 3.
    ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == 1; }));
    // A mailbox entry the server does not hold.
    me->requestAcceptLife(99, me->getMemberSeq(), listeners({&caller}));
    ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == 2; }));
    EXPECT_EQ(me->getLastUsedPetSeq(), 0);
    EXPECT_EQ(me->getInventory()->getItemCount(103), nullptr);
    EXPECT_EQ(me->getCoins(), 1000);
    EXPECT_EQ(me->getLifeCount(), 2);
    EXPECT_EQ(me->getMailBoxCount(), 1);

    // A server that is not there for the reward.
    peer->setScript(R"({"routes": {"/reward/giveMeCoinRequest.vq": {"status": 500}}})");
    me->requestCoinReward(50, "video", listeners({&caller}));
    ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == 3; }));
    EXPECT_EQ(me->getCoins(), 1000);

    // Cancelled with everything pending before the answer came.
    peer->setScript(R"({"routes": {"/reward/giveMeGemRequest.vq": {"delay": 0.3}}})");
    me->requestGemReward(5, "video", listeners({&caller}));
    ASSERT_TRUE(runFramesUntil([&] { return !peer->requestsTo("reward/giveMeGemRequest.vq").empty(); }));
    manager()->cancelAll();
    runFramesFor(std::chrono::milliseconds(500));
    EXPECT_EQ(me->getGems(), 20);
    // A cancelled call reaches neither the account nor the caller.
    EXPECT_TRUE(heard.empty()) << "failures of these calls are not told";
}

TEST_F(SocialUserCallsTest, ARewardCreditsWhatTheServersAnswerGrants) {
    useAccount(kAccount);
    TWLSocialUser* me = logInGuest();
    nettest::RecordingListener caller("caller", &heard);
    struct Case {
        const char* name;
        const char* answer;  // the reward path's answer
        int asked;
        int credited;
    };
    // Each case sends the same answer to the coin and gem reward paths. Asking for 20 yields 15
    // when the server names 15, the full 20 when no amount is named, and 0 when the amount is
    // negative or not a number.
    const Case cases[] = {
        {"the server's own amount", R"({"code": 200, "data": {"amount": "15"}})", 20, 15},
        {"an answer that names no amount grants what was asked", R"({"code": 200, "data": {}})", 20, 20},
        {"a negative amount takes nothing away", R"({"code": 200, "data": {"amount": "-40"}})", 20, 0},
        {"an amount that is no number", R"({"code": 200, "data": {"amount": "many"}})", 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer->setScript(std::string(R"({"routes": {"/reward/giveMeCoinRequest.vq": )") + c.answer +
                        R"(, "/reward/giveMeGemRequest.vq": )" + c.answer + "}}");
        // `heard` is cleared for each case, so answered(2) waits for exactly this case's two
        // rewards.
        heard.clear();
        const int coins = me->getCoins();
        const int gems = me->getGems();
        me->requestCoinReward(c.asked, "AdColony - Coin Shop", listeners({&caller}));
        me->requestGemReward(c.asked, "AdColony - Gem Shop", listeners({&caller}));
        // Nothing is credited before the answer arrives.
        EXPECT_EQ(me->getCoins(), coins);
        ASSERT_TRUE(answered(2));
        EXPECT_EQ(me->getCoins(), coins + c.credited);
        EXPECT_EQ(me->getGems(), gems + c.credited);
    }
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(SocialUserCallsTest, AnAcceptedLifeNeverTakesTheMailboxBelowNone) {
    useAccount(kAccount);
    TWLSocialUser* me = logInGuest();
    // A mailbox count of 0 before accepting mail 51 shows that the count stops at 0 rather than
    // going to -1, while the life is still credited, taking lives from 2 to 3.
    me->setMailBoxCount(0);
    nettest::RecordingListener caller("caller", &heard);
    me->requestAcceptLife(51, me->getMemberSeq(), listeners({&caller}));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(heard[0].code, 200);
    EXPECT_EQ(me->getLifeCount(), 3);
    EXPECT_EQ(me->getMailBoxCount(), 0);
}

TEST_F(SocialUserCallsTest, ALifeSentStartsTheFriendsHourOnlyOnceTheServerHasIt) {
    useAccount(kAccount);
    TWLSocialUser* me = logInGuest();
    engine::GEDictionary* record = engine::GEDictionary::create();
    record->setObject(engine::GEString::create("7"), "memberSeq");
    record->setObject(engine::GEString::create("Bob"), "nickName");
    // Bob, member 7, becomes a friend; his record carries only a member number and a name.
    social()->addFriend(record);
    TWLSocialUser* bob = social()->findUserByMemberSeq(7);
    ASSERT_NE(bob, nullptr);
    const int removalsBefore = LocalSocialNetwork::getInstance()->getOverlayRemovalCount();

    nettest::RecordingListener caller("caller", &heard);
    bob->requestSendLife(me->getMemberSeq(), 7, "req-1", listeners({&caller}));
    // While the send is pending, the cooldown is below zero, meaning no hour has started.
    EXPECT_LT(bob->getLifeRequestCooldown(), 0.0);
    ASSERT_TRUE(answered(1));
    // The stamp is the frozen clock in milliseconds: 1800000000 s becomes 1800000000000, and the
    // cooldown is then a full hour, 3600 s.
    EXPECT_EQ(bob->getLifeRequestTimestamp(), INT64_C(1800000000000));
    EXPECT_DOUBLE_EQ(bob->getLifeRequestCooldown(), 3600.0);
    // One overlay removal follows each send answer. It happens on success here and again on the
    // failure below, taking the count to before + 2.
    EXPECT_EQ(LocalSocialNetwork::getInstance()->getOverlayRemovalCount(), removalsBefore + 1);
    const auto sent = peer->requestsTo("game/sendLife.vq");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(param(sent[0], "fromMemberSeq"), "900");
    EXPECT_EQ(param(sent[0], "toMemberSeq"), "7");
    EXPECT_EQ(param(sent[0], "requestId"), "req-1");

    // A failed send is told to the caller, quietly, and stamps nothing.
    setClock(1800005000.0);
    peer->setScript(R"({"routes": {"/game/sendLife.vq": {"status": 503}}})");
    bob->requestSendLife(me->getMemberSeq(), 7, "req-2", listeners({&caller}));
    ASSERT_TRUE(answered(2));
    EXPECT_NE(heard[1].code, 200);
    EXPECT_EQ(bob->getLifeRequestTimestamp(), INT64_C(1800000000000));
    EXPECT_EQ(LocalSocialNetwork::getInstance()->getOverlayRemovalCount(), removalsBefore + 2);
    EXPECT_EQ(popupsShown(), 0);
}

// An answer without what the user reads of it is a bad answer: the player's
// account stays as the server last confirmed it.
TEST_F(SocialUserCallsTest, ABadAnswerLeavesThePlayersAccountAsItWas) {
    struct Case {
        const char* name;
        const char* path;
        const char* data;
        std::function<void(TWLSocialUser*)> call;
    };
    const auto refresh = [](TWLSocialUser* me) { me->requestUserInfo(nullptr); };
    const Case cases[] = {
        {"a record that is an empty object", "member/guestDefaultUserInfo.vq", "{}", refresh},
        {"a record that is a list", "member/guestDefaultUserInfo.vq", "[1, 2, 3]", refresh},
        {"a record without its coins", "member/guestDefaultUserInfo.vq",
         R"({"memberSeq": "900", "lv": "3", "gem": 20, "lifeCount": 2})", refresh},
        {"a wallet without its coins", "shop/buyStuff.vq", R"({"remainderGem": "20"})",
         [](TWLSocialUser* me) { me->requestBuyStuff(103, Catalogue::kStuffTypePet, 300, nullptr); }},
        {"owned items that are no list", "member/myInventoryItem.vq", R"({"inventoryItemList": "103"})",
         [](TWLSocialUser* me) { me->requestInventory(nullptr); }},
    };
    useAccount(kAccount);
    TWLSocialUser* me = logInGuest();
    ASSERT_EQ(me->getLevel(), 3);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Failures are cleared for each case, so index 0 is always the failure from this case.
        reactions.failures.clear();
        // Builds, for example, {"routes": {"/member/guestDefaultUserInfo.vq": {"data": {}}}},
        // which replaces the account script for this one path.
        peer->setScript(std::string(R"({"routes": {"/)") + each.path + R"(": {"data": )" + each.data + "}}}");
        each.call(me);
        ASSERT_TRUE(runFramesUntil([this] { return !reactions.failures.empty(); }));
        EXPECT_EQ(reactions.failures[0].path, each.path);
        EXPECT_EQ(reactions.failures[0].code, 0);
        EXPECT_EQ(me->getLevel(), 3);
        EXPECT_EQ(me->getCoins(), 1000);
        EXPECT_EQ(me->getGems(), 20);
        EXPECT_EQ(me->getLifeCount(), 2);
        EXPECT_EQ(me->getLastUsedPetSeq(), 0);
        EXPECT_EQ(me->getInventory()->getItemCount(103), nullptr);
    }
}

TEST_F(SocialUserCallsTest, TheMailListKeepsOnlyMailFromKnownUsers) {
    // The mail route answers with a list of three answers, used one per request in turn: mixed
    // senders, then only unknown senders, then a mailList that is not a list. The guest-info route
    // is scripted directly instead of through useAccount.
    peer->setScript(R"({"routes": {
      "/member/guestDefaultUserInfo.vq": {"data": {"memberSeq": "900", "lv": "1", "coin": "0", "gem": "0",
                                                   "lifeCount": "0", "mailBoxCount": "9"}},
      "/game/myMailList.vq": [
        {"data": {"mailList": [{"mailBoxSeq": 1, "fromMemberSeq": 7}, {"mailBoxSeq": 2, "fromMemberSeq": 8},
                               {"mailBoxSeq": 3, "fromMemberSeq": 9}, {"mailBoxSeq": 4, "fromMemberSeq": 7},
                               "not a mail", {"mailBoxSeq": 5, "fromMemberSeq": 10},
                               {"mailBoxSeq": 6, "fromMemberSeq": 11}]}},
        {"data": {"mailList": [{"mailBoxSeq": 7, "fromMemberSeq": 12}, {"mailBoxSeq": 8, "fromMemberSeq": 13}]}},
        {"data": {"mailList": "none"}}]}})");
    TWLSocialUser* me = logInGuest();
    engine::GEDictionary* record = engine::GEDictionary::create();
    record->setObject(engine::GEString::create("7"), "memberSeq");
    // Member 7 is the only friend added, so only mail from 7 can be kept.
    social()->addFriend(record);

    nettest::RecordingListener caller("caller", &heard);
    const std::string key = me->requestMailList(listeners({&caller}));
    // The returned key names a request that is already pending before any frame runs.
    EXPECT_TRUE(manager()->isPending(key));
    ASSERT_TRUE(answered(1));
    // From the first list, boxes 1 and 4 (both from 7) are kept. The entry "not a mail" and the
    // unknown senders 8 to 11 are dropped, and the caller receives the kept list with its values
    // as strings.
    EXPECT_EQ(heard[0].dataJson,
              R"({"mailList":[{"mailBoxSeq":"1","fromMemberSeq":"7"},{"mailBoxSeq":"4","fromMemberSeq":"7"}]})")
        << "the caller sees the list as kept";
    EXPECT_EQ(me->getMailBoxCount(), 2);
    EXPECT_EQ(param(peer->requestsTo("game/myMailList.vq")[0], "memberSeq"), "900");

    me->requestMailList(listeners({&caller}));
    ASSERT_TRUE(answered(2));
    // Senders 12 and 13 are unknown, so the list is emptied and the count drops to 0.
    EXPECT_EQ(heard[1].dataJson, R"({"mailList":[]})");
    EXPECT_EQ(me->getMailBoxCount(), 0);

    // A list that is none is a bad answer: the count stays as it was.
    me->setMailBoxCount(4);
    me->requestMailList(nullptr);
    ASSERT_TRUE(runFramesUntil([this] { return !reactions.failures.empty(); }));
    EXPECT_EQ(reactions.failures[0].path, "game/myMailList.vq");
    EXPECT_EQ(me->getMailBoxCount(), 4);
}

TEST_F(SocialUserCallsTest, TheMovesToTheSocialNetworkSendTheDeviceAndNeverPrintThePushToken) {
    constexpr char kToken[] = "push-token-never-printed-5d1f";
    TWLNotificationManager::getInstance()->setPushToken(kToken);
    useAccount(kAccount);
    testing::internal::CaptureStdout();
    TWLSocialUser* me = logInGuest();
    nettest::RecordingListener caller("caller", &heard);
    me->requestMigrationCheck("fb-77", "F", listeners({&caller}));
    me->requestMigrationToFacebook(900, 900, "access-token", "fb-77", listeners({&caller}));
    me->requestLastWeekWinners(900, listeners({&caller}));
    const bool allAnswered = answered(3);
    // Capture ends before any ASSERT can return early, so stdout is never left captured. The
    // output covers the login and the three calls.
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(allAnswered);
    EXPECT_EQ(output.find(kToken), std::string::npos) << output;

    const auto info = peer->requestsTo("member/guestDefaultUserInfo.vq");
    ASSERT_EQ(info.size(), 1u);
    // The push token must still reach the server as a request parameter while never appearing in
    // the printed output.
    EXPECT_EQ(param(info[0], "pushToken"), kToken);
    const auto check = peer->requestsTo("member/migrationCheck.vq");
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(param(check[0], "socialUid"), "fb-77");
    EXPECT_EQ(param(check[0], "socialType"), "F");
    const auto move = peer->requestsTo("member/migrationToFacebook.vq");
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(param(move[0], "memberSeq"), "900");
    EXPECT_EQ(param(move[0], "disableMemberSeq"), "900");
    EXPECT_EQ(param(move[0], "accessToken"), "access-token");
    EXPECT_EQ(param(move[0], "fbUid"), "fb-77");
    EXPECT_EQ(param(move[0], "deviceId"), "VENDOR-UUID");
    // The device name and version come from the scripted device platform.
    EXPECT_EQ(param(move[0], "deviceName"), "iPhone-iPhone OS-7.1");
    EXPECT_EQ(param(move[0], "pushToken"), kToken);
    EXPECT_EQ(param(peer->requestsTo("member/lastWeekWiner.vq")[0], "memberSeq"), "900");
}

TEST_F(SocialUserCallsTest, AGuestSendsTheStoredMemberNumberOnceThereIsOne) {
    useAccount(kAccount);
    device.version = "6.1";
    TWLSocialUser* me = logInGuest();
    // The login stored the server's member number, 900, in user defaults.
    EXPECT_EQ(userDefaultsGetInt(TWLSocialUser::kUserMemberSeqKey, -1), 900);
    // Overwriting it with 555 shows that the next request uses the stored value rather than the
    // player's 900.
    userDefaultsSetInt(TWLSocialUser::kUserMemberSeqKey, 555);
    me->refreshSilently();
    ASSERT_TRUE(runFramesUntil([&] { return me->isRecordLoaded(); }));
    const auto info = peer->requestsTo("member/guestDefaultUserInfo.vq");
    ASSERT_EQ(info.size(), 2u);
    // On the first request no number is stored, so the guest sends the device's own id and member
    // number 0. Once a number is stored, it sends the user name "VENDOR-UUID" with that number.
    EXPECT_EQ(param(info[0], "deviceId"), "component-hash") << "no number stored yet: the device's own id";
    EXPECT_EQ(param(info[0], "memberSeq"), "0");
    EXPECT_EQ(param(info[1], "deviceId"), "VENDOR-UUID");
    EXPECT_EQ(param(info[1], "memberSeq"), "555") << "the stored number, not the player's 900";
}

}  // namespace
