/*
 * Runs the lobby panel of last week's winners among friends, one visit at a time. onEnter resets
 * the visit, loads the scene file and creates the visit's listener. startLoading then shows the
 * wait timer and schedules update, which sends the winners request once a player exists, and the
 * friend-list and player refreshes once the player's record has loaded, each once per visit.
 * onHttpResponse counts the three answers by request path and builds the rows once all are in.
 * clearVisit, run on entering, leaving and destruction, cancels an unanswered winners request,
 * drops the listener and resets every flag.
 */
#include "game/screens/TWLMainWeeklyResultNode.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKHttpRequest.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMainRankTableCell.h"

using engine::GEObject;
using engine::GEString;
using rankpanel::setShown;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;

namespace {

// The player's own entry: by the member number when the record has one (a
// friend may well share the player's nickname), else by the nickname.
bool isPlayersRecord(engine::GEDictionary* record, const TWLSocialUser* me) {
    if (me == nullptr || record == nullptr) {
        return false;
    }
    // A present, non-empty member number decides alone: a record with seq "12" matches only a
    // player whose number is 12, whatever the nicknames.
    const GEString* seq = dynamic_cast<const GEString*>(record->objectForKey("memberSeq"));
    if (seq != nullptr && !seq->getString().empty()) {
        return seq->intValue() == me->getMemberSeq();
    }
    const GEString* name = dynamic_cast<const GEString*>(record->objectForKey("nick_name"));
    return name != nullptr && name->getString() == me->getNickName();
}

// Retains the new object before releasing the old, so holding the object already held never frees
// it in between; null is allowed on either side.
template <typename T>
void hold(T*& field, T* value) {
    if (value != nullptr) {
        value->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = value;
}

}  // namespace

// Hands the answers of one visit to the panel.
class TWLMainWeeklyResultNode::VisitListener : public VRKLibrary::VRKHttpResponseInterface {
public:
    // The panel is not retained: the listener belongs to the panel's m_visitListener and is
    // deleted with the visit.
    explicit VisitListener(TWLMainWeeklyResultNode* panel) : m_panel(panel) {}
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override { return m_panel->onHttpResponse(request); }

private:
    TWLMainWeeklyResultNode* m_panel;
};

TWLMainWeeklyResultNode* TWLMainWeeklyResultNode::create() {
    // Autoreleased: the caller must retain it or add it to a parent to keep it.
    auto* node = new TWLMainWeeklyResultNode();
    node->autorelease();
    return node;
}

TWLMainWeeklyResultNode::~TWLMainWeeklyResultNode() {
    // Ends the visit first, so the requests lose their listener before the bound nodes are
    // released.
    clearVisit();
    releaseMembers();
}

void TWLMainWeeklyResultNode::releaseMembers() {
    bindings().releaseMembers();
}

void TWLMainWeeklyResultNode::clearVisit() {
    // Stopping update first keeps it from sending requests for a visit that is ending.
    unscheduleUpdate();
    // Only an outstanding winners request is cancelled, by the key its request returned; the
    // friends and player requests are left to run.
    if (!m_winnersKey.empty() && !m_winnersAnswered) {
        VRKLibrary::TWLHttpRequestManager::getInstance()->cancel(m_winnersKey);
    }
    // Withdraws from every request still pending; their other listeners are told as usual.
    m_visitListener.reset();
    m_winnersKey.clear();
    hold<engine::GEDictionary>(m_winnersData, nullptr);
    hold<engine::GEDictionary>(m_myRecord, nullptr);
    // Every flag goes back to false, so the next visit asks for all three answers again.
    m_loadingStarted = false;
    m_winnersRequested = false;
    m_friendsRequested = false;
    m_playerRequested = false;
    m_winnersAnswered = false;
    m_friendsAnswered = false;
    m_playerAnswered = false;
    m_winnersShown = false;
    m_shareAvailable = false;
}

void TWLMainWeeklyResultNode::onEnter() {
    GENode::onEnter();
    // Clears whatever an earlier visit left, then releases the bound nodes so the load below binds
    // fresh ones.
    clearVisit();
    releaseMembers();
    m_visitListener = std::make_unique<VisitListener>(this);
    // If the scene file fails to load, no root comes back and the content size stays as it was.
    if (engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root()) {
        setContentSize(root->getContentSize());
    }
}

void TWLMainWeeklyResultNode::onExit() {
    clearVisit();
    // Dropping the loaded scene makes the next onEnter rebuild it from the file.
    removeAllChildren(true);
    releaseMembers();
    GENode::onExit();
}

SceneBindingTable TWLMainWeeklyResultNode::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGuideTableView", m_pGuideTableView)
        .retainedMember("m_pGuidePhoto", m_pGuidePhoto)
        .retainedMember("m_pGuideShare", m_pGuideShare)
        .retainedMember("m_pLabelName", m_pLabelName)
        .retainedMember("m_pLabelScore", m_pLabelScore)
        .retainedMember("m_pLabelRank", m_pLabelRank)
        .retainedMember("m_pSpriteBadgeGold", m_pSpriteBadgeGold)
        .retainedMember("m_pSpriteBadgeSilver", m_pSpriteBadgeSilver)
        .retainedMember("m_pSpriteBadgeBronze", m_pSpriteBadgeBronze)
        .menuItem("actionExit", &TWLMainWeeklyResultNode::actionExit)
        .menuItem("actionShare", &TWLMainWeeklyResultNode::actionShare);
}

