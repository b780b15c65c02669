/*
 * Runs the lobby's ranking board. It loads a layout, swaps its inner board between a login panel
 * and a ranking table, and keeps a weekly countdown, a mail count and the network sprites current.
 * While the board is registered with TWLTimeManager, onTimeTick recounts the time to the weekly
 * reset and, once the social manager is ready, the mail count. The login panel and the table are
 * each created on first use, retained by the board, and reused across swaps. Friend-list HTTP
 * answers and a passed reset both lead to showWeeklyResult, which switches the lobby content mode.
 */
#include "game/screens/TWLMainRankBackground.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GEArray.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/NetworkReachability.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKHttpRequest.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMainRankLogin.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::extension::TWLMainRankTable;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

namespace {

// True when the label shows a new value.
bool showValue(engine::GELabelBMFont* label, int value, int* shown) {
    // Equal values are skipped, so a label is written and the row laid out only on a change; the
    // -1 start values make the first real count show.
    if (value == *shown) {
        return false;
    }
    if (label != nullptr) {
        label->setString(std::to_string(value).c_str());
    }
    *shown = value;
    return true;
}

}  // namespace

TWLMainRankBackground* TWLMainRankBackground::create() {
    auto* board = new TWLMainRankBackground();
    board->autorelease();
    // The layout loads after autorelease rather than in the defaulted private constructor, so
    // callers get a bound board through create.
    board->loadLayout();
    return board;
}

TWLMainRankBackground::~TWLMainRankBackground() {
    if (m_pGuideBoard != nullptr) {
        // The inner board's children go first, so the login panel or table is detached before the
        // board's own references are dropped.
        m_pGuideBoard->removeAllChildren(true);
    }
    bindings().releaseMembers();
    if (m_pLoginPanel != nullptr) {
        // Clearing the delegate leaves the login panel, which may outlive this release, without a
        // pointer to the board.
        m_pLoginPanel->setDelegate(nullptr);
    }
    engine::releaseRetained(m_pRankTable);
    engine::releaseRetained(m_pLoginPanel);
}

void TWLMainRankBackground::loadLayout() {
    engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
    if (root != nullptr && m_pGuideBoard != nullptr) {
        // Full opacity and a fixed 275x203 size are forced on the inner board, whatever the layout
        // gives it.
        m_pGuideBoard->setOpacity(255);
        m_pGuideBoard->setContentSize(engine::GESize(kBoardWidth, kBoardHeight));
    }
    if (root != nullptr) {
        setContentSize(root->getContentSize());
    }
    if (m_pGELabelDay != nullptr) {
        m_pGELabelDay->setString("0");
    }
    for (engine::GELabelBMFont* label : {m_pGELabelHour, m_pGELabelMinute, m_pGELabelSec}) {
        if (label != nullptr) {
            label->setString("00");
        }
    }
    layOutCountdown();
}

void TWLMainRankBackground::onEnter() {
    GENode::onEnter();
    // Registered here and removed in onExit, so each enter pairs with one registration.
    TWLTimeManager::getInstance()->addDelegate(this);
    // The first frame shows the time left, not the layout's zeros: the clock's
    // first tick may come after it is drawn.
    showWeeklyCountdownNow();
    // The in-progress sprite is shown only when the on sprite is bound; onReachabilityChanged then
    // replaces it with the answer that requestReachability gives at once.
    if (m_pSpriteNetworkOn != nullptr) {
        rankpanel::setShown(m_pSpriteNetworkOn, false);
        rankpanel::setShown(m_pSpriteNetworkOff, false);
        rankpanel::setShown(m_pSpriteNetworkIng, true);
    }
    m_watchingReachability = true;
    onReachabilityChanged(requestReachability(this));
    raiseMailBoxMenu();
}

void TWLMainRankBackground::raiseMailBoxMenu() {
    auto* menu = m_pMenuitemMailBox != nullptr ? dynamic_cast<engine::GEMenu*>(m_pMenuitemMailBox->getParent())
                                               : nullptr;
    // The mailbox button lies over the ranking table's corner: its menu must
    // see touches before the table does, also after a popup suspended it.
    if (menu != nullptr) {
        menu->setHandlerPriority(kMailBoxTouchPriority);
    }
}

void TWLMainRankBackground::onExit() {
    TWLTimeManager::getInstance()->removeDelegate(this);
    if (m_watchingReachability) {
        stopReachability();
        // Cleared so that a later exit without an enter does not stop the watch a second time.
        m_watchingReachability = false;
    }
    GENode::onExit();
}

