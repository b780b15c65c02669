#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/screens/RankingFixture.h"
#include "engine/core/GEArray.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/net/TWLGameServerHooks.h"
#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"
#include "game/screens/TWLMailBoxCell.h"
#include "game/screens/TWLMailBoxDataSource.h"
#include "game/screens/TWLMailBoxNoRequestNode.h"
#include "game/screens/TWLMailBoxNode.h"
#include "game/screens/TWLMainRankDetailNode.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/screens/TWLMainWeeklyResultNode.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/TWLiOS7AccountNoticePopupEventTarget.h"
#include "game/screens/VRKMenuitemImage.h"

using ranktest::FriendRecord;
using VRKLibrary::LobbyEventTarget;
using VRKLibrary::LocalSocialNetwork;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

namespace {

constexpr int kGuest = VRKSocialLoginData::kLoginTypeGuest;
constexpr int kSocial = VRKSocialLoginData::kLoginTypeFacebook;

struct Mail {
    int seq = 0;
    int from = 0;
    std::string requestId = std::string();
    int messageType = 1;
};

// How many children the node has.
unsigned int childCount(engine::GENode* node) {
    return node->getChildren() != nullptr ? node->getChildren()->count() : 0;
}

// The lobby's social panels driven by touches against the game-server peer:
// the player (member 900, "Me", 3 lives) and the friends and mails the peer keeps.
class SocialPanelsTest : public ranktest::RankingFixture {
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
        delete VRKLibrary::TWLEquipmentManager::existingInstance();
        RankingFixture::TearDown();
    }

    // The peer's script: the account with its mails, the friends and last week's winners.
    void script(const std::vector<FriendRecord>& friends, const std::vector<Mail>& mails,
                const std::string& winners = "[]", const std::string& errors = "{}") {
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
                "lifeCount": 3, "lifeRestoredTime": ")" + restored + R"("}, "mails": [)" + mailList + "], \"errors\": " + errors + "}";
        peer->setScript(R"({"routes": {"/member/guestDefaultUserInfo.vq": )" + account +
                        R"(, "/member/defaultUserInfo.vq": )" + account + R"(, "/game/myMailList.vq": )" + account +
                        R"(, "/game/acceptLife.vq": )" + account +
                        R"(, "/member/friendList.vq": {"data": {"friendList": [)" + friendList +
                        R"(]}}, "/member/lastWeekWiner.vq": {"data": {"lastWeekWinerList": )" + winners + "}}}}");
    }

    // Logged in and the lobby shown again, as the title leaves it, on its ranking board.
    TWLSocialUser* enterLobby(int loginType) {
        TWLSocialUser* me = logIn(loginType);
        if (loginType == kSocial) {
            socialNetworkLogIn();
        }
        TWLTimeManager::getInstance()->acknowledgeWeeklyReset();
        show({kLobbyId});
        EXPECT_TRUE(waitUntil([] { return !TWLSocialManager::getInstance()->isFriendRequestPending(); }));
        frames(30);
        EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
        return me;
    }

    TWLMailBoxNode* openMailBox() {
        TWLMainRankBackground* lobbyBoard = lobby()->getRankBoard();
        EXPECT_NE(lobbyBoard, nullptr);
        if (lobbyBoard == nullptr) {
            return nullptr;
        }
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
            frames(2);
        }
        return mailBox;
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

