/*
 * Runs the social-login test lobby. buildUI loads the layout, resumes an already open session,
 * fills the player labels and the friend list, then asks for a silent refresh of the player's
 * record. Any network wait is tracked by a busy count, which turns touch and the login button off
 * while positive, and by two flags that onFixedUpdate polls each step. When the record arrives the
 * friends are refreshed, and when they arrive the list is rebuilt. The screen owns the login data
 * until onSocialLogin hands it to the social manager; after that it keeps only a raw pointer,
 * which currentLoginData accepts only while the player's user still holds it.
 */
#include "game/devscreens/T_LobbyEventTarget.h"

#include "engine/core/GELayer.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/render/GELabelTTF.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

// Friend list geometry: row n, counted from 1, has its top at kListTop - kLineStep * (n - 1), so
// row 3 sits at 265 - 36 = 229.
constexpr float kListTop = 265.0f;
constexpr float kLineStep = 18.0f;
constexpr float kListFontSize = 16.0f;

// Returns the logged-in player, or null when there is none; every login-state check in this file
// goes through it.
TWLSocialUser* player() {
    return TWLSocialManager::getInstance()->getMe();
}

}  // namespace

T_LobbyEventTarget::T_LobbyEventTarget() : SceneBoundNode(BlankET::kUpdateInterval) {
    setTouchEnabled(true);
}

T_LobbyEventTarget::~T_LobbyEventTarget() {
    // The player's login data outlives this screen: it must not call back here.
    if (VRKFacebookLoginData* data = currentLoginData()) {
        // The listener is cleared only while it is still this screen, so a listener set by other
        // code is left in place.
        if (data->getListener() == this) {
            data->setListener(nullptr);
        }
    }
}

VRKFacebookLoginData* T_LobbyEventTarget::currentLoginData() const {
    // While a login is pending, the owned object is the answer. After the hand-off, m_loginData
    // counts only if the player's user holds that same object, so a cleared or replaced player
    // yields null.
    if (m_pendingLoginData != nullptr) {
        return m_pendingLoginData.get();
    }
    TWLSocialUser* me = player();
    if (m_loginData != nullptr && me != nullptr && me->getLoginData() == m_loginData) {
        return m_loginData;
    }
    return nullptr;
}

// Calls nest: each beginBusy needs one endBusy. Touch and the login button stay off from the first
// call until the count is back at zero.
void T_LobbyEventTarget::beginBusy() {
    ++m_busyCount;
    if (m_busyCount >= 1) {
        setTouchEnabled(false);
        if (m_pGEControlFacebookLoginButton != nullptr) {
            m_pGEControlFacebookLoginButton->setEnabled(false);
        }
    }
}

void T_LobbyEventTarget::endBusy() {
    --m_busyCount;
    // Input comes back at zero or below. After an unmatched endBusy the count is -1, and the next
    // beginBusy only brings it to 0, which does not disable input.
    if (m_busyCount <= 0) {
        setTouchEnabled(true);
        if (m_pGEControlFacebookLoginButton != nullptr) {
            m_pGEControlFacebookLoginButton->setEnabled(true);
        }
    }
}

void T_LobbyEventTarget::buildUI() {
    // Reset so that showFriendList builds a fresh layer instead of removing a pointer left from an
    // earlier showing.
    m_friendListLayer = nullptr;
    chartBoostShowInterstitial(kInterstitialLocation);
    loadLayout();
    // An open session is resumed only when there is no player and no login in progress, so no
    // second login starts.
    if (player() == nullptr && currentLoginData() == nullptr && VRKFacebookLoginData::isSessionOpen()) {
        socialLogin();
    }
    updateLoginState();
    showUserInfo();
    showFriendList();
    // The silent refresh comes last, after the labels already show the cached record; its busy
    // state ends in checkUserInfoArrived.
    refreshUserInfo();
}

void T_LobbyEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the test lobby stays empty").root();
}

void T_LobbyEventTarget::updateLoginState() {
    TWLSocialUser* me = player();
    const bool loggedIn = me != nullptr;
    // Redraws only on a mismatch: with a player, when the nickname differs from the one shown;
    // without one, when a name is still shown.
    if (loggedIn ? m_shownNickName != me->getNickName() : !m_shownNickName.empty()) {
        showUserInfo();
    }
    // The login button is shown and usable only while nobody is logged in.
    if (m_pGEControlFacebookLoginButton != nullptr) {
        m_pGEControlFacebookLoginButton->setEnabled(!loggedIn);
        m_pGEControlFacebookLoginButton->setVisible(!loggedIn);
    }
}

