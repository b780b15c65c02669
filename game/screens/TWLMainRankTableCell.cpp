/*
 * Draws one row of the friend ranking and runs that row's life-sending button. A row is built from
 * the cell layout; setup then gives it a row type, a user and a rank. User rows show a name,
 * score, level, rank number or medal, photo and background colour. Rows without a user show either
 * the invite face or the Facebook-login face. While entered, a row that is not a winner row is a
 * TWLTimeManager delegate, and each tick moves its button between the none, ready, sent and wait
 * states using the user's life-request cooldown. A row filled from a winner dictionary keeps no
 * user and ignores ticks. Every use of the user is guarded by a check that the social manager
 * still lists that user.
 */
#include "game/screens/TWLMainRankTableCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/account/createProfilePhotoNode.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/TWLTimeManager.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using rankpanel::setEnabled;
using rankpanel::setShown;
using rankpanel::setText;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

namespace {

// These are the background colours for the player's row, for odd and even ranks, and for ranks 1
// to 3 of winner rows, where the array is indexed by rank minus one.
constexpr engine::Color3B kPlayerColour{255, 235, 95};
constexpr engine::Color3B kOddColour{255, 255, 255};
constexpr engine::Color3B kEvenColour{237, 234, 217};
constexpr engine::Color3B kWinnerColours[] = {{141, 205, 225}, {179, 224, 238}, {213, 245, 255}};

// Users are owned by the social manager, which replaces friends when a
// friend list arrives; a row only uses its user while the list still holds it.
bool isListed(const TWLSocialUser* user) {
    return user != nullptr && TWLSocialManager::getInstance()->getUserList()->indexOf(user) >= 0;
}

}  // namespace

TWLMainRankTableCell::TWLMainRankTableCell() {
    engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
    // A failed load leaves m_loaded false, so setup still stores its values but skips
    // refreshDisplay.
    if (root == nullptr) {
        return;
    }
    if (m_pLayerCellBackground != nullptr) {
        // The background is stretched to the layout's full size.
        m_pLayerCellBackground->setContentSize(root->getContentSize());
    }
    setContentSize(root->getContentSize());
    m_loaded = true;
}

TWLMainRankTableCell::~TWLMainRankTableCell() {
    bindings().releaseMembers();
}

void TWLMainRankTableCell::onEnter() {
    GETableViewCell::onEnter();
    // Each entry starts from kSendNone with no countdown and no send in progress, whatever state
    // the row held before.
    m_waitCountdown = 0.0f;
    m_sendState = kSendNone;
    m_sending = false;
    // Winner rows neither refresh nor register for ticks.
    if (m_winnerRecord) {
        return;
    }
    refreshDisplay();
    // The row is registered here and removed in onExit, so it receives ticks only while it is in
    // the scene.
    TWLTimeManager::getInstance()->addDelegate(this);
    // An immediate tick with dt 0 sets the button's state at entry instead of waiting for the
    // first tick.
    onTimeTick(0.0f);
}

void TWLMainRankTableCell::onExit() {
    TWLTimeManager::getInstance()->removeDelegate(this);
    GETableViewCell::onExit();
}

void TWLMainRankTableCell::setup(int rowType, TWLSocialUser* user, int rank) {
    m_rowType = rowType;
    m_pUser = user;
    m_rank = rank;
    m_hasUser = user != nullptr;
    m_isPlayer = user != nullptr && user->isMe();
    if (m_loaded) {
        refreshDisplay();
    }
    // applySendState shows the controls of the stored state; kSendNone hides the send button, the
    // sent mark and the wait node alike.
    applySendState(m_sendState);
}

void TWLMainRankTableCell::hideRankLabel() {
    setShown(m_pLabelRank, false);
}

void TWLMainRankTableCell::showUserRowParts() {
    setShown(m_pNodeNormalCell, true);
    setShown(m_pNodeInviteCell, false);
    setEnabled(m_pMenuItemInvite, false);
    setShown(m_pMenuItemInvite, false);
    if (m_pMenuInvite != nullptr) {
        m_pMenuInvite->setEnabled(false);
    }
    setShown(m_pNodeFacebookLoginCell, false);
    setEnabled(m_pMenuItemFacebookLogin, false);
    setEnabled(m_pMenuItemFacebookLoginMark, false);
}