TEST_F(SocialPanelsTest, TheMailboxListsKnownSendersAndAcceptingALifeAddsOne) {
    // Ann got a life from the player ten minutes ago: her button only accepts.
    script({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}}, {{11, 901}, {12, 777}, {13, 902}});
    TWLSocialUser* me = enterLobby(kSocial);
    ASSERT_EQ(me->getLifeCount(), 3);
    ASSERT_EQ(me->getMailBoxCount(), 3);

    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeMailbox);
    EXPECT_EQ(mailBox->m_pGuideMailBoxTable->getChildByTag(123), nullptr) << "the wait timer went";
    // The mail of member 777, who is no friend, never reaches the list.
    EXPECT_EQ(mailBox->getDataSource()->getMailList()->count(), 2u);
    EXPECT_STREQ(mailBox->m_pLabelNumOfMail->getString(), "2");
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    TWLMailBoxCell* bob = cellFrom(mailBox, "Bob");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(buttonText(ann), "Accept");
    EXPECT_EQ(buttonText(bob), "Accept&Send");
    EXPECT_STREQ(ann->m_pLabelDescText->getString(), "Sent you a life!");

    effectsPlayed();
    tap(ann->m_pCellButton);
    EXPECT_EQ(effectsPlayed(), 1);
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    frame();
    EXPECT_EQ(buttonText(ann), "Already Sent");
    EXPECT_FALSE(ann->m_pCellButton->isEnabled());
    EXPECT_EQ(me->getMailBoxCount(), 1);
    EXPECT_STREQ(mailBox->m_pLabelNumOfMail->getString(), "1");
    const auto accepts = requestsTo("game/acceptLife.vq");
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(param(accepts[0], "mailBoxSeq"), "11");
    EXPECT_EQ(param(accepts[0], "memberSeq"), "900");
    EXPECT_TRUE(requestsTo("game/sendLife.vq").empty());

    // Leaving and coming back asks for the list again.
    tap(mailBox->m_pLabelNumOfMail);  // a touch that hits no button changes nothing
    mailBox->actionExit(nullptr);
    frames(25);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(mailBox->getParent(), nullptr);
    EXPECT_EQ(openMailBox(), mailBox);
    EXPECT_EQ(requestsTo("game/myMailList.vq").size(), 2u);
    EXPECT_EQ(mailCells(mailBox).size(), 1u);
}

TEST_F(SocialPanelsTest, AFailedAcceptChangesNeitherLivesNorTheMailCount) {
    script({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}}, {{11, 901}, {12, 902}}, "[]",
           R"({"/game/acceptLife.vq": {"code": 500}})");
    TWLSocialUser* me = enterLobby(kGuest);
    // A guest's list holds dummy friends; these two stand in for them.
    setFriends({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}});
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    ASSERT_NE(ann, nullptr);
    const int popups = gameHooks.popupsShown;
    tap(ann->m_pCellButton);
    ASSERT_TRUE(waitUntil([this, popups] { return gameHooks.popupsShown > popups; }));
    frames(3);
    EXPECT_EQ(me->getLifeCount(), 3);
    EXPECT_EQ(me->getMailBoxCount(), 2);

    // A guest's Accept&Send opens no dialog: the mail stays as it was.
    screens->popTarget(screens->getTarget(49));
    frames(3);
    TWLMailBoxCell* bob = cellFrom(mailBox, "Bob");
    ASSERT_NE(bob, nullptr);
    ASSERT_EQ(buttonText(bob), "Accept&Send");
    LocalSocialNetwork::getInstance()->clearCalls();
    tap(bob->m_pCellButton);
    frames(3);
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Dialog).empty());
    EXPECT_EQ(buttonText(bob), "Accept&Send");
    EXPECT_TRUE(bob->m_pCellButton->isEnabled());
    EXPECT_FALSE(bob->isAnswered());
    EXPECT_EQ(requestsTo("game/acceptLife.vq").size(), 1u);
}

TEST_F(SocialPanelsTest, AnEmptyMailboxOffersToAskFriendsAndOnlyASocialPlayerMayAsk) {
    for (int loginType : {kGuest, kSocial}) {
        SCOPED_TRACE(loginType);
        script({{901, "Ann", 100}}, {});
        enterLobby(loginType);
        TWLMailBoxNode* mailBox = openMailBox();
        ASSERT_NE(mailBox, nullptr);
        EXPECT_EQ(mailBox->getTableView(), nullptr);
        ASSERT_EQ(childCount(mailBox->m_pGuideMailBoxTable), 1u);
        auto* empty = dynamic_cast<TWLMailBoxNoRequestNode*>(
            static_cast<engine::GENode*>(mailBox->m_pGuideMailBoxTable->getChildren()->objectAtIndex(0)));
        ASSERT_NE(empty, nullptr);
        EXPECT_STREQ(mailBox->m_pLabelNumOfMail->getString(), "0");
        LocalSocialNetwork::getInstance()->clearCalls();
        effectsPlayed();
        empty->actionAskAllFriends(nullptr);
        frames(2);
        const auto dialogs = callsOf(LocalSocialNetwork::Traffic::Dialog);
        if (loginType == kGuest) {
            EXPECT_EQ(effectsPlayed(), 0);
            EXPECT_TRUE(dialogs.empty());
        } else {
            EXPECT_EQ(effectsPlayed(), 1);
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].name, "apprequests");
        }
        mailBox->actionExit(nullptr);
        frames(25);
    }
}