void T_LobbyEventTarget::showUserInfo() {
    TWLSocialUser* me = player();
    // With no player, the labels go back to zero values and the shown name is cleared, so
    // updateLoginState does not redraw again.
    if (me == nullptr) {
        m_shownNickName.clear();
        setLabelText(m_pGELabelUserNickName, "");
        setLabelText(m_pGELabelUserLevel, "Lv.0");
        setLabelText(m_pGELabelUserExp, "0%");
        for (engine::GENode* label : {m_pGELabelUserGold, m_pGELabelUserSilver, m_pGELabelUserHeartCount,
                                      m_pGELabelUserMailCount}) {
            setLabelText(label, "0");
        }
        setLabelText(m_pGELabelUserHeartTime, "00:00");
        return;
    }
    m_shownNickName = me->getNickName();
    setLabelText(m_pGELabelUserNickName, m_shownNickName);
    setLabelText(m_pGELabelUserCurHighScore, "HighScore : " + std::to_string(me->getCurrentScore()));
    setLabelText(m_pGELabelUserLevel, "Lv." + std::to_string(me->getLevel()));
    setLabelText(m_pGELabelUserExp, "0%");
    setLabelText(m_pGELabelUserGold, std::to_string(me->getGems()));
    setLabelText(m_pGELabelUserSilver, std::to_string(me->getCoins()));
    const int lives = me->getLifeCount();
    const int regular = me->getMaxLifeCount();
    // Lives above the regular maximum are shown as a bonus: 7 lives with a maximum of 5 reads "5 +
    // 2", while 3 lives reads "3".
    setLabelText(m_pGELabelUserHeartCount, lives > regular
                                               ? std::to_string(regular) + " + " + std::to_string(lives - regular)
                                               : std::to_string(lives));
    setLabelText(m_pGELabelUserHeartTime, "00:00");
    setLabelText(m_pGELabelUserMailCount, "0");
}

void T_LobbyEventTarget::showFriendList() {
    // The list is rebuilt from scratch: the old layer goes with its labels before a new one is
    // added to the world layer.
    if (m_friendListLayer != nullptr) {
        m_friendListLayer->removeFromParent(true);
        m_friendListLayer = nullptr;
    }
    m_friendListLayer = engine::GELayer::create();
    m_friendListLayer->setPosition(engine::GEPoint(0, 0));
    getLayer(kWorldLayer)->addChild(m_friendListLayer);
    int rank = 1;
    // Ranks follow the manager's list order starting at 1; an empty list leaves an empty layer.
    for (TWLSocialUser* user : *TWLSocialManager::getInstance()->getUserList()) {
        const std::string line = "#" + std::to_string(rank) + " lv." + std::to_string(user->getLevel()) + " " +
                                 user->getNickName() + " Score : " + std::to_string(user->getCurrentScore());
        engine::GELabelTTF* label = engine::GELabelTTF::create(line.c_str(), "", kListFontSize);
        // Top-left anchor, so each row hangs below its y position.
        label->setAnchorPoint(engine::GEPoint(0, 1));
        label->setPosition(engine::GEPoint(0, kListTop - kLineStep * static_cast<float>(rank - 1)));
        label->setColor(engine::Color3B{0, 255, 0});
        m_friendListLayer->addChild(label);
        ++rank;
    }
}

void T_LobbyEventTarget::refreshUserInfo() {
    TWLSocialUser* me = player();
    // Only a player whose record is loaded is refreshed; otherwise no busy state starts and
    // nothing waits.
    if (me == nullptr || !me->isRecordLoaded()) {
        return;
    }
    m_waitingForUser = true;
    beginBusy();
    me->refreshSilently();
}

void T_LobbyEventTarget::onFixedUpdate(float) {
    // Polls both pending requests each step; each check returns at once when nothing is waiting.
    checkUserInfoArrived();
    checkFriendsArrived();
}

void T_LobbyEventTarget::checkUserInfoArrived() {
    if (!m_waitingForUser) {
        return;
    }
    TWLSocialUser* me = player();
    // Arrival is judged by isRecordLoaded; until it is true the flag and the busy count stay set.
    if (me == nullptr || !me->isRecordLoaded()) {
        return;
    }
    m_waitingForUser = false;
    endBusy();
    updateLoginState();
    showUserInfo();
    // Chains the friend refresh after the record. That sets m_friendsPending, which the other
    // check then polls.
    refreshFriends();
}

void T_LobbyEventTarget::checkFriendsArrived() {
    // Waits until the manager has no friend request pending; only then are the list rebuilt and
    // the button and busy count given back.
    if (!m_friendsPending || TWLSocialManager::getInstance()->isFriendRequestPending()) {
        return;
    }
    showFriendList();
    if (m_pGEControlRefreshFriendsButton != nullptr) {
        m_pGEControlRefreshFriendsButton->setEnabled(true);
    }
    endBusy();
    m_friendsPending = false;
}

