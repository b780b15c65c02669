#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/foundation/ScreenId.h"
#include "game/net/TWLTimeManager.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/TWLMainRankBackground.h"

namespace ranktest {

// The server's clock in the tests: a Monday noon, the reset a week later.
constexpr double kNow = 1700000000.0;

// A friend's record as the game server lists it.
struct FriendRecord {
    int memberSeq = 0;
    std::string name;
    int score = 0;
    // "F" social network, "D" dummy, "N" covered dummy.
    std::string platform = "F";
    // Seconds before now that the player last sent this friend a life; 0: never.
    double lifeSentAgo = 0.0;
};

// The whole game's screens with the lobby shown, a player logged in against
// the game-server peer and the friends it lists, and the ranking board in
// the lobby's panel area as the lobby places it.
class RankingFixture : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        VRKLibrary::TWLFacebookAppRequestManager::purgeInstance();
        setClock(kNow, kNow + 7 * 86400.0 - 1.0);
    }

    void TearDown() override {
        if (board != nullptr) {
            if (boardIsOurs) {
                board->removeFromParent(true);
            }
            board->release();
            board = nullptr;
        }
        ShopScreenFixture::TearDown();
    }

    // The server's time and next reset (seconds); the clock runs on with the frames.
    static void setClock(double now, double nextReset) {
        engine::GEDictionary* data = engine::GEDictionary::create();
        data->setObject(engine::GEString::create(std::to_string(static_cast<long long>(now * 1000.0))),
                        "timeMillis");
        data->setObject(engine::GEString::create(std::to_string(static_cast<long long>((nextReset - 1.0) * 1000.0))),
                        "nextResetTime");
        TWLTimeManager::getInstance()->applyServerTime(data);
    }
    static double now() { return TWLTimeManager::getInstance()->getCurrentTime(); }

    static std::string friendJson(const FriendRecord& record) {
        std::string json = "{\"memberSeq\": \"" + std::to_string(record.memberSeq) + "\", \"nickName\": \"" +
                           record.name + "\", \"currentScore\": \"" + std::to_string(record.score) +
                           "\", \"lv\": \"4\", \"platformType\": \"" + record.platform + "\", \"socialId\": \"fb" +
                           std::to_string(record.memberSeq) + "\", \"picture\": \"dummy01\"";
        if (record.lifeSentAgo > 0.0) {
            json += ", \"lifeRequestTimestamp\": \"" +
                    std::to_string(static_cast<long long>((now() - record.lifeSentAgo) * 1000.0)) + "\"";
        }
        return json + "}";
    }

    // The player (member 900) with the score and lives, and the friends the
    // peer lists; moreAnswers, the peer's answers to other paths.
    void scriptServer(int myScore, const std::vector<FriendRecord>& friends, int mailBoxCount = 0, int lives = 5,
                      std::map<std::string, std::string> moreAnswers = {}) {
        std::string list;
        for (const FriendRecord& record : friends) {
            list += std::string(list.empty() ? "" : ", ") + friendJson(record);
        }
        const std::string me = R"({"data": {"memberSeq": "900", "nickName": "Me", "lv": "7", "currentScore": ")" +
                               std::to_string(myScore) + R"(", "mailBoxCount": ")" + std::to_string(mailBoxCount) +
                               R"(", "coin": "0", "gem": "0", "lifeCount": ")" + std::to_string(lives) + R"("}})";
        moreAnswers["/member/guestDefaultUserInfo.vq"] = me;
        moreAnswers["/member/defaultUserInfo.vq"] = me;
        moreAnswers["/member/friendList.vq"] = R"({"data": {"friendList": [)" + list + "]}}";
        scriptWellFormed(std::move(moreAnswers));
    }

    // Logs the player in (a guest, or a social-network player) and waits for the friend list.
    VRKLibrary::TWLSocialUser* logIn(int loginType) {
        VRKLibrary::TWLSocialManager* social = VRKLibrary::TWLSocialManager::getInstance();
        auto guest = std::make_unique<VRKLibrary::VRKGuestLoginData>();
        guest->setOwnAccount(true);
        guest->setUserName("VENDOR-UUID");
        social->setLocalMode(false);
        social->createMe(std::move(guest), nullptr);
        VRKLibrary::TWLSocialUser* me = social->getMe();
        EXPECT_TRUE(waitUntil([me] { return me->isRecordLoaded(); }));
        if (loginType == VRKLibrary::VRKSocialLoginData::kLoginTypeFacebook) {
            auto login = std::make_unique<VRKLibrary::VRKFacebookLoginData>();
            login->setOwnAccount(true);
            login->setSocialUserId("fb900");
            me->setLoginData(std::move(login));
        }
        EXPECT_TRUE(social->refreshFriends(0, nullptr));
        EXPECT_TRUE(waitUntil([social] { return !social->isFriendRequestPending(); }));
        return me;
    }

    // The player logged in to the social network's stand-in, so its dialogs open.
    static void socialNetworkLogIn() {
        VRKLibrary::VRKFacebookConnect::sharedFacebookConnect()->loginToFacebook();
        for (int round = 0; round < 8 && VRKLibrary::LocalSocialNetwork::getInstance()->waitingAnswerCount() > 0;
             ++round) {
            VRKLibrary::LocalSocialNetwork::getInstance()->deliverAnswers();
        }
    }

    // The friends the social manager holds become these (a guest's list
    // otherwise holds dummy friends).
    static void setFriends(const std::vector<FriendRecord>& friends) {
        VRKLibrary::TWLSocialManager* social = VRKLibrary::TWLSocialManager::getInstance();
        social->removeFriends();
        for (const FriendRecord& record : friends) {
            engine::GEDictionary* data = engine::GEDictionary::create();
            const auto put = [data](const char* key, const std::string& value) {
                data->setObject(engine::GEString::create(value), key);
            };
            put("memberSeq", std::to_string(record.memberSeq));
            put("nickName", record.name);
            put("currentScore", std::to_string(record.score));
            put("lv", "4");
            put("platformType", record.platform);
            put("socialId", "fb" + std::to_string(record.memberSeq));
            put("picture", "dummy01");
            if (record.lifeSentAgo > 0.0) {
                const auto stamp = static_cast<long long>((now() - record.lifeSentAgo) * 1000.0);
                put("lifeRequestTimestamp", std::to_string(stamp));
            }
            social->addFriend(data);
        }
    }

    VRKLibrary::LobbyEventTarget* lobby() {
        return screen<VRKLibrary::LobbyEventTarget>(VRKLibrary::ScreenId::kLobby);
    }

    // The lobby's own board, for behaviour that a second board ticking beside
    // it would repeat (the weekly reset opening a panel).
    TWLMainRankBackground* useLobbyBoard() {
        board = lobby()->getRankBoard();
        if (board != nullptr) {
            board->retain();
            boardIsOurs = false;
            frame();
        }
        return board;
    }

    // The board in the lobby's panel area, entered into the running scene.
    TWLMainRankBackground* putBoard() {
        boardIsOurs = true;
        board = TWLMainRankBackground::create();
        board->retain();
        board->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
        board->setPosition(engine::GEPoint(150.0f, 145.0f));
        lobby()->getLayer(VRKLibrary::VRKEventTarget::kWorldLayer)->addChild(board);
        frame();
        return board;
    }

    TWLMainRankBackground* board = nullptr;
    bool boardIsOurs = false;
};

}  // namespace ranktest
