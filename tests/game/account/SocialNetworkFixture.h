#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/SocialNetworkSession.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/VRKFacebookDelegate.h"
#include "game/account/VRKSocialLoginDelegate.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNotificationManager.h"

namespace accounttest {

// Writes down what the connector tells it, one line per answer:
// "state 1", "user data", "graph ok /me fields=... {...}", "graph failed",
// "dialog sent request=...;to%5B0%5D=...", "dialog not completed", "friends 3".
class RecordingFacebookDelegate : public VRKLibrary::VRKFacebookDelegate {
public:
    void onSessionStateChanged(int code) override { heard.push_back("state " + std::to_string(code)); }
    void onUserDataLoaded() override { heard.emplace_back("user data"); }
    void onGraphRequestLoaded(bool ok, const std::string& response, const std::string& graphPath,
                              const std::string& fields) override {
        if (ok) {
            heard.push_back("graph ok " + graphPath + " fields=" + fields + " " + response);
        } else {
            heard.push_back("graph failed [" + response + "|" + graphPath + "|" + fields + "]");
        }
    }
    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override {
        std::string line = completed ? "dialog sent" : "dialog not completed";
        std::string separator = " ";
        for (const auto& entry : params) {
            line += separator + entry.first + "=" + entry.second;
            separator = ";";
        }
        heard.push_back(line);
    }
    void onFriendsLoaded(int count) override { heard.push_back("friends " + std::to_string(count)); }

    std::vector<std::string> heard;
};

class RecordingLoginListener : public VRKLibrary::VRKSocialLoginDelegate {
public:
    void onSocialLogin(int result) override { heard.push_back("login " + std::to_string(result)); }
    std::vector<std::string> heard;
};

// A data home of its own, a fresh scheduler, and the social network, its
// connector and the social manager forgotten after each test.
class SocialNetworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.valid());
        engine::PlatformDirectories::setDataHome(data.path());
        testsupport::reopenStores();
        auto* fresh = new engine::GEScheduler();
        engine::GEDirector::sharedDirector()->setScheduler(fresh);
        fresh->release();
        scheduler = fresh;
    }

    void TearDown() override {
        testsupport::forgetAccount();
        if (scheduler != nullptr) {
            scheduler->unscheduleAll();
        }
        testsupport::forgetNetworkServices();
        testsupport::forgetGameFilesAndStores();
    }

    // A start of the game after this one.
    static void restart() {
        testsupport::forgetSocialNetwork();
        NSUserDefaults::resetStandardUserDefaults();
    }

    static VRKLibrary::LocalSocialNetwork* network() { return VRKLibrary::LocalSocialNetwork::getInstance(); }
    static VRKLibrary::VRKFacebookConnect* connector() { return VRKLibrary::VRKFacebookConnect::sharedFacebookConnect(); }
    // Every answer made so far reaches the game, as frames would bring them.
    static void deliver() {
        for (int round = 0; round < 8 && VRKLibrary::LocalSocialNetwork::getInstance()->waitingAnswerCount() > 0;
             ++round) {
            VRKLibrary::LocalSocialNetwork::getInstance()->deliverAnswers();
        }
    }
    // The calls of one kind the network received, as "name method" lines.
    static std::vector<std::string> callsOf(VRKLibrary::LocalSocialNetwork::Traffic traffic) {
        std::vector<std::string> lines;
        for (const auto& call : network()->calls()) {
            if (call.traffic == traffic) {
                lines.push_back(call.name + (call.method.empty() ? "" : " " + call.method));
            }
        }
        return lines;
    }
    // A completed social-network login with the player of the network's file.
    static void logIn() {
        connector()->loginToFacebook();
        deliver();
    }

    testsupport::TemporaryFolder data;
    engine::GEScheduler* scheduler = nullptr;
};

}  // namespace accounttest