void TWLMainRankTableCell::showName(const std::string& name) {
    VRKLibrary::setTextWithin(m_pLabelName, name, VRKLibrary::widthBefore(m_pLabelName, m_pNodeWait));
}

void TWLMainRankTableCell::showBadges() {
    // Ranks 1, 2 and 3 show the gold, silver and bronze badge in place of the number; any other
    // rank, including 0 or a negative one, shows the number.
    setShown(m_pSpriteBadgeGold, m_rank == 1);
    setShown(m_pSpriteBadgeSilver, m_rank == 2);
    setShown(m_pSpriteBadgeBronze, m_rank == 3);
    setShown(m_pLabelRank, m_rank < 1 || m_rank > 3);
}

void TWLMainRankTableCell::setBackgroundByRank() {
    if (m_pLayerCellBackground != nullptr) {
        // Odd ranks take kOddColour and even ranks take kEvenColour, so rank 5 is odd and rank 4
        // is even. Rank -3 gives -3 % 2 = -1, which is non-zero and so also counts as odd.
        m_pLayerCellBackground->setColor(m_rank % 2 != 0 ? kOddColour : kEvenColour);
    }
}

void TWLMainRankTableCell::refreshDisplay() {
    if (m_hasUser) {
        // A user the social manager no longer lists leaves the row as it was last drawn.
        if (!isListed(m_pUser)) {
            return;
        }
        showUserRowParts();
        VRKSocialLoginData* login = m_pUser->getLoginData();
        // Login data may be null, and then the real nickname is shown; only a covered dummy gets
        // the fixed name.
        const bool covered = login != nullptr && login->getLoginType() == VRKSocialLoginData::kLoginTypeCoveredDummy;
        showName(covered ? std::string(kCoveredDummyName) : m_pUser->getNickName());
        setText(m_pLabelScore, formatNumberWithCommas(m_pUser->getCurrentScore()));
        setText(m_pLabelLevel, std::to_string(m_pUser->getLevel()));
        setText(m_pLabelRank, std::to_string(m_rank));
        // The player's own row always takes kPlayerColour, whatever its rank.
        if (m_pUser->isMe()) {
            if (m_pLayerCellBackground != nullptr) {
                m_pLayerCellBackground->setColor(kPlayerColour);
            }
        } else {
            setBackgroundByRank();
        }
        showBadges();
        if (m_pGuidePhoto != nullptr) {
            // The old photo is removed first, so the holder never shows more than one.
            m_pGuidePhoto->removeAllChildren(true);
            if (engine::GENode* photo =
                    VRKLibrary::createProfilePhotoNode(m_pUser, m_pGuidePhoto->getContentSize(), true)) {
                photo->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
                photo->setPosition(engine::GEPoint(0.0f, 0.0f));
                m_pGuidePhoto->addChild(photo);
            }
        }
        return;
    }
    // Rows without a user show the invite face or the login face; any other row type leaves the
    // display unchanged.
    if (m_rowType == kRowInvite) {
        setBackgroundByRank();
        setShown(m_pNodeNormalCell, false);
        setShown(m_pNodeInviteCell, true);
        setEnabled(m_pMenuItemInvite, true);
        setShown(m_pMenuItemInvite, true);
        if (m_pMenuInvite != nullptr) {
            m_pMenuInvite->setEnabled(true);
        }
        setShown(m_pNodeFacebookLoginCell, false);
        setEnabled(m_pMenuItemFacebookLogin, false);
        setEnabled(m_pMenuItemFacebookLoginMark, false);
    } else if (m_rowType == kRowLogin) {
        setBackgroundByRank();
        setShown(m_pNodeNormalCell, false);
        setShown(m_pNodeInviteCell, false);
        setEnabled(m_pMenuItemInvite, false);
        setShown(m_pMenuItemInvite, false);
        if (m_pMenuInvite != nullptr) {
            m_pMenuInvite->setEnabled(false);
        }
        setShown(m_pNodeFacebookLoginCell, true);
        setEnabled(m_pMenuItemFacebookLogin, true);
        setEnabled(m_pMenuItemFacebookLoginMark, true);
    }
}