void TWLMainRankBackground::showLoginPanel() {
    if (m_pLoginPanel == nullptr) {
        m_pLoginPanel = TWLMainRankLogin::create();
        // Retained apart from the board's children, so the panel survives removeAllChildren when
        // the table takes its place and is reused on the next call.
        m_pLoginPanel->retain();
        m_pLoginPanel->setDelegate(this);
    }
    if (m_pGuideBoard != nullptr) {
        m_pGuideBoard->removeAllChildren(true);
        m_pGuideBoard->addChild(m_pLoginPanel);
    }
    // While the login panel shows, the network button is disabled and the invite and mailbox
    // buttons are hidden; showRankTable enables the network button again.
    rankpanel::setEnabled(m_pMenuitemNetwork, false);
    rankpanel::setShown(m_pMenuitemInvite, false);
    rankpanel::setShown(m_pMenuitemMailBox, false);
}

void TWLMainRankBackground::showRankTable() {
    if (m_pGuideBoard == nullptr) {
        return;
    }
    if (m_pRankTable == nullptr) {
        m_pRankTable = TWLMainRankTable::create();
        if (m_pRankTable == nullptr) {
            return;
        }
        // The board's own reference keeps the table alive across swaps with the login panel; a
        // failed create leaves the board as it was.
        m_pRankTable->retain();
    }
    m_pGuideBoard->removeAllChildren(true);
    m_pGuideBoard->addChild(m_pRankTable);
    m_pInnerPanel = m_pRankTable;
    rankpanel::setEnabled(m_pMenuitemNetwork, true);
    const int loginType = rankpanel::playerLoginType();
    // Only Facebook and guest logins change these. Facebook shows the invite, mailbox, tournament
    // sprite and countdown and hides the banner, and guest does the reverse; any other type leaves
    // them as they were.
    if (loginType == VRKSocialLoginData::kLoginTypeFacebook || loginType == VRKSocialLoginData::kLoginTypeGuest) {
        const bool social = loginType == VRKSocialLoginData::kLoginTypeFacebook;
        rankpanel::setShown(m_pMenuitemInvite, social);
        rankpanel::setShown(m_pMenuitemMailBox, social);
        rankpanel::setShown(m_pSpWeeklyTournament, social);
        rankpanel::setShown(m_pGuideTime, social);
        rankpanel::setShown(m_pSpBanner, !social);
    }
}

void TWLMainRankBackground::reloadRankTable() {
    if (m_pRankTable != nullptr) {
        m_pRankTable->reloadRanking();
    }
}

void TWLMainRankBackground::scrollRankTableToPlayer() {
    if (m_pRankTable != nullptr) {
        m_pRankTable->scrollToMyRow();
    }
}

TWLSocialUser* TWLMainRankBackground::getSelectedFriend() const {
    return m_pRankTable != nullptr ? m_pRankTable->getSelectedUser() : nullptr;
}

void TWLMainRankBackground::showWeeklyResult() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // Offline and guest players never get the weekly results, whichever caller asks.
    if (me == nullptr || me->isOfflineUser() || me->getLoginType() == VRKSocialLoginData::kLoginTypeGuest) {
        return;
    }
    rankpanel::switchLobbyContentMode(kWeeklyResultMode);
}

void TWLMainRankBackground::onLoginStarted() {
    // m_loggingIn keeps updateWeeklyCountdown from opening the weekly results while a login runs,
    // and settings stay disabled until onLoginFinished.
    m_loggingIn = true;
    rankpanel::setEnabled(m_pMenuitemSetting, false);
}

void TWLMainRankBackground::onLoginFinished() {
    m_loggingIn = false;
    rankpanel::setEnabled(m_pMenuitemSetting, true);
}

void TWLMainRankBackground::onReachabilityChanged(bool reachable) {
    // Unless all three sprites are bound, the network state is left as it is.
    if (m_pSpriteNetworkOn == nullptr || m_pSpriteNetworkOff == nullptr || m_pSpriteNetworkIng == nullptr) {
        return;
    }
    rankpanel::setShown(m_pSpriteNetworkOn, false);
    rankpanel::setShown(m_pSpriteNetworkOff, false);
    rankpanel::setShown(m_pSpriteNetworkIng, false);
    rankpanel::setShown(reachable ? m_pSpriteNetworkOn : m_pSpriteNetworkOff, true);
}

