/*
 * The lobby. buildUI loads the layout, adds the stat bar and character node to their guides, and
 * picks the ranking or login content. The left content area shows one panel at a time, chosen by
 * setContentMode. Panels are made on first use by panel(), kept across visits until releasePanels,
 * and swapped with a flip animation. After the screen's transition, arrival checks close a live
 * notice or run the entry popups and interstitial. Play may divert to boosts or shops; otherwise
 * startRun runs on the next frame, spends a life and shows the life animation.
 */
#include "game/screens/LobbyEventTarget.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEOrbitCamera.h"
#include "engine/render/GEScaleTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/GESpawn.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/IOSAlertPopup.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/screens/OfflinePlayConfirmEventTarget.h"
#include "game/screens/PlayLifeAniEventTarget.h"
#include "game/screens/TWLBoostShopNode.h"
#include "game/screens/TWLMailBoxNode.h"
#include "game/screens/TWLMainCharacterNode.h"
#include "game/screens/TWLMainOfflineModeNode.h"
#include "game/screens/TWLMainRankBackground.h"
#include "game/screens/TWLMainRankDetailNode.h"
#include "game/screens/TWLMainWeeklyResultNode.h"
#include "game/screens/TWLOfflineDataConnect.h"
#include "game/screens/TWLSettingsNode.h"
#include "game/screens/TWLStatBar.h"
#include "game/shop/TWLBoostConfirmEventTarget.h"
#include "game/shop/TWLShopInAppItemManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// Every panel is centred at this point within the left content background.
const engine::GEPoint kPanelPosition(150, 145);

TWLSocialUser* player() {
    return TWLSocialManager::getInstance()->getMe();
}

int loginTypeOf(const TWLSocialUser* user) {
    // 0 for a missing player, which matches none of the online login types.
    return user != nullptr ? user->getLoginType() : 0;
}

// HasCreate is true only when Panel::create() exists and returns Panel*; panel() uses it to choose
// how a panel is built.
template <typename Panel, typename = void>
struct HasCreate : std::false_type {};
template <typename Panel>
struct HasCreate<Panel, std::void_t<decltype(Panel::create())>>
    : std::is_same<decltype(Panel::create()), Panel*> {};

template <typename Panel>
void releasePanel(Panel*& field) {
    // Running actions are stopped before the reference is dropped, and the field is nulled so that
    // panel() builds a new panel next time.
    if (field != nullptr) {
        field->stopAllActions();
        field->release();
        field = nullptr;
    }
}

}  // namespace

LobbyEventTarget::LobbyEventTarget() : SceneBoundNode(kUpdateInterval) {}

LobbyEventTarget::~LobbyEventTarget() {
    // The ad delegate is cleared before the screen goes, so the ad bridge no longer calls back
    // into it.
    chartBoostSetDelegate(nullptr);
    clearMembers();
    releasePanels();
}

void LobbyEventTarget::clearMembers() {
    bindings().releaseMembers();
    // The stat bar and character node are children of the layout's guides; these pointers are only
    // nulled, not released.
    m_statBar = nullptr;
    m_characterNode = nullptr;
    m_currentPanel = nullptr;
}

void LobbyEventTarget::releasePanels() {
    releasePanel(m_rankBoard);
    releasePanel(m_mailBoxPanel);
    releasePanel(m_settingsPanel);
    releasePanel(m_boostPanel);
    releasePanel(m_detailPanel);
    releasePanel(m_weeklyResultPanel);
    releasePanel(m_offlinePanel);
}