void TWLMainRankTableCell::applySendState(int state) {
    // At most one of the send button, the sent mark and the wait node is visible at a time.
    setShown(m_pMenuItemSend, state == kSendReady);
    setShown(m_pMenuItemSent, state == kSendSent);
    setShown(m_pNodeWait, state == kSendWait);
    // Only the ready state enables the button here; disabling it is left to the tick and to the
    // send handlers.
    if (state == kSendReady) {
        setEnabled(m_pMenuItemSend, true);
    }
}

void TWLMainRankTableCell::updateSendState(float dt) {
    if (!isListed(m_pUser)) {
        // An unlisted user drops the row to kSendNone, and the controls are redrawn only if the
        // state actually changes.
        if (m_sendState != kSendNone) {
            m_sendState = kSendNone;
            applySendState(m_sendState);
        }
        return;
    }
    const int loginType = m_pUser->getLoginType();
    // Dummy login types count only once the record is loaded. Without a record, the state stays
    // kSendNone anyway.
    const bool dummy = m_pUser->isRecordLoaded() && (loginType == VRKSocialLoginData::kLoginTypeDummy ||
                                                     loginType == VRKSocialLoginData::kLoginTypeCoveredDummy);
    if (m_pUser->isMe() || dummy) {
        m_sendState = kSendNone;
        applySendState(m_sendState);
        return;
    }
    int state = kSendNone;
    if (m_pUser->isRecordLoaded()) {
        const double cooldown = m_pUser->getLifeRequestCooldown();
        // A press on the sent mark, recorded by actionSent, starts a kSentWaitSeconds countdown
        // and shows the wait node.
        if (m_sendState == kSendSent && m_sentPressed) {
            m_waitCountdown = kSentWaitSeconds;
            m_sentPressed = false;
            state = kSendWait;
        } else if (m_sendState == kSendWait) {
            // The countdown falls by each tick's dt, and the wait node shows the cooldown as
            // minutes and seconds. With 0.3 s left and dt 0.5, before is -0.2, so the countdown
            // clamps to 0 and the state returns to kSendSent.
            const float before = m_waitCountdown - dt;
            m_waitCountdown = std::max(0.0f, before);
            showWaitTime(cooldown);
            state = before > 0.0f ? kSendWait : kSendSent;
        } else {
            // Outside the wait, a cooldown of zero or more shows the sent mark, and a negative
            // cooldown shows the send button.
            state = cooldown >= 0.0 ? kSendSent : kSendReady;
        }
    }
    // The controls are redrawn only when the state changes, not on every tick.
    if (state != m_sendState) {
        m_sendState = state;
        applySendState(m_sendState);
    }
    if (m_sendState == kSendReady) {
        // A sent dialog keeps the button off until its life's answer: the
        // sent mark follows once the server took the life, the button comes
        // back when it refused it.
        setEnabled(m_pMenuItemSend, !m_sending && !isLifeOnItsWay());
    }
}

bool TWLMainRankTableCell::isLifeOnItsWay() const {
    // A friend's own requests are the lives sent to it, from this row or from the mailbox.
    return isListed(m_pUser) && m_pUser->isAwaitingAnswer();
}

void TWLMainRankTableCell::showWaitTime(double cooldown) {
    if (m_pLabelWaitTime == nullptr) {
        return;
    }
    // A negative cooldown shows as 00:00. For 125.7 s, minutes is floor(2.095) = 2 and seconds is
    // 125 % 60 = 5, giving "02:05". 6000 s gives "100:00", which still fits the buffer.
    const double left = std::max(0.0, cooldown);
    const int minutes = static_cast<int>(std::floor(left / 60.0));
    const int seconds = static_cast<int>(std::floor(left)) % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    m_pLabelWaitTime->setString(text);
}