TEST_F(SocialPanelsTest, AcceptAndSendGoesThroughTheDialogAndDeletesOnlyADecimalRequest) {
    script({{901, "Ann", 100}, {902, "Bob", 50}, {903, "Cid", 20, "F", 600.0}},
           {{11, 901, "123456"}, {12, 902, "../../me/feed"}, {13, 903}});
    TWLSocialUser* me = enterLobby(kSocial);
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    TWLMailBoxCell* bob = cellFrom(mailBox, "Bob");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    LocalSocialNetwork* network = LocalSocialNetwork::getInstance();

    // A cancelled dialog leaves the mail as it was.
    network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Cancel);
    network->clearCalls();
    tap(ann->m_pCellButton);
    frames(3);
    ASSERT_EQ(callsOf(LocalSocialNetwork::Traffic::Dialog).size(), 1u);
    EXPECT_EQ(buttonText(ann), "Accept&Send");
    EXPECT_TRUE(ann->m_pCellButton->isEnabled());
    EXPECT_TRUE(requestsTo("game/acceptLife.vq").empty());

    // Completed: the life goes back, this one is taken and the request deleted.
    network->clearCalls();
    tap(ann->m_pCellButton);
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    frame();
    EXPECT_EQ(buttonText(ann), "Already Sent");
    const auto sends = requestsTo("game/sendLife.vq");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(param(sends[0], "fromMemberSeq"), "900");
    EXPECT_EQ(param(sends[0], "toMemberSeq"), "901");
    const auto dialogs = callsOf(LocalSocialNetwork::Traffic::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    bool addressed = false;
    for (const auto& [name, value] : dialogs[0].params) {
        addressed = addressed || (name == "to" && value == "fb901");
    }
    EXPECT_TRUE(addressed) << "the dialog goes to Ann";
    const auto graphs = callsOf(LocalSocialNetwork::Traffic::Graph);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0].name, "123456_" + VRKLibrary::facebookConnectUserId());
    EXPECT_EQ(graphs[0].method, "DELETE");

    // A request id that is no number never becomes a graph path.
    network->clearCalls();
    tap(bob->m_pCellButton);
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 5; }));
    frame();
    EXPECT_EQ(buttonText(bob), "Already Sent");
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Graph).empty());
}

TEST_F(SocialPanelsTest, ATouchOnAFriendsRowShowsTheFriendAndExitReturnsToTheBoard) {
    script({{901, "Ann", 900}, {902, "Hidden", 50, "N"}}, {});
    enterLobby(kSocial);
    engine::extension::TWLMainRankTable* table = lobby()->getRankBoard()->getRankTable();
    ASSERT_NE(table, nullptr);
    const auto rowOf = [table](const std::string& name) -> TWLMainRankTableCell* {
        for (engine::GEObject* child : *table->getTableView()->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<TWLMainRankTableCell*>(child);
            if (cell != nullptr && cell->getUser() != nullptr && cell->getUser()->getNickName() == name) {
                return cell;
            }
        }
        return nullptr;
    };
    struct Case {
        std::string row;
        std::string shownName;
    };
    for (const Case& c : {Case{"Ann", "Ann"}, Case{"Hidden", "Next Goal"}}) {
        SCOPED_TRACE(c.row);
        TWLMainRankTableCell* row = rowOf(c.row);
        ASSERT_NE(row, nullptr);
        row->getUser()->setCurrentScore(1234567);  // raises the all-time high score
        tap(row->m_pLabelName);
        frames(25);
        ASSERT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeFriendDetail);
        auto* detail = dynamic_cast<VRKLibrary::TWLMainRankDetailNode*>(lobby()->getCurrentPanel());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(c.shownName, detail->m_pLabelName->getString());
        EXPECT_STREQ(detail->m_pLabelHighScore->getString(), "1,234,567");
        EXPECT_STREQ(detail->m_pLabelLevel->getString(), "4");
        EXPECT_EQ(childCount(detail->m_pGuideCharacter), 1u);
        EXPECT_NE(dynamic_cast<VRKLibrary::TWLAnimatedCharacterNode*>(
                      static_cast<engine::GENode*>(detail->m_pGuideCharacter->getChildren()->objectAtIndex(0))),
                  nullptr);
        EXPECT_EQ(childCount(detail->m_pGuidePet), 1u);
        EXPECT_EQ(childCount(detail->m_pGuideProfile), 1u);
        effectsPlayed();
        detail->actionExit(nullptr);
        EXPECT_EQ(effectsPlayed(), 1);
        frames(25);
        EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
        table->onEnter();
    }
}

}  // namespace