void LobbyEventTarget::buildUI() {
    // The previous visit's members are released before the new layout binds them again.
    clearMembers();
    TWLSimpleSoundManager::getInstance()->playBackgroundMusic(kMusic);
    loadLayout();
    if (m_pGESpriteMainBg != nullptr) {
        m_pGESpriteMainBg->setScale(TWLAppConfig::getContentScale());
    }
    if (m_pGuideStatBar != nullptr) {
        m_statBar = TWLStatBar::create();
        m_pGuideStatBar->addChild(m_statBar);
    }
    if (m_pGuideCharacterNode != nullptr) {
        m_characterNode = TWLMainCharacterNode::create();
        m_pGuideCharacterNode->addChild(m_characterNode);
    }
    TWLSocialUser* me = player();
    m_playerLoaded = me != nullptr && me->isRecordLoaded();
    // releaseUI leaves the mode at kModeLeft, so a return visit refreshes the player from the
    // server.
    if (m_contentMode == kModeLeft) {
        refreshPlayer();
    }
    const int loginType = loginTypeOf(me);
    // Guest, Facebook and messenger players with a loaded record get the ranking; any other login
    // type, or none, gets the login panel.
    const bool online = loginType == VRKSocialLoginData::kLoginTypeGuest ||
                        loginType == VRKSocialLoginData::kLoginTypeFacebook ||
                        loginType == VRKSocialLoginData::kLoginTypeMessenger;
    setContentMode(m_playerLoaded && online ? kModeRanking : kModeLogin);
    syncTutorial();
}

void LobbyEventTarget::loadLayout() {
    // The reader binds this screen's members and nothing else.
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the lobby stays empty");
}

SceneBindingTable LobbyEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGESpriteMainBg", m_pGESpriteMainBg)
        .retainedMember("m_pLeftContentBackground", m_pLeftContentBackground)
        .retainedMember("m_pGuideStatBar", m_pGuideStatBar)
        .retainedMember("m_pGuideCharacterNode", m_pGuideCharacterNode);
}

void LobbyEventTarget::refreshPlayer() {
    TWLSocialUser* me = player();
    if (me == nullptr || !me->isRecordLoaded()) {
        return;
    }
    // The listener list names this screen; refresh takes ownership of it, so the response arrives
    // in onHttpResponse.
    auto listeners = std::make_unique<VRKHttpListenerList>();
    responseListenerListPushBack(listeners.get(), this);
    me->refresh(std::move(listeners));
}

void LobbyEventTarget::refreshFriendList() {
    auto listeners = std::make_unique<VRKHttpListenerList>();
    responseListenerListPushBack(listeners.get(), this);
    // A refused list is dropped with the unique pointer.
    TWLSocialManager::getInstance()->refreshFriends(0, std::move(listeners));
}

void LobbyEventTarget::syncTutorial() {
    TWLTutorialManager::getInstance()->syncWithUser();
}

void LobbyEventTarget::onTransitionFinished() {
    runArrivalChecks();
}

void LobbyEventTarget::runArrivalChecks() {
    ++m_arrivalChecks;
    TWLSocialUser* me = player();
    // An offline player, or none at all, skips the server checks and goes straight to the
    // interstitial.
    if (me != nullptr && !me->isOfflineUser()) {
        TWLNoticeServerManager* notices = TWLNoticeServerManager::getInstance();
        // While a notice is showing, the entry checks run only when the notice is popped (see the
        // kNotice case in onTargetPopped).
        if (notices->isNoticeActive()) {
            // The entry checks wait for the notice to be closed.
            notices->closeNotice();
        } else {
            runEntryChecks();
        }
        return;
    }
    showInterstitial();
}

void LobbyEventTarget::runEntryChecks() {
    TWLSocialUser* me = player();
    if (me == nullptr || me->isOfflineUser()) {
        return;
    }
    const int loginType = loginTypeOf(me);
    TWLTimeManager* clock = TWLTimeManager::getInstance();
    // The weekly result is shown only to a loaded, non-guest player, and only while the previous
    // and next reset times differ.
    const bool weekly = me->isRecordLoaded() && loginType != VRKSocialLoginData::kLoginTypeGuest &&
                        clock->getPrevResetTime() != clock->getNextResetTime();
    if (weekly) {
        showWeeklyResult();
    }
    // Both calls run every time, because each has its own effect: a resend, and the restore check.
    const bool purchase = resendPendingPurchase();
    const bool restore = checkPendingRestore();
    if (restore) {
        showRestoreConfirm();
    }
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    // The guest notice is shown at most once per device store, because the flag is written before
    // the popup is shown.
    const bool guestNotice =
        !store->getBoolForKey(kAccountNoticeShownKey, false) && loginType == VRKSocialLoginData::kLoginTypeGuest;
    // The time since the stored value must reach the interval; with nothing stored the default is
    // 0.0, so the current time itself is compared.
    const bool noticeDue =
        clock->getCurrentTime() - userDefaultsGetDouble(kAccountNoticeTimeKey, 0.0) >= kAccountNoticeInterval;
    // The account notice gives way to the weekly result and to a pending purchase.
    if (!weekly && !purchase && noticeDue && guestNotice) {
        store->setBoolForKey(kAccountNoticeShownKey, true);
        store->flush();
        showAccountNotice();
    }
    // The interstitial shows only when no other popup or panel took this arrival.
    if (!weekly && !purchase && !restore && !(noticeDue && guestNotice)) {
        showInterstitial();
    }
    if (m_rankBoard != nullptr) {
        m_rankBoard->scrollRankTableToPlayer();
    }
    if (loginType == VRKSocialLoginData::kLoginTypeFacebook) {
        TWLFacebookAppRequestManager::getInstance()->refreshFriendCount();
    }
}