void TWLMainWeeklyResultNode::startLoading() {
    if (m_visitListener == nullptr) {
        // Not in the scene: nothing to load into.
        return;
    }
    m_loadingStarted = true;
    startLoadingAnimation();
    scheduleUpdate();
}

void TWLMainWeeklyResultNode::startLoadingAnimation() {
    const engine::GESize size = getContentSize();
    rankpanel::showWaitTimer(this, engine::GEPoint(size.width / 2, size.height / 2));
}

std::unique_ptr<VRKLibrary::VRKHttpListenerList> TWLMainWeeklyResultNode::visitListeners() {
    // Each request gets a new list holding only this visit's listener, not the panel, so resetting
    // the listener cuts the request off from the panel.
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    VRKLibrary::responseListenerListPushBack(listeners.get(), m_visitListener.get());
    return listeners;
}

// Runs every frame while scheduled. The *Requested flags keep each request to one per visit, and a
// request waits for the player to exist; friends and the player's refresh also wait for the loaded
// record.
void TWLMainWeeklyResultNode::update(float) {
    TWLSocialUser* me = rankpanel::player();
    if (!m_winnersRequested && me != nullptr) {
        m_winnersRequested = true;
        m_winnersKey = me->requestLastWeekWinners(me->getMemberSeq(), visitListeners());
    }
    if (!m_friendsRequested && me != nullptr && me->isRecordLoaded()) {
        m_friendsRequested = true;
        TWLSocialManager* social = TWLSocialManager::getInstance();
        social->clearFriendRequestPending();
        const bool sent = social->refreshFriends(0, visitListeners()) && !social->isLocalMode();
        if (!sent) {
            // The friends came from local records (or not at all): no answer will come.
            m_friendsAnswered = true;
        }
    }
    if (!m_playerRequested && me != nullptr && me->isRecordLoaded()) {
        m_playerRequested = true;
        me->refresh(visitListeners());
    }
}

bool TWLMainWeeklyResultNode::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    // Answers that arrive after the rows are shown are ignored; the return is true in every case.
    if (request == nullptr || m_winnersShown) {
        return true;
    }
    const std::string path = request->getRequestName();
    if (path == TWLSocialUser::kLastWeekWinnersPath) {
        // A response that is not a dictionary is held as null but still counts as answered;
        // showWinners then adds nothing.
        hold(m_winnersData, dynamic_cast<engine::GEDictionary*>(request->getResponseData()));
        m_winnersAnswered = true;
    } else if (path == TWLSocialUser::kDefaultUserInfoPath) {
        m_playerAnswered = true;
    } else if (path == TWLSocialManager::kFriendListPath) {
        m_friendsAnswered = true;
    } else {
        return true;
    }
    // Whichever of the three answers comes last shows the rows, stops update and removes the wait
    // timer.
    if (m_winnersAnswered && m_friendsAnswered && m_playerAnswered) {
        m_winnersShown = true;
        unscheduleUpdate();
        showWinners();
        rankpanel::removeWaitTimer(this);
        TWLEventTargetManager::getInstance()->suspendInputOf(this);
    }
    return true;
}