void T_LobbyEventTarget::socialLogin() {
    // Ignored once a player exists, so a second press cannot start a parallel login.
    if (player() != nullptr) {
        return;
    }
    // The screen owns the new login data until onSocialLogin; m_loginData is a raw pointer that
    // stays valid to compare after the hand-off.
    m_pendingLoginData = std::make_unique<VRKFacebookLoginData>();
    m_loginData = m_pendingLoginData.get();
    m_loginData->setOwnAccount(true);
    m_loginData->setListener(this);
    m_loginData->login();
    beginBusy();
}

void T_LobbyEventTarget::onSocialLogin(int result) {
    // endBusy comes first, so every result, failure included, releases the busy state begun in
    // socialLogin.
    endBusy();
    if (result != kLoginDone || m_pendingLoginData == nullptr) {
        return;
    }
    // Ownership passes to the manager and m_pendingLoginData is left empty, so currentLoginData
    // falls back to comparing m_loginData with the player's login data.
    TWLSocialManager::getInstance()->createMe(std::move(m_pendingLoginData),
                                              std::make_unique<VRKHttpListenerList>());
    // A new busy state waits for the created player's record, which checkUserInfoArrived picks up.
    m_waitingForUser = true;
    beginBusy();
}

void T_LobbyEventTarget::socialLogout() {
    // The connect logout runs even when the checks below return early.
    facebookConnectLogout();
    VRKFacebookLoginData* data = currentLoginData();
    // The login data is not logged out while a record or friend request is pending, or when this
    // screen's login is not the player's.
    if (data == nullptr || player() == nullptr || m_waitingForUser || m_friendsPending) {
        return;
    }
    data->logout();
    // With the pointer dropped, currentLoginData returns null until the next login.
    m_loginData = nullptr;
    TWLSocialManager::getInstance()->clearUsers();
    updateLoginState();
}

void T_LobbyEventTarget::refreshFriends() {
    // When the manager refuses the request, no busy state starts and the refresh button is left as
    // it was.
    if (!TWLSocialManager::getInstance()->refreshFriends(1, std::make_unique<VRKHttpListenerList>())) {
        return;
    }
    beginBusy();
    m_friendsPending = true;
    if (m_pGEControlRefreshFriendsButton != nullptr) {
        m_pGEControlRefreshFriendsButton->setEnabled(false);
    }
}

void T_LobbyEventTarget::startRun() {
    TWLSocialUser* me = player();
    // A run needs a player with at least one life.
    if (me == nullptr || me->getLifeCount() <= 0) {
        return;
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    play->requestBeforePlay();
    play->setEndRule(kEndRuleEnergy);
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kRunLoading);
}

void T_LobbyEventTarget::releaseUI() {
    releaseAllObjects();
}

SceneBindingTable T_LobbyEventTarget::bindings() {
    // Each string pairs a scene-file name with the member or handler it fills, so renaming one
    // side alone breaks the binding.
    return SceneBindingTable(this)
        .member("m_pGEControlFacebookLoginButton", m_pGEControlFacebookLoginButton)
        .member("m_pGEControlFacebookLogoutButton", m_pGEControlFacebookLogoutButton)
        .member("m_pGEControlRefreshFriendsButton", m_pGEControlRefreshFriendsButton)
        .member("m_pGELabelUserNickName", m_pGELabelUserNickName)
        .member("m_pGELabelUserCurHighScore", m_pGELabelUserCurHighScore)
        .member("m_pGELabelUserLevel", m_pGELabelUserLevel)
        .member("m_pGELabelUserExp", m_pGELabelUserExp)
        .member("m_pGELabelUserGold", m_pGELabelUserGold)
        .member("m_pGELabelUserSilver", m_pGELabelUserSilver)
        .member("m_pGELabelUserHeartCount", m_pGELabelUserHeartCount)
        .member("m_pGELabelUserHeartTime", m_pGELabelUserHeartTime)
        .member("m_pGELabelUserMailCount", m_pGELabelUserMailCount)
        .control("actionFacebookLoginClick:", &T_LobbyEventTarget::actionFacebookLoginClick)
        .control("actionFacebookLogoutClick:", &T_LobbyEventTarget::actionFacebookLogoutClick)
        .control("actionRefreshFriendsButtonClick:", &T_LobbyEventTarget::actionRefreshFriendsButtonClick)
        .control("actionPlayButtonClick:", &T_LobbyEventTarget::actionPlayButtonClick);
}

// The four click handlers only forward, so taps go through the same busy and login checks as
// direct calls.
void T_LobbyEventTarget::actionFacebookLoginClick(engine::GEObject*, unsigned int) {
    socialLogin();
}

void T_LobbyEventTarget::actionFacebookLogoutClick(engine::GEObject*, unsigned int) {
    socialLogout();
}

void T_LobbyEventTarget::actionRefreshFriendsButtonClick(engine::GEObject*, unsigned int) {
    refreshFriends();
}

void T_LobbyEventTarget::actionPlayButtonClick(engine::GEObject*, unsigned int) {
    startRun();
}

}  // namespace VRKLibrary