void TWLMainRankTableCell::updateInviteLabel() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    const bool due = me != nullptr && me->isGemRewardDue();
    // The reward label is cleared on the first tick and whenever the player's gem-reward flag
    // flips; on other ticks it is left alone.
    if (m_firstInviteTick || due != m_lastGemRewardDue) {
        setText(m_pLabelInviteReward, std::string());
    }
    m_lastGemRewardDue = due;
    m_firstInviteTick = false;
}

void TWLMainRankTableCell::onTimeTick(float dt) {
    if (m_winnerRecord) {
        return;
    }
    if (m_hasUser) {
        updateSendState(dt);
    } else {
        updateInviteLabel();
    }
}

void TWLMainRankTableCell::actionSend(GEObject*) {
    VRKLibrary::playButtonSound();
    // The send goes ahead only for a listed user with no life already on its way, while no send is
    // running and the player is logged in through Facebook. Any failed check leaves the button as
    // it was.
    if (m_sending || !m_hasUser || !isListed(m_pUser) || isLifeOnItsWay() ||
        rankpanel::playerLoginType() != VRKSocialLoginData::kLoginTypeFacebook) {
        return;
    }
    VRKLibrary::TWLFacebookAppRequestManager* requests = VRKLibrary::TWLFacebookAppRequestManager::getInstance();
    if (requests->isSendBusy()) {
        return;
    }
    // Setting m_sending before the send keeps the tick from enabling the button again while the
    // dialog is open.
    m_sending = true;
    setEnabled(m_pMenuItemSend, false);
    // Told before the send starts: a send that cannot go ends at once, and
    // its end must reach this row to give the button back.
    requests->delegate = this;
    requests->sendLifeTo(m_pUser);
    // sendLifeTo may end at once through onAppRequestFinished, which clears m_sending; the network
    // wait is held only when the send is still running.
    if (m_sending) {
        TWLEventTargetManager::getInstance()->networkWait().hold(this);
    }
}

void TWLMainRankTableCell::onAppRequestFinished(bool) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (auto* lobby = screens->getTargetAs<VRKLibrary::LobbyEventTarget>(VRKLibrary::ScreenId::kLobby)) {
        screens->suspendInputOf(lobby);
    }
    // This release pairs with the hold in actionSend.
    screens->networkWait().release(this);
    // The row's part ends with the dialog, sent or not: a life the dialog
    // sent is on its way now, and the button waits for that instead.
    m_sending = false;
    if (m_sendState == kSendReady) {
        setEnabled(m_pMenuItemSend, !isLifeOnItsWay());
    }
}

void TWLMainRankTableCell::actionSent(GEObject*) {
    VRKLibrary::playButtonSound();
    // The press only sets a flag; the next tick turns it into the wait countdown.
    m_sentPressed = true;
}

void TWLMainRankTableCell::actionInvite(GEObject*) {
    VRKLibrary::playButtonSound();
    // Only players logged in through Facebook can invite friends.
    if (rankpanel::playerLoginType() == VRKSocialLoginData::kLoginTypeFacebook) {
        VRKLibrary::TWLFacebookAppRequestManager::getInstance()->inviteFriends();
    }
}

