#pragma once

#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMailBoxCell.h"
#include "game/screens/TWLMailBoxDataSource.h"
#include "game/screens/TWLMailBoxNode.h"
#include "game/screens/TWLMainWeeklyResultNode.h"
#include "game/screens/VRKMenuitemImage.h"
#include "tests/game/screens/RankingFixture.h"
#include "tests/support/GameState.h"

namespace socialtest {

using ranktest::FriendRecord;
using VRKLibrary::LobbyEventTarget;
using VRKLibrary::LocalSocialNetwork;
using VRKLibrary::TWLHttpRequestManager;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

inline constexpr int kSocialPanelsGuest = VRKSocialLoginData::kLoginTypeGuest;
inline constexpr int kSocialPanelsSocial = VRKSocialLoginData::kLoginTypeFacebook;

struct Mail {
    int seq = 0;
    int from = 0;
    std::string requestId = std::string();
    int messageType = 1;
};

// How many children the node has.
inline unsigned int childCountOf(engine::GENode* node) {
    return node->getChildren() != nullptr ? node->getChildren()->count() : 0;
}

// How many pictures from a URL the node holds.
inline unsigned int picturesIn(engine::GENode* node) {
    unsigned int count = 0;
    if (node->getChildren() != nullptr) {
        for (engine::GEObject* child : *node->getChildren()) {
            count += dynamic_cast<VRKLibrary::VRKSpriteFromUrlNode*>(child) != nullptr ? 1 : 0;
        }
    }
    return count;
}

// The lobby's social panels driven by touches against the game-server peer:
// the player (member 900, "Me", 3 lives) and the friends and mails the peer keeps.
class SocialPanelsFixture : public ranktest::RankingFixture {
protected:
    void SetUp() override {
        RankingFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        VRKLibrary::TWLEquipmentManager::getInstance()->loadData(0);
        SystemUrlOpener::sharedOpener()->clearRecords();
    }
    void TearDown() override {
        testsupport::forgetSingletons<VRKLibrary::TWLEquipmentManager>();
        RankingFixture::TearDown();
    }