void LobbyEventTarget::showWeeklyResult() {
    setContentMode(kModeWeeklyResult);
    TWLTimeManager::getInstance()->acknowledgeWeeklyReset();
}

bool LobbyEventTarget::resendPendingPurchase() {
    // Paid store purchases the server never confirmed go to it again.
    TWLShopInAppItemManager* purchases = TWLShopInAppItemManager::getInstance();
    if (!purchases->hasIncompletePurchase()) {
        return false;
    }
    purchases->resendPendingPurchase();
    return true;
}

bool LobbyEventTarget::checkPendingRestore() {
    return TWLSimpleRestoreManager::getInstance()->checkPendingRestore();
}

void LobbyEventTarget::showRestoreConfirm() {
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kRestoreConfirm);
}

void LobbyEventTarget::showAccountNotice() {
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kAccountNotice);
}

void LobbyEventTarget::showInterstitial() {
    chartBoostShowInterstitial(kInterstitialLocation);
    chartBoostSetDelegate(this);
}

void LobbyEventTarget::onInterstitialClosed(const std::string&) {}

void LobbyEventTarget::onInterstitialClicked(const std::string&) {}

template <typename Panel>
Panel* LobbyEventTarget::panel(Panel*& field) {
    // Each panel is built on first use and kept, whichever way it was made, until releasePanel
    // drops it.
    if (field == nullptr) {
        if constexpr (HasCreate<Panel>::value) {
            // Panels that build their layout in create(): held like the others.
            field = Panel::create();
            field->retain();
        } else {
            field = new Panel();
        }
        field->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
        field->setPosition(kPanelPosition);
    }
    return field;
}

void LobbyEventTarget::setContentMode(int mode) {
    // Asking for the current mode does nothing, so a second press of the same choice does not flip
    // the panel again.
    if (mode == m_contentMode) {
        return;
    }
    const int oldMode = m_contentMode;
    // m_previousMode is recorded before the switch runs; returnToChoice goes back to it.
    m_previousMode = m_contentMode;
    m_contentMode = mode;
    switch (mode) {
        case kModeLogin:
        case kModeRanking: {
            TWLMainRankBackground* board = panel(m_rankBoard);
            // On the way back from the weekly result the rank table is reloaded.
            if (m_previousMode == kModeWeeklyResult) {
                board->reloadRankTable();
            }
            TWLSocialUser* me = player();
            // An offline player sees the login panel even in ranking mode.
            if (mode == kModeRanking && me != nullptr && !me->isOfflineUser()) {
                board->showRankTable();
            } else {
                board->showLoginPanel();
            }
            showContent(board);
            if (m_characterNode != nullptr) {
                m_characterNode->setPlayState(TWLMainCharacterNode::kPlayStateIdle);
            }
            break;
        }
        case kModeMailbox:
            showContent(panel(m_mailBoxPanel));
            break;
        case kModeBoosts:
            showContent(panel(m_boostPanel));
            break;
        case kModeSettings:
            showContent(panel(m_settingsPanel));
            break;
        case kModeFriendDetail:
            showFriendDetail();
            break;
        case kModePlay:
            playStep();
            break;
        case kModeOfflinePlay:
            // m_contentMode already holds the new mode, so the old one is passed on.
            offlinePlayStep(oldMode);
            break;
        case kModeWeeklyResult:
            showContent(panel(m_weeklyResultPanel));
            break;
        case kModeOffline:
            showContent(panel(m_offlinePanel));
            break;
        default:
            // 3 and 11 show nothing.
            break;
    }
}