void TWLMainRankTableCell::actionFacebookLogin(GEObject*) {
    VRKLibrary::playButtonSound();
    // Only guest players get the login flow from this button.
    if (rankpanel::playerLoginType() != VRKSocialLoginData::kLoginTypeGuest) {
        return;
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // The migration-check target is pushed only when the manager is not locked, but runTargets
    // runs in either case.
    if (!screens->isLocked()) {
        screens->pushTarget(VRKLibrary::ScreenId::kMigrationCheck);
    }
    screens->runTargets(false);
}

void TWLMainRankTableCell::setupFromWinnerRecord(engine::GEDictionary* record) {
    m_winnerRecord = true;
    // Without a user, both refreshDisplay and the tick leave this row alone, so what is drawn here
    // stays.
    m_hasUser = false;
    m_pUser = nullptr;
    showUserRowParts();
    // The rank comes from the "ranking" key; the row also reads "nick_name", "score", "lv" and
    // "picture" from the same record.
    m_rank = rankpanel::intOf(record, "ranking");
    showName(rankpanel::textOf(record, "nick_name"));
    setText(m_pLabelScore, formatNumberWithCommas(rankpanel::intOf(record, "score")));
    setText(m_pLabelLevel, rankpanel::textOf(record, "lv"));
    setText(m_pLabelRank, std::to_string(m_rank));
    showBadges();
    if (m_pGuidePhoto != nullptr) {
        m_pGuidePhoto->removeAllChildren(true);
        const std::string picture = rankpanel::textOf(record, "picture");
        // An empty picture text leaves the photo holder empty.
        if (!picture.empty()) {
            if (engine::GENode* photo = VRKLibrary::createUrlPhotoNode(picture, m_pGuidePhoto->getContentSize())) {
                photo->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
                photo->setPosition(engine::GEPoint(0.0f, 0.0f));
                m_pGuidePhoto->addChild(photo);
            }
        }
    }
    setShown(m_pMenuItemSend, false);
    setShown(m_pMenuItemSent, false);
    setShown(m_pNodeWait, false);
    if (m_pLayerCellBackground != nullptr) {
        // Ranks 1 to 3 pick kWinnerColours[0] to [2], so rank 2 takes index 1; any other rank
        // takes kEvenColour. The background's width becomes kWinnerWidth while its height stays
        // the same.
        m_pLayerCellBackground->setColor(m_rank >= 1 && m_rank <= 3 ? kWinnerColours[m_rank - 1] : kEvenColour);
        m_pLayerCellBackground->setContentSize(
            engine::GESize(kWinnerWidth, m_pLayerCellBackground->getContentSize().height));
    }
}

SceneBindingTable TWLMainRankTableCell::bindings() {
    // Each name here must match a member name in the cell layout; the destructor rebuilds this
    // table to release the members it retained.
    return SceneBindingTable(this)
        .retainedMember("m_pLayerCellBackground", m_pLayerCellBackground)
        .retainedMember("m_pGuidePhoto", m_pGuidePhoto)
        .retainedMember("m_pLabelName", m_pLabelName)
        .retainedMember("m_pSpriteBadgeGold", m_pSpriteBadgeGold)
        .retainedMember("m_pSpriteBadgeSilver", m_pSpriteBadgeSilver)
        .retainedMember("m_pSpriteBadgeBronze", m_pSpriteBadgeBronze)
        .retainedMember("m_pLabelRank", m_pLabelRank)
        .retainedMember("m_pLabelLevel", m_pLabelLevel)
        .retainedMember("m_pLabelScore", m_pLabelScore)
        .retainedMember("m_pMenuItemSend", m_pMenuItemSend)
        .retainedMember("m_pMenuItemSent", m_pMenuItemSent)
        .retainedMember("m_pNodeWait", m_pNodeWait)
        .retainedMember("m_pLabelWaitTime", m_pLabelWaitTime)
        .retainedMember("m_pNodeNormalCell", m_pNodeNormalCell)
        .retainedMember("m_pNodeInviteCell", m_pNodeInviteCell)
        .retainedMember("m_pNodeFacebookLoginCell", m_pNodeFacebookLoginCell)
        .retainedMember("m_pMenuItemInvite", m_pMenuItemInvite)
        .retainedMember("m_pMenuItemFacebookLogin", m_pMenuItemFacebookLogin)
        .retainedMember("m_pMenuItemFacebookLoginMark", m_pMenuItemFacebookLoginMark)
        .retainedMember("m_pLabelInviteReward", m_pLabelInviteReward)
        .retainedMember("m_pMenuInvite", m_pMenuInvite)
        .menuItem("actionSend", &TWLMainRankTableCell::actionSend)
        .menuItem("actionSent", &TWLMainRankTableCell::actionSent)
        .menuItem("actionInvite", &TWLMainRankTableCell::actionInvite)
        .menuItem("actionFacebookLogin", &TWLMainRankTableCell::actionFacebookLogin);
}