    // The peer's script: the account with its mails, the friends and last week's winners.
    // winnersHeld names the hold that keeps the winners' answer back until the test releases it;
    // stuff, the shop's catalogue as the account lists it (none when empty);
    // moreRoutes, the routes of other paths, each after a comma.
    void script(const std::vector<FriendRecord>& friends, const std::vector<Mail>& mails,
                const std::string& winners = "[]", const std::string& errors = "{}",
                const std::string& winnersHeld = "", const std::string& stuff = "",
                const std::string& moreRoutes = "") {
        std::string friendList;
        for (const FriendRecord& record : friends) {
            friendList += std::string(friendList.empty() ? "" : ", ") + friendJson(record);
        }
        std::string mailList;
        for (const Mail& mail : mails) {
            mailList += std::string(mailList.empty() ? "" : ", ") + "{\"mailBoxSeq\": \"" + std::to_string(mail.seq) +
                        "\", \"seq\": \"" + std::to_string(mail.seq) + "\", \"fromMemberSeq\": \"" +
                        std::to_string(mail.from) + "\", \"messageType\": \"" + std::to_string(mail.messageType) +
                        "\"" + (mail.requestId.empty() ? "" : ", \"requestId\": \"" + mail.requestId + "\"") + "}";
        }
        // The last life was spent just now, so none comes back during a test.
        const std::string restored = std::to_string(static_cast<long long>(now() * 1000.0));
        const std::string account =
            R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Me", "lv": "7", "currentScore": "500",
                "coin": 0, "gem": 0, "lifeCount": 3, "lifeRestoredTime": ")" + restored + R"("}, "mails": [)" + mailList + "], \"errors\": " + errors +
            (stuff.empty() ? "" : ", \"stuff\": " + stuff) + "}";
        peer->setScript(R"({"routes": {"/member/guestDefaultUserInfo.vq": )" + account +
                        R"(, "/member/defaultUserInfo.vq": )" + account + R"(, "/game/myMailList.vq": )" + account +
                        R"(, "/game/acceptLife.vq": )" + account +
                        (stuff.empty() ? "" : R"(, "/shop/stuffList.vq": )" + account) +
                        R"(, "/member/friendList.vq": {"data": {"friendList": [)" + friendList +
                        R"(]}}, "/member/lastWeekWiner.vq": {)" +
                        (winnersHeld.empty() ? "" : "\"hold\": \"" + winnersHeld + "\", ") +
                        R"("data": {"lastWeekWinerList": )" + winners + "}}" + moreRoutes + "}}");
    }

    // Logged in and the lobby shown again, as the title leaves it, on its ranking board.
    TWLSocialUser* enterLobby(int loginType) {
        TWLSocialUser* me = logIn(loginType);
        if (loginType == kSocialPanelsSocial) {
            socialNetworkLogIn();
        }
        TWLTimeManager::getInstance()->acknowledgeWeeklyReset();
        // The lobby asks for the player's record as it opens, and for the friends once
        // that answer is in: the board takes no tap before both are done.
        show({VRKLibrary::ScreenId::kLobby});
        EXPECT_TRUE(waitUntil([] { return TWLHttpRequestManager::getInstance()->getPendingCount() == 0; }));
        EXPECT_TRUE(framesThenSettled(30));
        EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
        return me;
    }

    TWLMailBoxNode* openMailBox() {
        TWLMainRankBackground* lobbyBoard = lobby()->getRankBoard();
        EXPECT_NE(lobbyBoard, nullptr);
        if (lobbyBoard == nullptr) {
            return nullptr;
        }
        // The board's button opens the mailbox only once the player's record is
        // in and no friend list is on its way, which a busy peer may still be sending.
        TWLSocialManager* social = TWLSocialManager::getInstance();
        EXPECT_TRUE(waitUntil([social] {
            return social->getMe() != nullptr && social->getMe()->isRecordLoaded() && !social->isFriendRequestPending();
        }));
        if (lobbyBoard->m_pMenuitemMailBox->isVisible()) {
            tap(lobbyBoard->m_pMenuitemMailBox);
        } else {
            // The board offers the mailbox to social-network players only.
            lobby()->setContentMode(LobbyEventTarget::kModeMailbox);
        }
        frames(25);  // the card flip
        auto* mailBox = dynamic_cast<TWLMailBoxNode*>(lobby()->getCurrentPanel());
        EXPECT_NE(mailBox, nullptr);
        if (mailBox != nullptr) {
            EXPECT_TRUE(waitUntil([mailBox] { return !mailBox->getDataSource()->isRequestPending(); }));
            EXPECT_TRUE(framesThenSettled(2));
        }
        return mailBox;
    }

    TWLMainWeeklyResultNode* showWeekly() {
        lobby()->setContentMode(LobbyEventTarget::kModeWeeklyResult);
        frames(25);  // the card flip, then the loading starts
        TWLMainWeeklyResultNode* panel = lobby()->getWeeklyResultPanel();
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            EXPECT_TRUE(panel->isLoadingStarted());
        }
        return panel;
    }

    // The connection-fail popup taken away without its OK, which would go
    // offline and build the panels anew: the lobby under it takes touches again.
    void closeConnectionFailStayingOnline() {
        VRKLibrary::VRKEventTarget* popup = screens->getTarget(VRKLibrary::ScreenId::kConnectionFail);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(screens->isShown(popup));
        // The popup holds the screens' lock while it is up.
        ASSERT_TRUE(screens->isLocked());
        screens->unlock();
        screens->popTarget(popup);
        ASSERT_FALSE(screens->isLocked());
        ASSERT_EQ(stack(), std::vector<int>{VRKLibrary::ScreenId::kLobby});
    }

    static std::vector<TWLMailBoxCell*> mailCells(TWLMailBoxNode* mailBox) {
        std::vector<TWLMailBoxCell*> cells;
        if (mailBox->getTableView() == nullptr) {
            return cells;
        }
        for (engine::GEObject* child : *mailBox->getTableView()->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<TWLMailBoxCell*>(child)) {
                cells.push_back(cell);
            }
        }
        return cells;
    }
    static TWLMailBoxCell* cellFrom(TWLMailBoxNode* mailBox, const std::string& name) {
        for (TWLMailBoxCell* cell : mailCells(mailBox)) {
            if (std::string(cell->m_pLabelName->getString()) == name) {
                return cell;
            }
        }
        return nullptr;
    }
    static std::string buttonText(TWLMailBoxCell* cell) { return cell->m_pLabelButtonText->getString(); }
    // The mailbox's mail from the member; null when none is listed.
    static engine::GEDictionary* mailFrom(TWLMailBoxNode* mailBox, int memberSeq) {
        for (engine::GEObject* entry : *mailBox->getDataSource()->getMailList()) {
            auto* mail = dynamic_cast<engine::GEDictionary*>(entry);
            if (mail != nullptr && rankpanel::intOf(mail, "fromMemberSeq") == memberSeq) {
                return mail;
            }
        }
        return nullptr;
    }

    // A press on the mail's button opens one dialog, which the local network
    // answers, and sends one life back and accepts the mail's once.
    void pressSendsBackAndAcceptsOnce(TWLMailBoxCell* cell, TWLSocialUser* me) {
        const int lives = me->getLifeCount();
        tap(cell->m_pCellButton);
        ASSERT_TRUE(waitUntil([me, lives] { return me->getLifeCount() == lives + 1; }));
        ASSERT_TRUE(framesThenSettled(5));
        EXPECT_EQ(callsOf(LocalSocialNetwork::Traffic::Dialog).size(), 1u);
        EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u);
        EXPECT_EQ(peer->requestsTo("game/acceptLife.vq").size(), 1u);
        EXPECT_EQ(buttonText(cell), "Already Sent");
    }

    std::vector<LocalSocialNetwork::Call> callsOf(LocalSocialNetwork::Traffic traffic) {
        std::vector<LocalSocialNetwork::Call> found;
        for (const auto& call : LocalSocialNetwork::getInstance()->calls()) {
            if (call.traffic == traffic) {
                found.push_back(call);
            }
        }
        return found;
    }
};

// A winner record as the server lists it; the member number tells the player's own.
inline std::string winner(int rank, const std::string& name, int memberSeq, int score) {
    return "{\"ranking\": \"" + std::to_string(rank) + "\", \"nick_name\": \"" + name + "\", \"score\": \"" +
           std::to_string(score) + "\", \"picture\": \"http://127.0.0.1:9/p" + std::to_string(memberSeq) +
           ".png\", \"lv\": \"5\", \"memberSeq\": \"" + std::to_string(memberSeq) + "\"}";
}

}  // namespace socialtest