void LobbyEventTarget::showFriendDetail() {
    // The detail needs the board's selected friend, so nothing happens without a board.
    if (m_rankBoard == nullptr) {
        return;
    }
    TWLMainRankDetailNode* detail = panel(m_detailPanel);
    // When the detail refuses the user, its panel is released and a fresh one is built next time.
    if (!detail->setUser(m_rankBoard->getSelectedFriend())) {
        releasePanel(m_detailPanel);
        return;
    }
    showContent(detail);
}

void LobbyEventTarget::playStep() {
    TWLSocialUser* me = player();
    // Without a life the boosts panel shows with Play as the previous mode, the life shop opens
    // over it, and no run starts.
    if (me == nullptr || me->getLifeCount() < 1) {
        m_previousMode = kModePlay;
        m_contentMode = kModeBoosts;
        showContent(panel(m_boostPanel));
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kLifeShop);
        if (m_characterNode != nullptr) {
            m_characterNode->setPlayState(TWLMainCharacterNode::kPlayStateBoosts);
        }
        return;
    }
    // panel() builds the boost panel if needed, so the m_boostPanel used below is never null.
    if (panel(m_boostPanel)->canAffordSelection()) {
        scheduleStartRun();
        return;
    }
    m_previousMode = kModePlay;
    m_contentMode = kModeBoosts;
    showContent(m_boostPanel);
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kBoostConfirm);
    if (m_characterNode != nullptr) {
        m_characterNode->setPlayState(TWLMainCharacterNode::kPlayStateBoosts);
    }
}

void LobbyEventTarget::offlinePlayStep(int oldMode) {
    // Offline play is not a lasting mode: both modes return to the old one, so a later press is
    // not ignored as a repeat.
    m_previousMode = oldMode;
    m_contentMode = oldMode;
    TWLSocialUser* me = player();
    // Without a life, the offline confirm popup is shown instead of a run.
    if (me == nullptr || me->getLifeCount() < 1) {
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kOfflinePlayConfirm);
        return;
    }
    scheduleStartRun();
}

void LobbyEventTarget::scheduleStartRun() {
    // Only one start can be pending, so a double press starts a single run.
    if (m_startRunScheduled) {
        return;
    }
    m_startRunScheduled = true;
    // With a delay of 0 the run starts on the next scheduler pass, not inside the press handler.
    scheduleOnce(engine::schedule_selector(&LobbyEventTarget::onStartRunScheduled), 0.0f);
}

void LobbyEventTarget::onStartRunScheduled(float) {
    unschedule(engine::schedule_selector(&LobbyEventTarget::onStartRunScheduled));
    m_startRunScheduled = false;
    startRun();
}

