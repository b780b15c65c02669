/*
 * Test fixture for social-network posts, built on the game-server fixture. SetUp reopens the
 * stores and turns the social manager's local mode off, and TearDown forgets the account before
 * the base fixture tears down. logInPlayer opens a session through the connector and puts the
 * game's own player, member 1, into the social manager's user list. addFriend adds friends with or
 * without social-network login data. After a test triggers a request, post or score, deliver
 * passes the network's queued answers to the game, and callsOf, lastParams and lastParam read back
 * what the local social network recorded.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/SocialNetworkData.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLFacebookOpenGraphManager.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/NSUserDefaults.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"

namespace accounttest {

// The player logged in through the social-network stand-in, with friends in
// the social manager's list, and the game-server peer behind the account
// calls: what the app requests, the feed posts and the score post send to
// either side.
class SocialPostsFixture : public nettest::GameServerFixture {
protected:
    using Traffic = VRKLibrary::LocalSocialNetwork::Traffic;
    using Answer = VRKLibrary::LocalSocialNetwork::Answer;
    using Lines = std::vector<std::string>;

    void SetUp() override {
        GameServerFixture::SetUp();
        // A skipped or fatally failed base setup has not prepared the peer or the stores, so
        // nothing more is built on top of it.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        testsupport::reopenStores();
        // Every test starts with local mode off, whatever an earlier test left in the shared
        // social manager.
        social()->setLocalMode(false);
    }

    void TearDown() override {
        testsupport::forgetAccount();
        GameServerFixture::TearDown();
    }

    static VRKLibrary::TWLSocialManager* social() { return VRKLibrary::TWLSocialManager::getInstance(); }
    static VRKLibrary::LocalSocialNetwork* network() { return VRKLibrary::LocalSocialNetwork::getInstance(); }
    static VRKLibrary::TWLFacebookAppRequestManager* requests() {
        return VRKLibrary::TWLFacebookAppRequestManager::getInstance();
    }

    // Stores each value as a GEString under its name, which is the record shape readRecord and
    // addFriend take. Because every value is text, numbers go in as strings such as "0".
    static engine::GEDictionary* record(const std::vector<std::pair<std::string, std::string>>& fields) {
        engine::GEDictionary* result = engine::GEDictionary::create();
        for (const auto& field : fields) {
            result->setObject(engine::GEString::create(field.second), field.first);
        }
        return result;
    }

    // Every answer the network made reaches the game.
    static void deliver() {
        // The loop stops after eight rounds because a delivered answer may queue another. The
        // bound keeps a chain that never empties from hanging the test, and anything still waiting
        // after eight rounds stays undelivered.
        for (int round = 0; round < 8 && network()->waitingAnswerCount() > 0; ++round) {
            network()->deliverAnswers();
        }
    }

    // The network's player logs in, and the game's player (member 1) is in the list.
    VRKLibrary::TWLSocialUser* logInPlayer() {
        // The login is delivered before user data is asked for, and the user data is delivered
        // before the network's user id is read below.
        VRKLibrary::VRKFacebookConnect::sharedFacebookConnect()->loginToFacebook();
        deliver();
        VRKLibrary::VRKFacebookConnect::sharedFacebookConnect()->requestGetUserData();
        deliver();
        EXPECT_TRUE(VRKLibrary::VRKFacebookConnect::sharedFacebookConnect()->isFacebookSessionOpen());
        auto loginData = std::make_unique<VRKLibrary::VRKFacebookLoginData>();
        loginData->setOwnAccount(true);
        // The game's player takes the id of the network file's player, so calls that name the
        // player match the network's own data.
        loginData->setSocialUserId(network()->data().userId);
        auto* me = new VRKLibrary::TWLSocialUser();
        me->setLoginData(std::move(loginData));
        me->readRecord(record({{"memberSeq", "1"}, {"nickName", "Me"}, {"currentScore", "0"}}));
        social()->getUserList()->insertSorted(me);
        return me;
    }

    // A friend with a social-network id (none: no login data; "dummy": a dummy friend's).
    static VRKLibrary::TWLSocialUser* addFriend(const std::string& name, int score, int memberSeq,
                                                const std::string& socialId) {
        // Values are text, so a score of 120 is stored as "120". The friend is then found again by
        // member number so its login data can be attached.
        social()->addFriend(record({{"nickName", name},
                                    {"currentScore", std::to_string(score)},
                                    {"memberSeq", std::to_string(memberSeq)}}));
        VRKLibrary::TWLSocialUser* added = social()->findUserByMemberSeq(memberSeq);
        // "dummy" gets a dummy friend's login data, an empty id leaves the friend with none, and
        // any other text becomes the friend's social-network id.
        if (socialId == "dummy") {
            added->setLoginData(std::make_unique<VRKLibrary::VRKDummyLoginData>());
        } else if (!socialId.empty()) {
            auto loginData = std::make_unique<VRKLibrary::VRKFacebookLoginData>();
            loginData->setSocialUserId(socialId);
            added->setLoginData(std::move(loginData));
        }
        return added;
    }

    // The parameters of the network's last call of the kind, by name.
    static std::vector<std::pair<std::string, std::string>> lastParams(Traffic traffic) {
        // Each matching call overwrites the copy, so the last call of that kind wins. If there is
        // no such call, the result is empty.
        std::vector<std::pair<std::string, std::string>> params;
        for (const auto& call : network()->calls()) {
            if (call.traffic == traffic) {
                params = call.params;
            }
        }
        return params;
    }
    // Returns the first parameter of that name in the last call of the kind. It returns "<absent>"
    // when no such call was made or the call lacked the parameter, so tests compare against one
    // value without a separate presence check.
    static std::string lastParam(Traffic traffic, const std::string& name) {
        for (const auto& param : lastParams(traffic)) {
            if (param.first == name) {
                return param.second;
            }
        }
        return "<absent>";
    }
    static Lines callsOf(Traffic traffic) {
        Lines lines;
        for (const auto& call : network()->calls()) {
            if (call.traffic == traffic) {
                // The method is appended only when present: a call named X sent as POST reads "X
                // POST", and a call without a method reads just "X".
                lines.push_back(call.name + (call.method.empty() ? "" : " " + call.method));
            }
        }
        return lines;
    }
};

}  // namespace accounttest