void TWLMainWeeklyResultNode::showWinners() {
    auto* list = m_winnersData != nullptr ? dynamic_cast<engine::GEArray*>(m_winnersData->objectForKey("lastWeekWinerList"))
                                          : nullptr;
    if (list == nullptr) {
        return;
    }
    TWLSocialUser* me = rankpanel::player();
    // Entries are read in list order up to the first one that is not a dictionary. The player's
    // record goes to showMyResult and the others become rows.
    for (unsigned int index = 0; index < list->count(); ++index) {
        auto* record = dynamic_cast<engine::GEDictionary*>(list->objectAtIndex(index));
        if (record == nullptr) {
            break;
        }
        if (isPlayersRecord(record, me)) {
            showMyResult(record);
        } else {
            addWinnerRow(record);
        }
    }
}

void TWLMainWeeklyResultNode::showMyResult(engine::GEDictionary* record) {
    const int rank = rankpanel::intOf(record, "ranking");
    // Ranked outside the three best (rank 7, say), the player gets the own name, score, rank and
    // picture. At rank 3 or less the player becomes one of the rows and the share area shows
    // instead.
    if (rank > kWinnerCount) {
        setShown(m_pLabelName, true);
        setShown(m_pLabelScore, true);
        setShown(m_pLabelRank, true);
        // The holder and its frame come with the picture: among the three
        // best the player has none here, and an empty frame would show.
        setShown(m_pGuidePhoto, true);
        if (m_pLabelRank != nullptr) {
            m_pLabelRank->setString(rankpanel::textOf(record, "ranking").c_str());
        }
        // The name keeps short of the rank, whose width its digits decide.
        VRKLibrary::setTextWithin(m_pLabelName, rankpanel::textOf(record, "nick_name"),
                                  VRKLibrary::widthBefore(m_pLabelName, m_pLabelRank));
        if (m_pLabelScore != nullptr) {
            m_pLabelScore->setString(formatNumberWithCommas(rankpanel::intOf(record, "score")).c_str());
        }
        if (m_pGuidePhoto != nullptr) {
            // The picture is loaded from the record's URL at the holder's size and pinned to its
            // lower-left corner.
            if (auto* photo = VRKLibrary::VRKSpriteFromUrlNode::create(rankpanel::textOf(record, "picture"),
                                                                       m_pGuidePhoto->getContentSize())) {
                photo->setAnchorPoint(engine::GEPoint(0, 0));
                photo->setPosition(engine::GEPoint(0, 0));
                m_pGuidePhoto->addChild(photo);
            }
        }
        return;
    }
    m_shareAvailable = true;
    setShown(m_pGuideShare, true);
    // Held for actionShare, which reads the rank, name and score from it.
    hold(m_myRecord, record);
    addWinnerRow(record);
}

void TWLMainWeeklyResultNode::addWinnerRow(engine::GEDictionary* record) {
    const int rank = rankpanel::intOf(record, "ranking");
    // Only ranks 1 to 3 get a row. Other ranks are dropped, and so is every row when the scene has
    // no table holder.
    if (rank < 1 || rank > kWinnerCount || m_pGuideTableView == nullptr) {
        return;
    }
    auto* row = new TWLMainRankTableCell();
    row->autorelease();
    row->setupFromWinnerRecord(record);
    row->setAnchorPoint(engine::GEPoint(0, 0));
    // Rows stack upward by rank: with row height h, rank 1 sits at 2h, rank 2 at h and rank 3 at
    // 0, so first place is on top.
    row->setPosition(engine::GEPoint(0, row->getContentSize().height * static_cast<float>(kWinnerCount - rank)));
    m_pGuideTableView->addChild(row);
}

void TWLMainWeeklyResultNode::actionExit(GEObject*) {
    VRKLibrary::TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    // Leaving ends the visit, whatever is still awaited.
    rankpanel::switchLobbyContentMode(kRankingMode);
}

void TWLMainWeeklyResultNode::actionShare(GEObject*) {
    TWLSocialUser* me = rankpanel::player();
    // Sharing needs the player among the three, a held record and a Facebook login; otherwise the
    // press does nothing.
    if (!m_shareAvailable || m_myRecord == nullptr || me == nullptr ||
        me->getLoginType() != VRKLibrary::VRKSocialLoginData::kLoginTypeFacebook) {
        return;
    }
    VRKLibrary::TWLFacebookShareManager::getInstance()->postWeeklyRank(
        rankpanel::intOf(m_myRecord, "ranking"), rankpanel::textOf(m_myRecord, "nick_name"), rankpanel::intOf(m_myRecord, "score"));
}