void LobbyEventTarget::startRun() {
    TWLSocialUser* me = player();
    if (me == nullptr) {
        return;
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (screens->isLocked() || !screens->isShown(this)) {
        // The connection-fail popup came between the press and this step: it
        // ends the game, so no run starts and the player keeps the life.
        returnToChoice();
        return;
    }
    if (!loadCharacterTuning(0)) {
        // A run on a damaged tuning table would stand still for ever: it does
        // not start, and the player keeps the life.
        IOSAlertPopup::sharediOSAlertPopup()->showPopup(kRunCannotStartMessage);
        returnToChoice();
        return;
    }
    // Only a full stock sets the restore time; the timestamp is in milliseconds, and any fraction
    // of a millisecond rounds up.
    if (me->getLifeCount() == kMaxLives) {
        // Milliseconds rounded up: whole seconds would start the countdown below 8:00.
        const double now = TWLTimeManager::getInstance()->getCurrentTime();
        me->setLifeRestoredTime(static_cast<std::int64_t>(std::ceil((now - kFullLivesLeadSeconds) * 1000.0)));
    }
    // The life is spent only after every check above has passed.
    me->addLives(-1);

    TWLMainGamePlayDataManager* playData = TWLMainGamePlayDataManager::getInstance();
    playData->setEquipmentFromUser(*me);
    playData->setPlayMode(me->isOfflineUser() ? TWLMainGamePlayDataManager::kPlayModeOffline
                                              : TWLMainGamePlayDataManager::kPlayModeOnline);
    playData->requestBeforePlay();
    playData->setEndRule(kEndRuleEnergy);

    // A missing stat bar or character node leaves that end of the flight at the default point.
    const engine::GEPoint start = m_statBar != nullptr ? m_statBar->getLifeIconWorldPosition() : engine::GEPoint();
    const engine::GEPoint end =
        m_characterNode != nullptr ? m_characterNode->getPlayButtonWorldCenter() : engine::GEPoint();
    if (m_statBar != nullptr) {
        // The spent heart leaves the bar as it starts to fly.
        m_statBar->onTimeTick(0.0f);
    }
    // The animation is set up before it is shown over the lobby.
    if (auto* animation = screens->getTargetAs<PlayLifeAniEventTarget>(ScreenId::kLifeUse)) {
        animation->setup(start, end, kLifeFlightSeconds, kLifeBurstSeconds);
    }
    screens->showOver(ScreenId::kLifeUse);
}

void LobbyEventTarget::returnToChoice() {
    // Back to the choice Play was pressed from.
    m_contentMode = m_previousMode;
    if (m_characterNode != nullptr) {
        m_characterNode->setPlayState(m_contentMode == kModeBoosts ? TWLMainCharacterNode::kPlayStateBoosts
                                                                   : TWLMainCharacterNode::kPlayStateIdle);
    }
}

void LobbyEventTarget::onBoostConfirmAnswer(int answer) {
    if (answer == kBoostAnswerGetCoins) {
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kCoinShop);
    } else if (answer == kBoostAnswerPlay) {
        scheduleStartRun();
    }
}

int LobbyEventTarget::boostConfirmAnswer(VRKEventTarget* popped) {
    auto* confirm = dynamic_cast<TWLBoostConfirmEventTarget*>(popped);
    return confirm != nullptr ? confirm->answer : 0;
}

void LobbyEventTarget::showContent(engine::GENode* newPanel) {
    // The panel is ignored when it is null, already current, or there is no area to show it in.
    if (newPanel == nullptr || newPanel == m_currentPanel || m_pLeftContentBackground == nullptr) {
        return;
    }
    // A panel that is still a child is partway through turning away.
    if (newPanel->getParent() == m_pLeftContentBackground) {
        // Still turning away: it turns back from where it is.
        newPanel->stopAllActions();
    } else {
        newPanel->removeFromParent(true);
        m_pLeftContentBackground->addChild(newPanel);
        // Input to the panel is suspended as it joins the content area.
        TWLEventTargetManager::getInstance()->suspendInputOf(newPanel);
    }
    engine::GENode* oldPanel = m_currentPanel;
    m_currentPanel = newPanel;
    // The first panel of a visit shows at once without a flip.
    if (oldPanel != nullptr) {
        flipContent(oldPanel, newPanel);
    } else {
        newPanel->setVisible(true);
        newPanel->setScale(1.0f);
    }
}

void LobbyEventTarget::flipContent(engine::GENode* oldPanel, engine::GENode* newPanel) {
    oldPanel->stopAllActions();
    // The old panel turns 90° while it shrinks, then onFlipOutFinished runs.
    oldPanel->runAction(engine::GESequence::create(
        engine::GESpawn::create(engine::GEOrbitCamera::create(kFlipSeconds, 1, 0, 0, 90, 0, 0),
                                engine::GEScaleTo::create(kFlipSeconds, kFlipScale)),
        engine::GECallFunc::create(this, engine::callfunc_selector(&LobbyEventTarget::onFlipOutFinished))));
    // The new panel stays hidden and shrunk through its first turn; onFlipOutFinished shows it
    // halfway, then it turns back and grows to full size.
    newPanel->setVisible(false);
    newPanel->setScale(kFlipScale);
    engine::GEOrbitCamera* turnAway = engine::GEOrbitCamera::create(kFlipSeconds, 1, 0, 0, -90, 0, 0);
    newPanel->runAction(engine::GESequence::create(
        turnAway, engine::GESpawn::create(turnAway->reverse(), engine::GEScaleTo::create(kFlipSeconds, 1.0f)),
        engine::GECallFunc::create(this, engine::callfunc_selector(&LobbyEventTarget::onFlipInFinished))));
}

