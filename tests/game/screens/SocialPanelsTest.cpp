/*
 * Tests of the lobby's social panels: the mailbox, the ranking board's rows, the friend detail,
 * the weekly result, the account notice and the notice popups. Each test first scripts the
 * server's friends, mails and answers through the fixture's script(), then enters the lobby as a
 * guest or a social player. It taps buttons or calls their actions, advances frames, and checks
 * labels and button states, the requests the peer recorded and the calls LocalSocialNetwork
 * recorded. Held answers let a test act while a request waits and release it later. Several tests
 * check that repeated presses or reused table cells still lead to exactly one send and one accept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/screens/SocialPanelsFixture.h"
#include "tests/engine/platform/linux/ScopedViewSize.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/SocialNetworkHandle.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"
#include "game/screens/TWLMailBoxCell.h"
#include "game/screens/TWLMailBoxDataSource.h"
#include "game/screens/TWLMailBoxNoRequestNode.h"
#include "game/screens/TWLMailBoxNode.h"
#include "game/screens/TWLMainRankDetailNode.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/screens/TWLMainRankTableDataSource.h"
#include "game/screens/TWLMainWeeklyResultNode.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/TWLiOS7AccountNoticePopupEventTarget.h"
#include "game/screens/VRKMenuitemImage.h"

// The fixture's names: the players, friends and mails of these tests.
using VRKLibrary::ScreenId;
using namespace socialtest;

namespace {

// Adds to the fixture two lookups on the lobby's ranking board, used by the tests that go from the
// mailbox back to the board.
class SocialPanelsTest : public socialtest::SocialPanelsFixture {
protected:
    // The lobby board's ranking cell showing the user of that name; null when none does.
    TWLMainRankTableCell* rankRowNamed(const std::string& name) {
        engine::extension::TWLMainRankTable* table = lobby()->getRankBoard()->getRankTable();
        // Walks only the cells the table view's container holds at this moment. A cell with no
        // user is skipped, and the first nickname match is returned, so with duplicate names the
        // earlier child wins.
        for (engine::GEObject* child : *table->getTableView()->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<TWLMainRankTableCell*>(child);
            if (cell != nullptr && cell->getUser() != nullptr && cell->getUser()->getNickName() == name) {
                return cell;
            }
        }
        return nullptr;
    }
    // Accept&Send pressed on Ann's mail until its request to the path reached
    // the server, then the mailbox left for the board: Ann's row there.
    TWLMainRankTableCell* annsRowAfterHerMailSent(const std::string& path) {
        // If the mailbox does not open or Ann's cell is missing, a non-fatal failure is recorded
        // and null is returned, so the caller's ASSERT_NE on the row stops the test.
        TWLMailBoxNode* mailBox = openMailBox();
        TWLMailBoxCell* mail = mailBox != nullptr ? cellFrom(mailBox, "Ann") : nullptr;
        if (mail == nullptr) {
            ADD_FAILURE() << "no mail from Ann";
            return nullptr;
        }
        tap(mail->m_pCellButton);
        // Waiting for exactly one request to the path shows that the press reached the server
        // once. The check is EXPECT, so the steps below still run if it times out.
        EXPECT_TRUE(waitUntil([this, &path] { return peer->requestsTo(path).size() == 1; }));
        // Leaves the mailbox. The 25 frames let the exit run to its end before the content mode is
        // read, as in the other tests that exit a panel.
        mailBox->actionExit(nullptr);
        frames(25);
        EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
        return rankRowNamed("Ann");
    }
};

TEST_F(SocialPanelsTest, TheMailboxListsKnownSendersAndAcceptingALifeAddsOne) {
    // Ann got a life from the player ten minutes ago: her button only accepts.
    script({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}}, {{11, 901}, {12, 777}, {13, 902}});
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
    // The account counts three mails, including the one from member 777, who is no friend.
    ASSERT_EQ(me->getLifeCount(), 3);
    ASSERT_EQ(me->getMailBoxCount(), 3);

    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeMailbox);
    EXPECT_EQ(mailBox->m_pGuideMailBoxTable->getChildByTag(123), nullptr) << "the wait timer went";
    // The mail of member 777, who is no friend, never reaches the list.
    EXPECT_EQ(mailBox->getDataSource()->getMailList()->count(), 2u);
    // The label follows the listed mails (2), not the account's count (3).
    EXPECT_STREQ(mailBox->m_pLabelNumOfMail->getString(), "2");
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    TWLMailBoxCell* bob = cellFrom(mailBox, "Bob");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(buttonText(ann), "Accept");
    EXPECT_EQ(buttonText(bob), "Accept&Send");
    EXPECT_STREQ(ann->m_pLabelDescText->getString(), "Sent you a life!");

    // Called once with its result discarded, so that the next call counts only what this tap
    // plays.
    effectsPlayed();
    tap(ann->m_pCellButton);
    EXPECT_EQ(effectsPlayed(), 1);
    // Accepting Ann's life takes the player from 3 lives to 4.
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(buttonText(ann), "Already Sent");
    EXPECT_FALSE(ann->m_pCellButton->isEnabled());
    // The account's count now follows the list less the accepted mail: 2 listed, 1 left.
    EXPECT_EQ(me->getMailBoxCount(), 1);
    EXPECT_STREQ(mailBox->m_pLabelNumOfMail->getString(), "1");
    // Ann's button only accepts. So exactly one accept goes out, carrying mail seq 11 and the
    // player's own member seq 900, and no life is sent back.
    const auto accepts = peer->requestsTo("game/acceptLife.vq");
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(param(accepts[0], "mailBoxSeq"), "11");
    EXPECT_EQ(param(accepts[0], "memberSeq"), "900");
    EXPECT_TRUE(peer->requestsTo("game/sendLife.vq").empty());

    // Leaving and coming back asks for the list again.
    tap(mailBox->m_pLabelNumOfMail);  // a touch that hits no button changes nothing
    mailBox->actionExit(nullptr);
    frames(25);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(mailBox->getParent(), nullptr);
    // Reopening returns the same node, and it fetches the list again: that is the second
    // myMailList request.
    EXPECT_EQ(openMailBox(), mailBox);
    EXPECT_EQ(peer->requestsTo("game/myMailList.vq").size(), 2u);
    // Only Bob's mail comes back as a cell after the reload.
    EXPECT_EQ(mailCells(mailBox).size(), 1u);
}

TEST_F(SocialPanelsTest, AFailedAcceptChangesNeitherLivesNorTheMailCount) {
    // The fourth argument makes the server answer the accept with code 500, so the accept reaches
    // the server and is refused.
    script({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}}, {{11, 901}, {12, 902}}, "[]",
           R"({"/game/acceptLife.vq": {"code": 500}})");
    TWLSocialUser* me = enterLobby(kSocialPanelsGuest);
    // A guest's list holds dummy friends; these two stand in for them.
    setFriends({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}});
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    ASSERT_NE(ann, nullptr);
    // The failure count is read before the tap, so the wait looks for one new failure whatever
    // count came before.
    const int popups = gameReactions.failures;
    tap(ann->m_pCellButton);
    ASSERT_TRUE(waitUntil([this, popups] { return gameReactions.failures > popups; }));
    frames(3);
    // The refused accept leaves the player at 3 lives and 2 mails.
    EXPECT_EQ(me->getLifeCount(), 3);
    EXPECT_EQ(me->getMailBoxCount(), 2);

    // A guest's Accept&Send opens no dialog: the mail stays as it was.
    ASSERT_NO_FATAL_FAILURE(closeConnectionFailStayingOnline());
    frames(3);
    TWLMailBoxCell* bob = cellFrom(mailBox, "Bob");
    ASSERT_NE(bob, nullptr);
    ASSERT_EQ(buttonText(bob), "Accept&Send");
    // Clearing the recorded calls lets the dialog check below see only this press.
    LocalSocialNetwork::getInstance()->clearCalls();
    effectsPlayed();
    tap(bob->m_pCellButton);
    EXPECT_EQ(effectsPlayed(), 1) << "the press reached Bob's button";
    EXPECT_FALSE(bob->m_pCellButton->isEnabled()) << "pressed, until the next frame looks at the mail";
    frames(3);
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Dialog).empty());
    EXPECT_EQ(buttonText(bob), "Accept&Send");
    EXPECT_TRUE(bob->m_pCellButton->isEnabled());
    EXPECT_FALSE(bob->isAnswered());
    // After every request has settled there is still only the one refused accept. Bob's press sent
    // nothing to the server and changed no count.
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(peer->requestsTo("game/acceptLife.vq").size(), 1u);
    EXPECT_EQ(me->getLifeCount(), 3);
    EXPECT_EQ(me->getMailBoxCount(), 2);
}

TEST_F(SocialPanelsTest, AnEmptyMailboxOffersToAskFriendsAndOnlyASocialPlayerMayAsk) {
    for (int loginType : {kSocialPanelsGuest, kSocialPanelsSocial}) {
        SCOPED_TRACE(loginType);
        // One friend and no mails: the mailbox shows the no-request node instead of a table.
        script({{901, "Ann", 100}}, {});
        enterLobby(loginType);
        TWLMailBoxNode* mailBox = openMailBox();
        ASSERT_NE(mailBox, nullptr);
        // With an empty list no table view is made, and the guide holds a single child, the
        // no-request node.
        EXPECT_EQ(mailBox->getTableView(), nullptr);
        ASSERT_EQ(childCountOf(mailBox->m_pGuideMailBoxTable), 1u);
        auto* empty = dynamic_cast<TWLMailBoxNoRequestNode*>(
            static_cast<engine::GENode*>(mailBox->m_pGuideMailBoxTable->getChildren()->objectAtIndex(0)));
        ASSERT_NE(empty, nullptr);
        EXPECT_STREQ(mailBox->m_pLabelNumOfMail->getString(), "0");
        LocalSocialNetwork::getInstance()->clearCalls();
        effectsPlayed();
        // The action is called directly, not through a touch, so the login type alone decides the
        // outcome.
        empty->actionAskAllFriends(nullptr);
        frames(2);
        const auto dialogs = callsOf(LocalSocialNetwork::Traffic::Dialog);
        // A guest gets neither an effect nor a dialog. A social player gets one effect and one
        // dialog named apprequests.
        if (loginType == kSocialPanelsGuest) {
            EXPECT_EQ(effectsPlayed(), 0);
            EXPECT_TRUE(dialogs.empty());
        } else {
            EXPECT_EQ(effectsPlayed(), 1);
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].name, "apprequests");
        }
        // Leaves the mailbox for the board before the next login type enters the lobby again.
        mailBox->actionExit(nullptr);
        frames(25);
    }
}

TEST_F(SocialPanelsTest, AcceptAndSendGoesThroughTheDialogAndDeletesOnlyADecimalRequest) {
    script({{901, "Ann", 100}, {902, "Bob", 50}, {903, "Cid", 20, "F", 600.0}},
           {{11, 901, "123456"}, {12, 902, "../../me/feed"}, {13, 903}});
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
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
    // A cancelled dialog leads to no accept, so waiting for requests to settle finds none to the
    // accept path.
    ASSERT_TRUE(framesThenSettled(3));
    ASSERT_EQ(callsOf(LocalSocialNetwork::Traffic::Dialog).size(), 1u);
    EXPECT_EQ(buttonText(ann), "Accept&Send");
    EXPECT_TRUE(ann->m_pCellButton->isEnabled());
    EXPECT_TRUE(peer->requestsTo("game/acceptLife.vq").empty());

    // Completed: the life goes back, this one is taken and the request deleted.
    network->clearCalls();
    tap(ann->m_pCellButton);
    // This press's dialog completes, because the scripted cancel answered only the first one.
    // Lives go from 3 to 4.
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(buttonText(ann), "Already Sent");
    const auto sends = peer->requestsTo("game/sendLife.vq");
    ASSERT_EQ(sends.size(), 1u);
    // The send goes from the player (900) to Ann (901), the sender of the pressed mail.
    EXPECT_EQ(param(sends[0], "fromMemberSeq"), "900");
    EXPECT_EQ(param(sends[0], "toMemberSeq"), "901");
    const auto dialogs = callsOf(LocalSocialNetwork::Traffic::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    // Scans the dialog's parameters for a "to" that names Ann's fb901, whatever their order.
    bool addressed = false;
    for (const auto& [name, value] : dialogs[0].params) {
        addressed = addressed || (name == "to" && value == "fb901");
    }
    EXPECT_TRUE(addressed) << "the dialog goes to Ann";
    const auto graphs = callsOf(LocalSocialNetwork::Traffic::Graph);
    ASSERT_EQ(graphs.size(), 1u);
    // The deleted graph path joins the decimal request id and the connected user id with an
    // underscore, as in 123456_ followed by that id.
    EXPECT_EQ(graphs[0].name, "123456_" + VRKLibrary::facebookConnectUserId());
    EXPECT_EQ(graphs[0].method, "DELETE");

    // A request id that is no number never becomes a graph path.
    network->clearCalls();
    // Bob's request id holds dots and slashes. His life is still accepted (4 becomes 5), but no
    // graph call at all is made for it.
    tap(bob->m_pCellButton);
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 5; }));
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(buttonText(bob), "Already Sent");
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Graph).empty());
}

TEST_F(SocialPanelsTest, PressesWhileTheSendBackDialogIsOpenSendAndAcceptOnce) {
    script({{901, "Ann", 100}}, {{11, 901}});
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    ASSERT_NE(ann, nullptr);
    ASSERT_EQ(buttonText(ann), "Accept&Send");
    LocalSocialNetwork* network = LocalSocialNetwork::getInstance();
    // Two Leave answers are scripted, so even a second dialog, if one opened, would stay open and
    // be counted.
    network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Leave);
    network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Leave);
    network->clearCalls();

    // Two taps in one frame, then more on the frames after, while the dialog waits.
    tap(ann->m_pCellButton);
    tap(ann->m_pCellButton);
    for (int i = 0; i < 3; ++i) {
        frame();
        tap(ann->m_pCellButton);
    }
    frames(3);
    EXPECT_EQ(callsOf(LocalSocialNetwork::Traffic::Dialog).size(), 1u) << "one dialog for the mail";
    // The dialog was left open. At least one pending dialog is needed before it can be answered.
    ASSERT_GE(network->pendingCount(LocalSocialNetwork::Traffic::Dialog), 1u);
    // Answers every pending dialog with success until none is left. A duplicate dialog would then
    // also complete and show up as a second send or accept.
    while (network->answerPending(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Succeed)) {
    }
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    ASSERT_TRUE(framesThenSettled(10));
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u);
    EXPECT_EQ(peer->requestsTo("game/acceptLife.vq").size(), 1u);
    EXPECT_EQ(me->getLifeCount(), 4);
    EXPECT_EQ(gameReactions.failures, 0) << "no refused second accept takes the player offline";
    EXPECT_EQ(buttonText(ann), "Already Sent");
}

TEST_F(SocialPanelsTest, AFriendIdsRequestThatFailedLeavesTheButtonFreeForTheNextPress) {
    // Ann has no social-network login in the friend list: the friend ids must find it first.
    script({{901, "Ann", 100, ""}}, {{11, 901}}, "[]", "{}", "", "",
           R"(, "/member/myFacebookFriendIds.vq": {"code": 500})");
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    ASSERT_NE(ann, nullptr);
    ASSERT_EQ(buttonText(ann), "Accept&Send");
    tap(ann->m_pCellButton);
    // Exactly one failure, from the friend ids request. The test waits for it before checking the
    // cell.
    ASSERT_TRUE(waitUntil([this] { return gameReactions.failures == 1; }));
    ASSERT_TRUE(framesThenSettled(3));
    EXPECT_EQ(peer->requestsTo("member/myFacebookFriendIds.vq").size(), 1u);
    EXPECT_FALSE(ann->isSendBackOnItsWay()) << "the failure withdrew the request";
    ASSERT_NO_FATAL_FAILURE(closeConnectionFailStayingOnline());

    // The friends read again give Ann her login: the next press opens the dialog.
    script({{901, "Ann", 100}}, {{11, 901}});
    TWLSocialManager* social = TWLSocialManager::getInstance();
    // refreshFriends must start the request here. Waiting until no friend request is pending makes
    // sure the new list is in before the press.
    ASSERT_TRUE(social->refreshFriends(0, nullptr));
    ASSERT_TRUE(waitUntil([social] { return !social->isFriendRequestPending(); }));
    frames(3);
    LocalSocialNetwork::getInstance()->clearCalls();
    pressSendsBackAndAcceptsOnce(ann, me);
}

TEST_F(SocialPanelsTest, ASendBackDialogThatCouldNotOpenLeavesTheButtonFreeForTheNextPress) {
    script({{901, "Ann", 100}}, {{11, 901}});
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    ASSERT_NE(ann, nullptr);
    VRKLibrary::VRKFacebookConnect* connect = VRKLibrary::VRKFacebookConnect::sharedFacebookConnect();
    // The handle is kept so it can be put back for the second press.
    const std::shared_ptr<VRKLibrary::SocialNetworkHandle> handle = connect->facebook();
    ASSERT_NE(handle, nullptr);
    // Without the network's handle no dialog opens, and none will answer.
    connect->setFacebook(nullptr);
    LocalSocialNetwork::getInstance()->clearCalls();
    tap(ann->m_pCellButton);
    frames(3);
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Dialog).empty());
    // The press is withdrawn: nothing is on its way, and the button is enabled with its first
    // text, as if never pressed.
    EXPECT_FALSE(ann->isSendBackOnItsWay());
    EXPECT_TRUE(ann->m_pCellButton->isEnabled());
    EXPECT_EQ(buttonText(ann), "Accept&Send");

    connect->setFacebook(handle);
    pressSendsBackAndAcceptsOnce(ann, me);
}

// The table view hands a cell that scrolled away another mail (setup), as
// scrolling does, while the dialog of its first mail is still open.
class RecycledMailCellTest : public SocialPanelsTest {
protected:
    // Returns early when the base setup skipped or failed fatally, because nothing below can run
    // without the lobby.
    void SetUp() override {
        SocialPanelsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        script({{901, "Ann", 100}, {902, "Bob", 50}}, {{11, 901}, {12, 902}});
        me = enterLobby(kSocialPanelsSocial);
        TWLMailBoxNode* mailBox = openMailBox();
        ASSERT_NE(mailBox, nullptr);
        cell = cellFrom(mailBox, "Ann");
        ASSERT_NE(cell, nullptr);
        network = LocalSocialNetwork::getInstance();
        // Two Leave answers keep both Ann's dialog and any later dialog open, so a test decides
        // when each is answered.
        network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Leave);
        network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Leave);
        network->clearCalls();
        tap(cell->m_pCellButton);
        frames(3);
        // Exactly one dialog waits: the one opened for Ann's mail before the cell is given another
        // mail.
        ASSERT_EQ(network->pendingCount(LocalSocialNetwork::Traffic::Dialog), 1u);
        bobsMail = mailFrom(mailBox, 902);
        ASSERT_NE(bobsMail, nullptr);
        // Rebinds the cell to Bob's mail and user while Ann's dialog is still pending. The frame
        // lets the cell show the new mail.
        cell->setup(bobsMail, TWLSocialManager::getInstance()->findUserByMemberSeq(902));
        frame();
    }
    // Collects the named parameter from each request to the path, in the order the peer recorded
    // them.
    std::vector<std::string> sent(const char* path, const char* name) const {
        std::vector<std::string> values;
        for (const auto& request : peer->requestsTo(path)) {
            values.push_back(param(request, name));
        }
        return values;
    }

    // Set in SetUp for the tests below: the player, the cell that now shows Bob's mail, the
    // scripted network and Bob's mail.
    TWLSocialUser* me = nullptr;
    TWLMailBoxCell* cell = nullptr;
    LocalSocialNetwork* network = nullptr;
    engine::GEDictionary* bobsMail = nullptr;
};

TEST_F(RecycledMailCellTest, TheNewMailsPressOpensItsOwnDialog) {
    // The reused cell shows Bob's mail unanswered, so its button offers Accept&Send again.
    ASSERT_EQ(buttonText(cell), "Accept&Send");
    tap(cell->m_pCellButton);
    frames(3);
    const auto dialogs = callsOf(LocalSocialNetwork::Traffic::Dialog);
    // A second dialog, besides Ann's still-open one, makes two recorded and two pending.
    ASSERT_EQ(dialogs.size(), 2u);
    bool toBob = false;
    for (const auto& [name, value] : dialogs[1].params) {
        toBob = toBob || (name == "to" && value == "fb902");
    }
    EXPECT_TRUE(toBob);
    EXPECT_EQ(network->pendingCount(LocalSocialNetwork::Traffic::Dialog), 2u);
}

TEST_F(RecycledMailCellTest, ALateAnswerSendsAndAcceptsForTheMailItsDialogWasOpenedFor) {
    // Answers the one pending dialog, the one opened for Ann's mail, with success.
    ASSERT_TRUE(network->answerPending(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Succeed));
    ASSERT_TRUE(waitUntil([me = me] { return me->getLifeCount() == 4; }));
    ASSERT_TRUE(framesThenSettled(10));
    // The send and the accept go for Ann (member 901, mail 11), not for Bob, whom the cell shows
    // now.
    EXPECT_EQ(sent("game/sendLife.vq", "toMemberSeq"), std::vector<std::string>{"901"});
    EXPECT_EQ(sent("game/acceptLife.vq", "mailBoxSeq"), std::vector<std::string>{"11"});
    EXPECT_FALSE(TWLMailBoxCell::isLifeTaken(bobsMail)) << "Bob's mail waits for its own press";
    // The cell, now Bob's, still offers Accept&Send, since his mail was never pressed.
    EXPECT_EQ(buttonText(cell), "Accept&Send");
    EXPECT_EQ(me->getLifeCount(), 4);
    EXPECT_EQ(gameReactions.failures, 0);
}

// Ann's mail is pressed; while its send-back waits for what the case names,
// the table view hands the mail to a second cell, as scrolling it away and
// back does, and that cell is pressed too.
struct SecondCellCase {
    // Names the case in the test output, through the instantiation's name generator below.
    const char* waitingFor;
    // Ann's platform in the friend list: without one the friend ids must find her login.
    const char* annsPlatform;
};

// Parameterized over SecondCellCase. The fixture adds nothing to SocialPanelsTest.
class SecondMailCellTest : public SocialPanelsTest, public ::testing::WithParamInterface<SecondCellCase> {};

TEST_P(SecondMailCellTest, AskTheServerAndTheNetworkOnce) {
    // The friend ids answer is held under "ids". Once released, it gives member 901 the login
    // fb901.
    script({{901, "Ann", 100, GetParam().annsPlatform}, {902, "Bob", 50}}, {{11, 901}, {12, 902}}, "[]", "{}", "",
           "",
           R"(, "/member/myFacebookFriendIds.vq": {"hold": "ids", "data": {"ids": [
               {"memberSeq": "901", "memberFbUid": "fb901"}]}})");
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    TWLMailBoxCell* first = cellFrom(mailBox, "Ann");
    ASSERT_NE(first, nullptr);
    // Bob's cell, which the table view hands Ann's mail.
    const std::vector<TWLMailBoxCell*> cells = mailCells(mailBox);
    ASSERT_EQ(cells.size(), 2u);
    // Whichever of the two cells is not Ann's becomes the second, so the order of the cells is not
    // assumed.
    TWLMailBoxCell* second = cells[0] == first ? cells[1] : cells[0];
    engine::GEDictionary* annsMail = mailFrom(mailBox, 901);
    ASSERT_NE(annsMail, nullptr);
    LocalSocialNetwork* network = LocalSocialNetwork::getInstance();
    network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Leave);
    network->script(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Leave);
    network->clearCalls();
    tap(first->m_pCellButton);
    frames(3);
    // Ann's press has started. It waits either for the held friend ids (no platform) or for the
    // left-open dialog (platform F).
    ASSERT_TRUE(first->isSendBackOnItsWay());

    // The second cell is handed Ann's mail while the first cell's press is still under way.
    second->setup(annsMail, TWLSocialManager::getInstance()->findUserByMemberSeq(901));
    frame();
    EXPECT_TRUE(second->isSendBackOnItsWay()) << "on its way for the mail, whichever cell shows it";
    effectsPlayed();
    tap(second->m_pCellButton);
    EXPECT_EQ(effectsPlayed(), 1) << "the press reached the second cell";
    frames(3);
    // Releasing the ids lets a press waiting on them go on to its dialog. In the Dialog case no
    // such request is made, as the count below checks.
    peer->release("ids");
    // Waits for the dialog to open, because in the FriendIds case it opens only after the ids
    // arrive.
    ASSERT_TRUE(waitUntil([network] { return network->pendingCount(LocalSocialNetwork::Traffic::Dialog) > 0; }));
    while (network->answerPending(LocalSocialNetwork::Traffic::Dialog, LocalSocialNetwork::Answer::Succeed)) {
    }
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    ASSERT_TRUE(framesThenSettled(10));
    EXPECT_EQ(callsOf(LocalSocialNetwork::Traffic::Dialog).size(), 1u) << "one dialog for the mail";
    // With a platform Ann needs no friend ids. Without one they are asked for once, not once per
    // cell.
    const bool annHadALogin = !std::string(GetParam().annsPlatform).empty();
    EXPECT_EQ(peer->requestsTo("member/myFacebookFriendIds.vq").size(), annHadALogin ? 0u : 1u);
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u);
    EXPECT_EQ(peer->requestsTo("game/acceptLife.vq").size(), 1u);
    EXPECT_EQ(me->getLifeCount(), 4);
    EXPECT_EQ(gameReactions.failures, 0) << "no refused second accept takes the player offline";
    // Both cells show Already Sent, since each of them last showed Ann's mail.
    EXPECT_EQ(buttonText(second), "Already Sent");
    EXPECT_EQ(buttonText(first), "Already Sent");
}

// Two cases: Ann without a platform, so the press waits on the friend ids, and Ann with platform
// F, so it waits on the left-open dialog. The lambda names each instance by waitingFor.
INSTANTIATE_TEST_SUITE_P(SendBackWaits, SecondMailCellTest,
                         ::testing::Values(SecondCellCase{"FriendIds", ""}, SecondCellCase{"Dialog", "F"}),
                         [](const ::testing::TestParamInfo<SecondCellCase>& info) { return info.param.waitingFor; });

TEST_F(SocialPanelsTest, ARowsLifeSendWhileTheMailboxsFriendIdsAreOnTheirWayEndsAtOnce) {
    // Ann has no social-network login in the friend list: the mailbox asks for the friend ids.
    script({{901, "Ann", 100, ""}}, {{11, 901}}, "[]", "{}", "", "",
           R"(, "/member/myFacebookFriendIds.vq": {"hold": "ids", "data": {"ids": [
               {"memberSeq": "901", "memberFbUid": "fb901"}]}})");
    enterLobby(kSocialPanelsSocial);
    // The mailbox's press waits on the held friend ids, and the lobby is back on the board when
    // the row is read.
    TWLMainRankTableCell* row = annsRowAfterHerMailSent("member/myFacebookFriendIds.vq");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->m_pMenuItemSend->isVisible());
    LocalSocialNetwork::getInstance()->clearCalls();

    // The friend ids are asked for once: the row's send cannot go and ends at once.
    effectsPlayed();
    tap(row->m_pMenuItemSend);
    EXPECT_EQ(effectsPlayed(), 1);
    frame();
    // The row waits on nothing: it is not sending, its button is free, and no screen is pushed
    // over the lobby.
    EXPECT_FALSE(row->isSending());
    EXPECT_TRUE(row->m_pMenuItemSend->isEnabled());
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby}) << "nothing to wait for";
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Dialog).empty());

    // The mailbox's answer gives Ann her login: the next press sends her a life.
    TWLSocialManager* social = TWLSocialManager::getInstance();
    // Once the held ids arrive and no friend ids request is pending, the row's next press has
    // Ann's login.
    peer->release("ids");
    ASSERT_TRUE(waitUntil([social] { return !social->isFriendIdsRequestPending(); }));
    tap(row->m_pMenuItemSend);
    ASSERT_TRUE(waitUntil([row] { return row->getSendState() == TWLMainRankTableCell::kSendSent; }));
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_EQ(callsOf(LocalSocialNetwork::Traffic::Dialog).size(), 1u);
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u);
    // Still one friend ids request: the row did not ask again but used the mailbox's answer.
    EXPECT_EQ(peer->requestsTo("member/myFacebookFriendIds.vq").size(), 1u);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

TEST_F(SocialPanelsTest, ALifeTheMailboxSendsKeepsTheRowsSendOffUntilTheServerTookIt) {
    // The send-life answer is held under "life", so the mailbox's send stays unanswered while the
    // row is checked.
    script({{901, "Ann", 100}}, {{11, 901}}, "[]", "{}", "", "", R"(, "/game/sendLife.vq": {"hold": "life"})");
    TWLSocialUser* me = enterLobby(kSocialPanelsSocial);
    TWLMainRankTableCell* row = annsRowAfterHerMailSent("game/sendLife.vq");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getSendState(), TWLMainRankTableCell::kSendReady) << "the hour counts from the server's answer";
    // The row's send button is off while Ann's life waits for the server's answer.
    EXPECT_FALSE(row->m_pMenuItemSend->isEnabled());

    LocalSocialNetwork::getInstance()->clearCalls();
    tap(row->m_pMenuItemSend);
    row->actionSend(nullptr);  // a press that came before the button went off
    frames(3);
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Dialog).empty()) << "Ann's life is on its way";
    // The direct action started nothing either: the row is not sending and no screen was pushed.
    EXPECT_FALSE(row->isSending());
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});

    // Once released, the row turns to sent, the accept follows, and lives go from 3 to 4: one send
    // and one accept in all.
    peer->release("life");
    ASSERT_TRUE(waitUntil([row] { return row->getSendState() == TWLMainRankTableCell::kSendSent; }));
    ASSERT_TRUE(waitUntil([me] { return me->getLifeCount() == 4; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u);
    EXPECT_EQ(peer->requestsTo("game/acceptLife.vq").size(), 1u);
}

TEST_F(SocialPanelsTest, ATouchOnAFriendsRowShowsTheFriendAndExitReturnsToTheBoard) {
    // Hidden has platform N. Its detail shows "Next Goal" in place of the name.
    script({{901, "Ann", 900}, {902, "Hidden", 50, "N"}}, {});
    enterLobby(kSocialPanelsSocial);
    engine::extension::TWLMainRankTable* table = lobby()->getRankBoard()->getRankTable();
    ASSERT_NE(table, nullptr);
    struct Case {
        std::string row;
        std::string shownName;
    };
    for (const Case& c : {Case{"Ann", "Ann"}, Case{"Hidden", "Next Goal"}}) {
        SCOPED_TRACE(c.row);
        TWLMainRankTableCell* row = rankRowNamed(c.row);
        ASSERT_NE(row, nullptr);
        row->getUser()->setCurrentScore(1234567);  // raises the all-time high score
        tap(row->m_pLabelName);
        frames(25);
        ASSERT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeFriendDetail);
        auto* detail = dynamic_cast<VRKLibrary::TWLMainRankDetailNode*>(lobby()->getCurrentPanel());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(c.shownName, detail->m_pLabelName->getString());
        // The score shows with thousands separators: 1234567 reads 1,234,567.
        EXPECT_STREQ(detail->m_pLabelHighScore->getString(), "1,234,567");
        EXPECT_STREQ(detail->m_pLabelLevel->getString(), "4");
        // Each guide holds exactly one child, and the character guide's child is an animated
        // character node.
        EXPECT_EQ(childCountOf(detail->m_pGuideCharacter), 1u);
        EXPECT_NE(dynamic_cast<VRKLibrary::TWLAnimatedCharacterNode*>(
                      static_cast<engine::GENode*>(detail->m_pGuideCharacter->getChildren()->objectAtIndex(0))),
                  nullptr);
        EXPECT_EQ(childCountOf(detail->m_pGuidePet), 1u);
        EXPECT_EQ(childCountOf(detail->m_pGuideProfile), 1u);
        effectsPlayed();
        detail->actionExit(nullptr);
        EXPECT_EQ(effectsPlayed(), 1);
        frames(25);
        EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
        // The table is entered again by hand before the next case looks up its row.
        table->onEnter();
    }
}

// A friend-list answer the board did not ask for frees the users its rows
// and its touched row hold: the board shows the new list from the next frame
// on, a touch on an old row brings the new rows instead of a detail, and a
// detail opened after the answer shows the friend as the new list has them
// (nothing for a friend who left).
TEST_F(SocialPanelsTest, AFriendListReplacedUnderTheBoardNeverReachesItsOldUsers) {
    // The first list holds Ann and Bob, and the board adds the player's own row, so three rows are
    // shown.
    script({{901, "Ann", 900}, {902, "Bob", 800}}, {});
    enterLobby(kSocialPanelsSocial);
    engine::extension::TWLMainRankTable* table = lobby()->getRankBoard()->getRankTable();
    ASSERT_NE(table, nullptr);
    engine::extension::TWLMainRankTableDataSource* rows = table->getDataSource();
    engine::extension::GETableView* view = table->getTableView();

    // Ann leaves between the touch and the next frame.
    tap(rankRowNamed("Ann")->m_pLabelName);
    ASSERT_FALSE(view->isTouchEnabled()) << "the touch was taken";
    // The friends are replaced before the frame that would act on the touch, so the touch is
    // dropped.
    setFriends({{902, "Bob", 800}});
    ASSERT_TRUE(waitUntil([view] { return view->isTouchEnabled(); })) << "the board takes touches again";
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(table->getSelectedUser(), nullptr);
    EXPECT_EQ(rows->getRowCount(), 2u) << "the player and the new Bob";

    // A touch on a row from before the list was replaced.
    TWLMainRankTableCell* bob = rankRowNamed("Bob");
    ASSERT_NE(bob, nullptr);
    // Re-adding Ann before the old Bob row is touched makes three rows again: the player, Ann and
    // Bob.
    setFriends({{901, "Ann", 900}, {902, "Bob", 800}});
    tap(bob->m_pLabelName);
    // The old row's touch is not taken: touches stay on and no user is selected.
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(table->getSelectedUser(), nullptr);
    EXPECT_EQ(rows->getRowCount(), 3u) << "the new rows came instead";

    // Bob stays listed between the touch and the next frame.
    bob = rankRowNamed("Bob");
    ASSERT_NE(bob, nullptr);
    tap(bob->m_pLabelName);
    ASSERT_FALSE(view->isTouchEnabled()) << "the touch was taken";
    // The list is replaced after the touch was taken, so the detail opened on the next frame must
    // read the new Bob.
    setFriends({{901, "Ann", 900}, {902, "Bob", 800}});
    // Only the new list's Bob has this high score.
    VRKLibrary::TWLSocialManager::getInstance()->findUserByMemberSeq(902)->setCurrentScore(1234567);
    ASSERT_TRUE(waitUntil([this] { return lobby()->getContentMode() == LobbyEventTarget::kModeFriendDetail; }));
    auto* detail = dynamic_cast<VRKLibrary::TWLMainRankDetailNode*>(lobby()->getCurrentPanel());
    ASSERT_NE(detail, nullptr);
    EXPECT_STREQ(detail->m_pLabelName->getString(), "Bob");
    EXPECT_STREQ(detail->m_pLabelHighScore->getString(), "1,234,567");
}

}  // namespace

namespace {

// Adds a reader for the weekly result panel's winner rows.
class WeeklyResultTest : public SocialPanelsTest {
protected:
    // The winner rows by rank, with their heights.
    static std::vector<std::pair<int, float>> rows(TWLMainWeeklyResultNode* panel) {
        std::vector<std::pair<int, float>> found;
        // A panel whose guide has no children yet gives no rows.
        if (panel->m_pGuideTableView->getChildren() == nullptr) {
            return found;
        }
        for (engine::GEObject* child : *panel->m_pGuideTableView->getChildren()) {
            if (auto* row = dynamic_cast<TWLMainRankTableCell*>(child)) {
                // The height ratio is the row's y over its own height, so rows stacked from the
                // bottom read 0, 1, 2. For example, rank 1 at y = 2h gives 2.0.
                found.emplace_back(row->getRank(), row->getPosition().y / row->getContentSize().height);
            }
        }
        return found;
    }
};

TEST_F(WeeklyResultTest, ThePlayerSeventhSeesThreeRowsAndOwnResultAndAFriendOfTheSameNameIsAFriend) {
    // The fifth argument holds the winners answer under "winners". The player (900) is seventh,
    // and the friend 902, also named Me, is second.
    script({{901, "Ann", 100}, {902, "Me", 90}, {903, "Cid", 80}}, {},
           "[" + winner(1, "Ann", 901, 9000) + ", " + winner(2, "Me", 902, 8000) + ", " + winner(3, "Cid", 903, 7000) +
               ", " + winner(7, "Me", 900, 1234567) + "]",
           "{}", "winners");
    enterLobby(kSocialPanelsSocial);
    TWLMainWeeklyResultNode* panel = showWeekly();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getChildByTag(123), nullptr) << "the wait timer turns";
    peer->release("winners");
    ASSERT_TRUE(waitUntil([panel] { return panel->isShown(); }));
    EXPECT_EQ(panel->getChildByTag(123), nullptr);
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    // One request for last week's winners, carrying the player's member seq 900.
    ASSERT_EQ(peer->requestsTo("member/lastWeekWiner.vq").size(), 1u);
    EXPECT_EQ(param(peer->requestsTo("member/lastWeekWiner.vq")[0], "memberSeq"), "900");

    // Only ranks 1 to 3 become rows. The friend named Me is a row at rank 2, while the player's
    // rank 7 goes to the own-result labels.
    EXPECT_EQ(rows(panel), (std::vector<std::pair<int, float>>{{1, 2.0f}, {2, 1.0f}, {3, 0.0f}}));
    // Sharing is off because the player, at 7, is not among the three best.
    EXPECT_FALSE(panel->isShareAvailable());
    EXPECT_FALSE(panel->m_pGuideShare->isVisible());
    EXPECT_TRUE(panel->m_pLabelName->isVisible());
    EXPECT_STREQ(panel->m_pLabelName->getString(), "Me");
    EXPECT_STREQ(panel->m_pLabelRank->getString(), "7");
    EXPECT_STREQ(panel->m_pLabelScore->getString(), "1,234,567");
    EXPECT_TRUE(panel->m_pGuidePhoto->isVisible());
    // The player's own result shows exactly one picture.
    EXPECT_EQ(picturesIn(panel->m_pGuidePhoto), 1u);

    // Sharing is for the three best only.
    LocalSocialNetwork::getInstance()->clearCalls();
    panel->actionShare(nullptr);
    frames(2);
    EXPECT_TRUE(callsOf(LocalSocialNetwork::Traffic::Dialog).empty());

    effectsPlayed();
    panel->actionExit(nullptr);
    EXPECT_EQ(effectsPlayed(), 1);
    frames(25);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
}

TEST_F(WeeklyResultTest, ThePlayerSecondIsAmongTheRowsAndMayShare) {
    script({{901, "Ann", 100}}, {}, "[" + winner(1, "Ann", 901, 9000) + ", " + winner(2, "Me", 900, 8000) + "]");
    enterLobby(kSocialPanelsSocial);
    TWLMainWeeklyResultNode* panel = showWeekly();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([panel] { return panel->isShown(); }));
    // Rank 3's place stays empty.
    EXPECT_EQ(rows(panel), (std::vector<std::pair<int, float>>{{1, 2.0f}, {2, 1.0f}}));
    // At rank 2 the player is among the rows, so the share guide shows and the own-result name and
    // rank are hidden.
    EXPECT_TRUE(panel->isShareAvailable());
    EXPECT_TRUE(panel->m_pGuideShare->isVisible());
    EXPECT_FALSE(panel->m_pLabelName->isVisible());
    EXPECT_FALSE(panel->m_pLabelRank->isVisible());

    LocalSocialNetwork::getInstance()->clearCalls();
    panel->actionShare(nullptr);
    frames(2);
    const auto dialogs = callsOf(LocalSocialNetwork::Traffic::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].name, "feed");
    std::string name;
    for (const auto& [key, value] : dialogs[0].params) {
        // Keeps the value of the last "name" parameter found.
        name = key == "name" ? value : name;
    }
    EXPECT_EQ(name, "Me is the #2 Wendler in Tallowmere 2 Weekly Tournament.");
}

TEST_F(WeeklyResultTest, RecordsWithoutMemberNumbersTellThePlayersOwnByName) {
    // The records carry only the keys "ranking", "nick_name", "score", "picture" and "lv".
    const auto named = [](int rank, const std::string& name, int score) {
        // winner() is given member seq 0. The record is cut before its memberSeq key and closed
        // again, leaving only the other keys.
        std::string record = winner(rank, name, 0, score);
        return record.substr(0, record.find(", \"memberSeq\"")) + "}";
    };
    script({{901, "Ann", 100}, {903, "Cid", 80}}, {},
           "[" + named(1, "Ann", 9000) + ", " + named(2, "Cid", 8000) + ", " + named(5, "Me", 4321) + "]");
    enterLobby(kSocialPanelsSocial);
    TWLMainWeeklyResultNode* panel = showWeekly();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([panel] { return panel->isShown(); }));
    EXPECT_EQ(rows(panel), (std::vector<std::pair<int, float>>{{1, 2.0f}, {2, 1.0f}}));
    EXPECT_TRUE(panel->m_pLabelName->isVisible());
    EXPECT_STREQ(panel->m_pLabelName->getString(), "Me");
    EXPECT_STREQ(panel->m_pLabelRank->getString(), "5");
    EXPECT_STREQ(panel->m_pLabelScore->getString(), "4,321");
}

TEST_F(WeeklyResultTest, ExitWorksWhileAnswersAreAwaitedAndTheirLateArrivalChangesNothing) {
    script({{901, "Ann", 100}}, {}, "[" + winner(1, "Ann", 901, 9000) + "]");
    // The lobby is entered with the winners answered at once. The script below then holds the
    // panel's own request.
    enterLobby(kSocialPanelsSocial);
    // The winners come late: when the test lets them.
    script({}, {}, "[" + winner(1, "Ann", 901, 9000) + "]", "{}", "winners");
    TWLMainWeeklyResultNode* panel = showWeekly();
    ASSERT_NE(panel, nullptr);
    frames(2);
    // Not shown yet, because its answer is held.
    ASSERT_FALSE(panel->isShown());
    panel->actionExit(nullptr);
    frames(25);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(panel->getParent(), nullptr);
    // The late answer arrives after the panel has left its parent. It neither shows the panel nor
    // raises a failure.
    peer->release("winners");
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    frames(5);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(gameReactions.failures, 0);
}

// The account notice (kAccountNotice) over the lobby.
TEST_F(SocialPanelsTest, TheAccountNoticeClosesByOkOrByLaterWhichKeepsTheTime) {
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "Later" : "OK");
        // Defaults are reset so that each round starts with no stored time.
        NSUserDefaults::resetStandardUserDefaults();
        // The pixel at design point (380, 40) is read before the notice, for comparison
        // afterwards.
        const enginetest::RGBA before = pixelAtDesign(380, 40);
        open(ScreenId::kAccountNotice);
        frames(2);
        auto* notice = screen<VRKLibrary::TWLiOS7AccountNoticePopupEventTarget>(ScreenId::kAccountNotice);
        ASSERT_NE(notice, nullptr);

        ASSERT_NE(notice->m_pDescriptionLabelTTF, nullptr);
        EXPECT_STREQ(notice->m_pDescriptionLabelTTF->getString(),
                     VRKLibrary::TWLiOS7AccountNoticePopupEventTarget::kDescription);
        // The lobby's Play button shows, dimmed, beside the notice.
        const enginetest::RGBA play = pixelAtDesign(380, 40);
        // Red stays above 60, so the button still shows, but it drops by more than 60 from before:
        // dimmed.
        EXPECT_GT(static_cast<int>(play.r), 60);
        EXPECT_LT(static_cast<int>(play.r), static_cast<int>(before.r) - 60);
        effectsPlayed();
        if (later) {
            notice->actionLaterButtonDidClick(nullptr);
        } else {
            notice->actionOkButtonDidClick(nullptr);
        }
        EXPECT_EQ(effectsPlayed(), 1);
        frame();
        EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
        // Later stores the click's time, within a second of now(). OK stores nothing, so the
        // default -1 comes back.
        const double stored = userDefaultsGetDouble("LastTimeShowiOS7AccoutNoticePopup", -1.0);
        if (later) {
            EXPECT_NEAR(stored, now(), 1.0);
        } else {
            EXPECT_EQ(stored, -1.0);
        }
    }
}

// Shows notice popups from scripted content and reads the URLs the opener recorded.
class NoticePopupTest : public SocialPanelsTest {
protected:
    VRKLibrary::TWLNoticeEventTarget* showNotice(ScreenId::Value id, const std::string& message,
                                                 const std::string& link, bool update, bool alone = false) {
        VRKLibrary::TWLNoticePopupContent content;
        // The title holds the screen id, so a test can tell which notice it sees: kUpdateNotice
        // gives "Title 46".
        content.title = "Title " + std::to_string(id);
        content.message = message;
        content.link = link;
        content.updateNotice = update;
        VRKLibrary::TWLNoticeServerManager::getInstance()->setNoticePopup(id, content);
        // Alone shows the notice as the only screen; otherwise it opens over the current stack.
        if (alone) {
            show({id});
        } else {
            open(id);
        }
        frames(15);  // springs open
        return screen<VRKLibrary::TWLNoticeEventTarget>(id);
    }
    static std::vector<std::string> opened() { return SystemUrlOpener::sharedOpener()->openedUrls(); }
};

TEST_F(NoticePopupTest, OkOpensTheLinkAndClosesAsEachNoticeSays) {
    // The update notice opens the store on every OK; only Close closes it.
    VRKLibrary::TWLNoticeEventTarget* update =
        showNotice(ScreenId::kUpdateNotice, "A new version", "http://store.test/app", true);
    ASSERT_NE(update, nullptr);
    EXPECT_STREQ(update->m_pTitleLabelTTF->getString(), "Title 46");
    effectsPlayed();
    // Two OKs play two effects and open the store link twice, and the notice stays on the stack.
    tap(update->m_pOKButton);
    tap(update->m_pOKButton);
    EXPECT_EQ(effectsPlayed(), 2);
    frames(15);
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://store.test/app", "http://store.test/app"}));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kUpdateNotice}));
    tap(update->m_pCloseButton);
    frames(15);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});

    // The news notice opens its link once; the next OK closes it.
    SystemUrlOpener::sharedOpener()->clearRecords();
    VRKLibrary::TWLNoticeEventTarget* news = showNotice(ScreenId::kNotice, "News", "http://news.test/1", false);
    ASSERT_NE(news, nullptr);
    // The first OK opens the link and keeps the notice. The second closes it without opening the
    // link again.
    tap(news->m_pOKButton);
    frames(15);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kNotice}));
    tap(news->m_pOKButton);
    frames(15);
    EXPECT_EQ(opened(), std::vector<std::string>{"http://news.test/1"});
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    // A new notice's link is opened again.
    news = showNotice(ScreenId::kNotice, "More news", "http://news.test/2", false);
    tap(news->m_pOKButton);
    frames(15);
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://news.test/1", "http://news.test/2"}));
    tap(news->m_pCloseButton);
    frames(15);

    // The maintenance notice has no link: OK closes it at once. (Alone: over
    // the lobby its close would start the offline play.)
    SystemUrlOpener::sharedOpener()->clearRecords();
    VRKLibrary::TWLNoticeEventTarget* maintenance =
        showNotice(ScreenId::kMaintenanceNotice, "Down for a while", "", false, true);
    ASSERT_NE(maintenance, nullptr);
    tap(maintenance->m_pOKButton);
    frames(15);
    // Nothing was opened, and the stack is empty because the notice was its only screen.
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(stack().empty());
}

TEST_F(NoticePopupTest, ALongMessageScrollsFromTheTopAndAShortOneFillsTheArea) {
    std::string longMessage;
    // Forty lines make the message taller than the scroll area.
    for (int line = 0; line < 40; ++line) {
        longMessage += "Line " + std::to_string(line) + " of the notice\n";
    }
    struct Case {
        std::string message;
        bool taller;
    };
    for (const Case& c : {Case{"Short", false}, Case{longMessage, true}}) {
        SCOPED_TRACE(c.taller);
        VRKLibrary::TWLNoticeEventTarget* notice = showNotice(ScreenId::kNotice, c.message, "", false);
        ASSERT_NE(notice, nullptr);
        engine::extension::GEScrollView* view = notice->getScrollView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getDirection(), engine::extension::kScrollViewDirectionVertical);
        EXPECT_EQ(view->getContainer(), notice->m_pScrollViewContainer);
        const float viewHeight = notice->m_pScrollViewGuideLayerColor->getContentSize().height;
        const float contentHeight = notice->m_pScrollViewContainer->getContentSize().height;
        EXPECT_EQ(contentHeight > viewHeight, c.taller);
        // The offset puts the content's top at the view's top. For example, a 200-high view over
        // 600 of content gives -400; a short message gives a positive offset.
        EXPECT_NEAR(view->getContentOffset().y, viewHeight - contentHeight, 0.5f) << "at the top";
        // The guide layer sizes the scroll area but is itself hidden.
        EXPECT_FALSE(notice->m_pScrollViewGuideLayerColor->isVisible());
        notice->actionCloseButtonDidClick(nullptr);
        frames(15);
    }
}

// The mailbox as the lobby shows it on a 568 x 320 screen.
TEST_F(SocialPanelsTest, AScreenshotOfTheMailboxWithTwoLives) {
    constexpr float kWidth = 568;
    constexpr float kHeight = 320;
    // Sets the view to 568 x 320 for this test's scope, and it must be laid out before the lobby
    // is entered.
    const enginetest::ScopedViewSize phone(view, kWidth, kHeight);
    ASSERT_TRUE(phone.laidOut());
    script({{901, "Ann", 100, "F", 600.0}, {902, "Bob", 50}}, {{11, 901}, {12, 902}});
    enterLobby(kSocialPanelsSocial);
    TWLMailBoxNode* mailBox = openMailBox();
    ASSERT_NE(mailBox, nullptr);
    ASSERT_EQ(mailCells(mailBox).size(), 2u);
    frames(5);
    // The middle of Ann's button, beside its text: the button's blue.
    TWLMailBoxCell* ann = cellFrom(mailBox, "Ann");
    ASSERT_NE(ann, nullptr);
    // A point 4 units in from the button's left edge, halfway up, in world coordinates.
    const engine::GEPoint spot =
        ann->m_pCellButton->convertToWorldSpace(engine::GEPoint(4, ann->m_pCellButton->getContentSize().height / 2));
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    frame();
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    ASSERT_EQ(width, static_cast<int>(kWidth));
    // The buffer's first row is the top of the screen, while world y counts from the bottom, so
    // the row is height - 1 - y at 4 bytes a pixel. For example, y = 100 at height 320 reads row
    // 219.
    const std::size_t offset =
        (static_cast<std::size_t>(height - 1 - static_cast<int>(spot.y)) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(spot.x)) *
        4;
    // Byte 2 is blue and byte 0 red. Blue must exceed red by more than 60.
    EXPECT_GT(static_cast<int>(rgba[offset + 2]), static_cast<int>(rgba[offset]) + 60) << "blue, not the panel";
    // Creates the RANKING_SCREENSHOT_DIR directory if needed before the frame is saved there.
    std::filesystem::create_directories(RANKING_SCREENSHOT_DIR);
    EXPECT_TRUE(view->saveFrameToPNG(std::string(RANKING_SCREENSHOT_DIR) + "/mailbox_568.png"));
}

}  // namespace