bool TWLMainRankBackground::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    const std::string path = request != nullptr ? request->getRequestName() : std::string();
    // Any other answer is passed over and still reported as handled.
    if (path != TWLSocialManager::kFriendListPath && path != TWLSocialManager::kFriendInfoPath) {
        return true;
    }
    // The board never holds the overlay: this takes down only one that
    // nobody waiting for another answer holds.
    TWLEventTargetManager::getInstance()->networkWait().release(this);
    showWeeklyResult();
    return true;
}

void TWLMainRankBackground::onTimeTick(float) {
    updateWeeklyCountdown();
    // The mail count waits for the social manager, while the countdown runs regardless.
    if (TWLSocialManager::getInstance()->isReady()) {
        updateMailCount();
    }
}

bool TWLMainRankBackground::countsToLocalWeekEnd() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // No server tells an offline player (or a clock never synced) when the
    // week ends: the count goes to the start of the next week, Monday 00:00 UTC.
    return TWLTimeManager::getInstance()->getNextResetTime() <= 0.0 || (me != nullptr && me->isOfflineUser());
}

void TWLMainRankBackground::showWeeklyCountdownNow() {
    TWLTimeManager* clock = TWLTimeManager::getInstance();
    // weekEndOf gives the local week's end from the current time; otherwise the server's reset
    // time is the target.
    const double weekEnd = countsToLocalWeekEnd() ? TWLTimeManager::weekEndOf(clock->getCurrentTime())
                                                  : clock->getNextResetTime();
    // A reset that has passed is the next tick's to handle.
    const double remaining = weekEnd - clock->getCurrentTime();
    // Negative or over-a-week values show as zero; for example, a reset 10 s past shows 0, 00, 00,
    // 00.
    showCountdown(remaining < 0.0 || remaining > kWeekSeconds ? 0.0 : remaining);
}

void TWLMainRankBackground::updateWeeklyCountdown() {
    if (countsToLocalWeekEnd()) {
        showWeeklyCountdownNow();
        return;
    }
    TWLTimeManager* clock = TWLTimeManager::getInstance();
    double remaining = clock->getNextResetTime() - clock->getCurrentTime();
    // Once the reset passes, the clock moves it a week on and this tick shows zero; the next tick
    // counts to the new reset.
    if (remaining < 0.0) {
        clock->advanceWeeklyReset();
        TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        // The results open only for an online Facebook player with no login running;
        // showWeeklyResult also repeats its own checks.
        if (me != nullptr && !me->isOfflineUser() && !m_loggingIn &&
            me->getLoginType() == VRKSocialLoginData::kLoginTypeFacebook) {
            showWeeklyResult();
        }
        remaining = 0.0;
    }
    if (remaining > kWeekSeconds) {
        remaining = 0.0;
    }
    showCountdown(remaining);
}

void TWLMainRankBackground::showCountdown(double remaining) {
    // For example, 93784.5 s gives days 1, leaving 7384.5; hours 2, leaving 184.5; minutes 3; and
    // seconds floor(4.5) = 4.
    const int days = static_cast<int>(std::floor(remaining / 86400.0));
    const int hours = static_cast<int>(std::floor((remaining - days * 86400.0) / 3600.0));
    const int minutes = static_cast<int>(std::floor((remaining - days * 86400.0 - hours * 3600.0) / 60.0));
    const int seconds = static_cast<int>(std::floor(remaining - days * 86400.0 - hours * 3600.0 - minutes * 60.0));
    // Every number is shown, so no short-circuit; the row moves only when
    // one changed (laid out again each frame, it crept by rounding).
    bool changed = showValue(m_pGELabelDay, days, &m_shownDays);
    changed = showValue(m_pGELabelHour, hours, &m_shownHours) || changed;
    changed = showValue(m_pGELabelMinute, minutes, &m_shownMinutes) || changed;
    changed = showValue(m_pGELabelSec, seconds, &m_shownSeconds) || changed;
    if (changed) {
        layOutCountdown();
    }
}