void LobbyEventTarget::onFlipOutFinished() {
    // Every panel but the current one has turned away by now (a quicker
    // second flip may cut its turn short): they leave, the current one shows.
    if (m_pLeftContentBackground != nullptr && m_pLeftContentBackground->getChildren() != nullptr) {
        // Leaving panels are collected first, because removing them during the walk would change
        // the children array being walked.
        std::vector<engine::GENode*> leaving;
        for (GEObject* child : *m_pLeftContentBackground->getChildren()) {
            auto* node = static_cast<engine::GENode*>(child);
            if (node != m_currentPanel) {
                leaving.push_back(node);
            }
        }
        for (engine::GENode* node : leaving) {
            node->removeFromParent(true);
        }
    }
    if (m_currentPanel != nullptr) {
        m_currentPanel->setVisible(true);
    }
}

void LobbyEventTarget::onFlipInFinished() {
    // The weekly panel starts loading only once it has fully turned in.
    if (auto* weekly = dynamic_cast<TWLMainWeeklyResultNode*>(m_currentPanel)) {
        weekly->startLoading();
    }
}

void LobbyEventTarget::onTargetPopped(VRKEventTarget* popped) {
    if (popped == nullptr) {
        return;
    }
    switch (popped->targetId) {
        case ScreenId::kCharacterShop:
            // After the character shop, a guest's rank table is reloaded.
            if (loginTypeOf(player()) == VRKSocialLoginData::kLoginTypeGuest && m_rankBoard != nullptr) {
                m_rankBoard->reloadRankTable();
            }
            break;
        case ScreenId::kBoostConfirm:
            onBoostConfirmAnswer(boostConfirmAnswer(popped));
            break;
        case ScreenId::kOfflinePlayConfirm:
            // Only a player who logged in from the popup is switched to the ranking.
            if (auto* confirm = dynamic_cast<OfflinePlayConfirmEventTarget*>(popped);
                confirm != nullptr && confirm->getResult() == OfflinePlayConfirmEventTarget::kResultLoggedIn) {
                setContentMode(kModeRanking);
            }
            break;
        case ScreenId::kNotice:
            // This pairs with runArrivalChecks, which closed the notice instead of running the
            // checks.
            runEntryChecks();
            break;
        case ScreenId::kMaintenanceNotice:
            startOfflineMode();
            break;
        default:
            break;
    }
}

bool LobbyEventTarget::onHttpResponse(VRKHttpRequest* request) {
    if (request == nullptr) {
        return true;
    }
    const std::string path = request->getRequestName();
    // Friend answers reload the rank table; user-info answers refresh the friend list for online
    // players and sync the tutorial.
    if (path == TWLSocialManager::kFriendListPath || path == TWLSocialManager::kFriendInfoPath) {
        if (m_rankBoard != nullptr) {
            m_rankBoard->reloadRankTable();
        }
    } else if (path == TWLSocialUser::kDefaultUserInfoPath || path == TWLSocialUser::kGuestUserInfoPath) {
        TWLSocialUser* me = player();
        if (me != nullptr && !me->isOfflineUser()) {
            refreshFriendList();
        }
        syncTutorial();
    }
    return true;
}

void LobbyEventTarget::releaseUI() {
    m_currentPanel = nullptr;
    // kModeLeft marks the lobby as left, with the last mode kept as the previous one.
    if (m_contentMode != kModeLeft) {
        m_previousMode = m_contentMode;
        m_contentMode = kModeLeft;
    }
    // A pending start is cancelled so no run starts after the lobby has left.
    if (m_startRunScheduled) {
        unschedule(engine::schedule_selector(&LobbyEventTarget::onStartRunScheduled));
        m_startRunScheduled = false;
    }
    TWLSimpleSoundManager::getInstance()->stopBackgroundMusic();
    // The objects go first, then the bound members, then the kept panels.
    releaseAllObjects();
    clearMembers();
    releasePanels();
}

}  // namespace VRKLibrary