void TWLMainRankBackground::layOutCountdown() {
    engine::GEArray* parts = m_pGuideTime != nullptr ? m_pGuideTime->getChildren() : nullptr;
    if (parts == nullptr) {
        return;
    }
    // From the left edge the file gives the first label; the backing stays.
    bool first = true;
    float left = 0.0f;
    // Children are placed in array order: each label's left edge moves to left, and left grows by
    // the label's width plus a gap.
    for (GEObject* object : *parts) {
        auto* part = static_cast<engine::GENode*>(object);
        const bool number = dynamic_cast<engine::GELabelBMFont*>(part) != nullptr;
        // Children of neither label kind, such as the backing, are skipped and keep their place.
        if (!number && dynamic_cast<engine::GELabelTTF*>(part) == nullptr) {
            continue;
        }
        const engine::GERect box = part->getBoundingBox();
        if (first) {
            left = box.getMinX();
            first = false;
        }
        part->setPosition(engine::GEPoint(part->getPosition().x + left - box.getMinX(), part->getPosition().y));
        // A number is followed by the narrow gap and a unit by the wide one; for example, a number
        // 12 wide at x 10 puts its unit at 23.5.
        left += box.size.width + (number ? kCountdownUnitGap : kCountdownNumberGap);
    }
}

void TWLMainRankBackground::updateMailCount() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    const int count = me != nullptr ? me->getMailBoxCount() : 0;
    // The count shows only when it is nonzero and the player is a loaded Facebook player; the
    // label text is still updated while hidden.
    const bool shown = count != 0 && me != nullptr && me->isRecordLoaded() &&
                       me->getLoginType() == VRKSocialLoginData::kLoginTypeFacebook;
    rankpanel::setShown(m_pGELabelNumOfMail, shown);
    rankpanel::setShown(m_pMenuitemMailTag, shown);
    if (m_pGELabelNumOfMail != nullptr) {
        m_pGELabelNumOfMail->setString(std::to_string(count).c_str());
    }
}

void TWLMainRankBackground::actionSetting(GEObject*) {
    VRKLibrary::playButtonSound();
    rankpanel::switchLobbyContentMode(kSettingsMode);
}

void TWLMainRankBackground::actionRefreshNetwork(GEObject*) {}

void TWLMainRankBackground::actionChallange(GEObject*) {
    VRKLibrary::playButtonSound();
    // Invites go out only for Facebook logins; other players just hear the sound.
    if (rankpanel::playerLoginType() == VRKSocialLoginData::kLoginTypeFacebook) {
        VRKLibrary::TWLFacebookAppRequestManager::getInstance()->inviteAllFriends();
    }
}

void TWLMainRankBackground::actionMailBox(GEObject*) {
    VRKLibrary::playButtonSound();
    TWLSocialManager* social = TWLSocialManager::getInstance();
    TWLSocialUser* me = social->getMe();
    // The mailbox opens only when the record is loaded and no friend request is pending.
    if (me != nullptr && me->isRecordLoaded() && !social->isFriendRequestPending()) {
        rankpanel::switchLobbyContentMode(kMailBoxMode);
    }
}

SceneBindingTable TWLMainRankBackground::bindings() {
    // The destructor's releaseMembers also uses this table, so each bound member and action needs
    // its entry here.
    return SceneBindingTable(this)
        .retainedMember("m_pGELabelDay", m_pGELabelDay)
        .retainedMember("m_pGELabelHour", m_pGELabelHour)
        .retainedMember("m_pGELabelMinute", m_pGELabelMinute)
        .retainedMember("m_pGELabelSec", m_pGELabelSec)
        .retainedMember("m_pGELabelNumOfMail", m_pGELabelNumOfMail)
        .retainedMember("m_pGuideBoard", m_pGuideBoard)
        .retainedMember("m_pMenuitemMailTag", m_pMenuitemMailTag)
        .retainedMember("m_pSpriteNetworkOn", m_pSpriteNetworkOn)
        .retainedMember("m_pSpriteNetworkOff", m_pSpriteNetworkOff)
        .retainedMember("m_pSpriteNetworkIng", m_pSpriteNetworkIng)
        .retainedMember("m_pMenuitemSetting", m_pMenuitemSetting)
        .retainedMember("m_pMenuitemNetwork", m_pMenuitemNetwork)
        .retainedMember("m_pMenuitemInvite", m_pMenuitemInvite)
        .retainedMember("m_pMenuitemMailBox", m_pMenuitemMailBox)
        .retainedMember("m_pSpWeeklyTournament", m_pSpWeeklyTournament)
        .retainedMember("m_pSpBanner", m_pSpBanner)
        .retainedMember("m_pGuideTime", m_pGuideTime)
        .menuItem("actionSetting", &TWLMainRankBackground::actionSetting)
        .menuItem("actionRefreshNetwork", &TWLMainRankBackground::actionRefreshNetwork)
        .menuItem("actionChallange", &TWLMainRankBackground::actionChallange)
        .menuItem("actionMailBox", &TWLMainRankBackground::actionMailBox);
}

