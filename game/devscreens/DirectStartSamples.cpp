/*
 * Fills screens and managers with fixed sample content so that screens opened on their own have
 * something to draw. Each give function checks for content that is already there and leaves it in
 * place, except giveDrawResult. screenAs fetches a shown screen as the type expected and logs when
 * it is not. Two functions return false while the run's course is not yet laid under the runner:
 * showSampleTip and stopTheRunUnder. They, and flyLifeFromTheLobby, return true otherwise,
 * including when their screens are missing. SampleServerAccount lets a login-conflict popup keep a
 * made-up server account alive.
 */
#include "game/devscreens/DirectStartSamples.h"

#include <algorithm>
#include <string>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/course/TWLPlatform.h"
#include "game/course/TWLPlatformManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/MainGamePauseEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/PlayLifeAniEventTarget.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"
#include "game/screens/TWLMainCharacterNode.h"
#include "game/screens/TWLStatBar.h"
#include "game/screens/TutorialEventTarget.h"
#include "game/shop/EquipmentShopPopupEventTarget.h"
#include "game/shop/TWLEquipmentShopTableViewCell.h"
#include "game/shop/TWLEquipmentShopTableViewDataSource.h"
#include "game/shop/TWLShopCashItem.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopDetailPopupEventTarget.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

namespace {

// The friend just passed: a made-up player as the guests' ranking has them,
// and how far the player's weekly score lies above it.
constexpr char kPassedFriendName[] = "Mina";
constexpr char kPassedFriendPicture[] = "dummy01";
constexpr int kPassedFriendScore = 2000;
constexpr int kPassedFriendLevel = 2;
constexpr int kPassedFriendCharacter = 1;
constexpr int kPassedFriendPet = 101;
// givePassedFriend raises a weekly score at or below 2000 to 2000 + 500 = 2500.
constexpr int kPlayerLead = 500;

// The finished run: what the player collected.
constexpr int kRunScore = 12480;
constexpr int kRunCoins = 236;
constexpr int kRunBonusCombos = 2;

// The social network's game account of the player, further on than the
// device's: its record as the game server gives it.
const char* const kServerAccountRecord[][2] = {{"memberSeq", "7001"}, {"lv", "12"},         {"exp", "8300"},
                                               {"coin", "8450"},      {"gem", "35"},         {"characterCnt", "3"},
                                               {"petCnt", "2"}};

// Nothing is drawn in this game yet: the figure a draw's result shows here.
constexpr int kDrawResult = 1500;

// A title and message for one notice screen; giveNotice matches entries by screenId.
struct SampleNotice {
    int screenId;
    const char* title;
    const char* message;
};

constexpr SampleNotice kNotices[] = {
    {ScreenId::kUpdateNotice, "Update", "A new version of the game is out.\nUpdate it to go on playing."},
    {ScreenId::kNotice, "News", "This week every runner collects twice the coins.\nHave a good run!"},
    {ScreenId::kMaintenanceNotice, "Maintenance",
     "The game server is being looked after.\nPlease come back in a little while."},
};

template <typename Screen>
Screen* screenAs(int screenId) {
    // The cast yields null both when no target exists and when the target is of another type; both
    // cases are logged.
    auto* screen = dynamic_cast<Screen*>(TWLEventTargetManager::getInstance()->getTarget(screenId));
    if (screen == nullptr) {
        engine::GELog("screen %d is not the screen its sample is for", screenId);
    }
    return screen;
}

// The first character of the catalogue whose card is in the state, or the
// first character at all when none is; null for an empty catalogue.
const TWLShopStuff* firstCharacter(int cardState) {
    // With no character in the given card state, the catalogue's first character is returned
    // whatever its state.
    const TWLShopStuffManager::StuffList characters =
        TWLShopStuffManager::getInstance()->getAvailableStuffList(TWLShopStuff::kStuffTypeCharacter);
    for (const TWLShopStuff* stuff : characters) {
        if (TWLEquipmentShopTableViewDataSource::stateOf(*stuff) == cardState) {
            return stuff;
        }
    }
    return characters.empty() ? nullptr : characters.front();
}

// Where the runner is along the course.
float runnerX(TWLPlatformManager* course) {
    // Falls back to 0 when there is no runner, no runner object or no position.
    VRKCollisionObject* runner = course->runner != nullptr ? course->runner->getRunnerObject() : nullptr;
    return runner != nullptr && runner->position ? runner->position->point.x : 0.0f;
}

// Whether the run has laid its course under the runner: a run stopped
// before would stand still with the runner in the air.
bool isLaidUnderTheRunner(TWLPlatformManager* course) {
    const float runnerAt = runnerX(course);
    // Passes the same x as both ends, so only the floor at the runner's own point is tested.
    return course->isOverFloor(runnerAt, runnerAt);
}

// The first obstacle ahead of the runner that a tip explains, or null.
TWLPlatform* firstObstacleWithTip(TWLPlatformManager* course) {
    const float runnerAt = runnerX(course);
    // "First" follows the order of course->objects. An obstacle counts when it is not hit, lies
    // strictly ahead of the runner, and has a kind from kKindSmallSpike to kKindSlide inclusive.
    for (VRKObject* object : course->objects) {
        auto* platform = dynamic_cast<TWLPlatform*>(object);
        if (platform != nullptr && !platform->hit && platform->getX() > runnerAt &&
            platform->kind >= TWLPlatform::kKindSmallSpike && platform->kind <= TWLPlatform::kKindSlide) {
            return platform;
        }
    }
    return nullptr;
}

// The player's game account at the social network, kept by the popup it is
// shown in for as long as that popup lives: the popups only point at it.
class SampleServerAccount : public engine::GEObject {
public:
    explicit SampleServerAccount(const std::string& nickName) {
        engine::GEDictionary* record = engine::GEDictionary::create();
        // Each record pair becomes a string in the dictionary, which readRecord then reads into
        // m_user.
        for (const auto& [key, value] : kServerAccountRecord) {
            record->setObject(engine::GEString::create(value), key);
        }
        record->setObject(engine::GEString::create(nickName), "nickName");
        m_user.readRecord(record);
    }

    TWLSocialUser* user() { return &m_user; }

private:
    TWLSocialUser m_user;
};

// Returns the account the popup already holds, so repeated calls hand out the same user. Otherwise
// it creates one and sets it as the popup's user object. The release then gives up this function's
// own reference, leaving the account to the popup.
TWLSocialUser* serverAccountHeldBy(VRKEventTarget* popup, const TWLSocialUser& me) {
    if (auto* held = dynamic_cast<SampleServerAccount*>(popup->getUserObject())) {
        return held->user();
    }
    auto* account = new SampleServerAccount(me.getNickName());
    popup->setUserObject(account);
    account->release();
    return account->user();
}

// The next level above this one whose reward holds gems and coins, or the
// next level when none does; 0 above the last level.
int levelWithFullReward(int level) {
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    const int maxLevel = levels->getMaxLevel();
    if (level >= maxLevel) {
        return 0;
    }
    for (int next = level + 1; next <= maxLevel; ++next) {
        if (levels->getRewardGem(next) > 0 && levels->getRewardCoin(next) > 0) {
            return next;
        }
    }
    return level + 1;
}

}  // namespace

void loadOfflineCatalogues() {
    // A local fake server provides the catalogue data.
    TWLHttpFakeServerProcessor offlineShop;
    TWLShopStuffManager* stuff = TWLShopStuffManager::getInstance();
    bool stuffListed = false;
    // The stuff list is read only when every stuff type's list is empty. The cash items are read
    // only when both the coin and gem lists are empty.
    for (int type = 0; type < TWLShopStuff::kStuffTypeCount; ++type) {
        stuffListed = stuffListed || !stuff->getStuffList(type).empty();
    }
    if (!stuffListed) {
        stuff->readStuffList(offlineShop.stuffListData());
    }
    TWLShopInAppItemManager* cash = TWLShopInAppItemManager::getInstance();
    if (cash->getCashItemList(TWLShopCashItem::kKindCoins).empty() &&
        cash->getCashItemList(TWLShopCashItem::kKindGems).empty()) {
        cash->readCashItemList(offlineShop.cashItemListData());
    }
}

void giveFinishedRun(int) {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // A final score above 0 means a run result is already present; it is kept.
    if (me == nullptr || play->getFinalScore() > 0) {
        return;
    }
    const int reached = levelWithFullReward(me->getLevel());
    // The level is only ever raised, to one below the target level, so the run's experience can
    // carry the player up.
    if (reached > 0 && me->getLevel() < reached - 1) {
        me->setLevel(reached - 1);
    }
    // The run is played in test mode, then rewards are computed, which yields the final experience
    // used below.
    play->setPlayMode(TWLMainGamePlayDataManager::kPlayModeTest);
    play->startRun();
    play->addScore(kRunScore);
    play->addCoins(kRunCoins);
    play->addBonusCombo(kRunBonusCombos);
    play->computeRewards();
    if (reached > 0) {
        TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
        // Suppose getExp(5) returns 4000, getExp(6) returns 5000 and the final experience is 600.
        // Then expBefore is max(4000, 4400) = 4400, and a player at 4100 gets 300 more before the
        // result is applied.
        const int expBefore = std::max(levels->getExp(me->getLevel()), levels->getExp(reached) - play->getFinalExp());
        if (me->getExp() < expBefore) {
            me->addExp(expBefore - me->getExp());
        }
    }
    // Applied last, so the run's result lands on top of the experience set just above.
    play->applyResultToUser();
}

void givePassedFriend(int) {
    TWLSocialManager* social = TWLSocialManager::getInstance();
    TWLSocialUser* me = social->getMe();
    // A user already ranked just below the player means a passed friend exists, and nothing is
    // added.
    if (me == nullptr || social->getUserAt(social->getMyRank() + 1) != nullptr) {
        return;
    }
    TWLDummyFriendsManager::DummyRecord passed;
    passed.friendName = kPassedFriendName;
    passed.resourceKey = kPassedFriendPicture;
    passed.level = kPassedFriendLevel;
    passed.score = kPassedFriendScore;
    passed.characterSeq = kPassedFriendCharacter;
    passed.petSeq = kPassedFriendPet;
    engine::GEDictionary* record = engine::GEDictionary::create();
    TWLDummyFriendsManager::buildFriendJson(passed, record, false);
    // The score is raised before the friend is added and the rank updated, so the updated rank
    // puts the player above the friend.
    if (me->getCurrentScore() <= kPassedFriendScore) {
        me->setCurrentScore(kPassedFriendScore + kPlayerLead);
    }
    social->addFriend(record);
    social->updateMyRank();
}

void giveUnlockedItems(int) {
    TWLResultShowManager* results = TWLResultShowManager::getInstance();
    const int maxLevel = TWLLevelContentsDataManager::getInstance()->getMaxLevel();
    // Tries the level steps (1, 2), (2, 3) and so on until an unlock is collected or the maximum
    // level is passed. Unlocks already present, or a maximum below 2, leave it doing nothing.
    for (int level = 2; results->getUnlocks().empty() && level <= maxLevel; ++level) {
        results->collectUnlocks(level - 1, level);
    }
}

void giveConflictingAccount(int screenId) {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    VRKEventTarget* popup = TWLEventTargetManager::getInstance()->getTarget(screenId);
    if (me == nullptr || popup == nullptr) {
        return;
    }
    // The main conflict popup gets its server account only while serverUser is still null.
    if (auto* conflict = dynamic_cast<TWLLoginConflictEventTarget*>(popup)) {
        if (conflict->serverUser == nullptr) {
            conflict->serverUser = serverAccountHeldBy(popup, *me);
        }
        return;
    }
    auto* confirm = screenAs<TWLLoginConflictLoadEventTarget>(screenId);
    // Roles are filled only when both are still empty, so roles already given are kept.
    if (confirm == nullptr || confirm->remainUser != nullptr || confirm->deletedUser != nullptr) {
        return;
    }
    // Loading the social network's account retires the device's; keeping the device's data does the reverse.
    TWLSocialUser* server = serverAccountHeldBy(popup, *me);
    // On the restore popup the player's account stays and the server account goes; on the load
    // popup it is the reverse.
    const bool keepsTheDevice = dynamic_cast<TWLLoginConflictRestoreEventTarget*>(popup) != nullptr;
    confirm->remainUser = keepsTheDevice ? me : server;
    confirm->deletedUser = keepsTheDevice ? server : me;
}

void givePurchaseQuestion(int screenId) {
    auto* confirm = screenAs<TWLShopConfirmEventTarget>(screenId);
    const TWLShopStuff* stuff = firstCharacter(TWLEquipmentShopTableViewCell::kStateBuy);
    // A description already set marks the popup as filled, so it is left alone.
    if (confirm == nullptr || stuff == nullptr || !confirm->getDescription().empty()) {
        return;
    }
    confirm->setTitle(EquipmentShopPopupEventTarget::shopTitle(stuff->stuffType));
    confirm->setDescription(EquipmentShopPopupEventTarget::purchaseQuestion(*stuff).c_str());
}

void givePurchaseDone(int screenId) {
    auto* done = screenAs<TWLShopPurchaseDoneEventTarget>(screenId);
    if (done == nullptr || !done->getDescription().empty()) {
        return;
    }
    done->setTitle(EquipmentShopPopupEventTarget::shopTitle(TWLShopStuff::kStuffTypeCharacter));
    done->setDescription(EquipmentShopPopupEventTarget::kPurchaseDoneText);
}

void giveShopDetail(int screenId) {
    auto* detail = screenAs<TWLShopDetailPopupEventTarget>(screenId);
    const TWLShopStuff* stuff = firstCharacter(TWLEquipmentShopTableViewCell::kStateBuy);
    // An item sequence other than 0 marks an item already set.
    if (detail == nullptr || stuff == nullptr || detail->getItemSeq() != 0) {
        return;
    }
    // The card state is computed from the item rather than fixed, so it may differ from kStateBuy
    // when firstCharacter fell back.
    detail->setItem(*stuff, TWLEquipmentShopTableViewDataSource::stateOf(*stuff));
}

void giveNotice(int screenId) {
    TWLNoticeServerManager* notices = TWLNoticeServerManager::getInstance();
    // A popup that already has a message keeps it. Screens not listed in kNotices get nothing.
    if (!notices->getNoticePopup(screenId).message.empty()) {
        return;
    }
    for (const SampleNotice& sample : kNotices) {
        if (sample.screenId == screenId) {
            TWLNoticePopupContent content;
            content.title = sample.title;
            content.message = sample.message;
            notices->setNoticePopup(screenId, content);
        }
    }
}

void giveDrawResult(int screenId) {
    if (auto* result = screenAs<TWLShopRandomEquipmentConfirmEventTarget>(screenId)) {
        // Set on every call, even over an earlier result.
        result->setResult(kDrawResult);
    }
}

void giveLifeFlight(int screenId) {
    if (auto* flight = screenAs<PlayLifeAniEventTarget>(screenId)) {
        // Both ends start at the origin with the lobby's times. flyLifeFromTheLobby moves them
        // once the lobby is up.
        flight->setup(engine::GEPoint(), engine::GEPoint(), LobbyEventTarget::kLifeFlightSeconds,
                      LobbyEventTarget::kLifeBurstSeconds);
    }
}

bool flyLifeFromTheLobby(int screenId) {
    auto* lobby = screenAs<LobbyEventTarget>(ScreenId::kLobby);
    auto* flight = screenAs<PlayLifeAniEventTarget>(screenId);
    if (lobby == nullptr || flight == nullptr || lobby->getStatBar() == nullptr ||
        lobby->getCharacterNode() == nullptr) {
        return true;
    }
    // The flight runs from the life icon's world position to the Play button's world centre. It
    // returns true in every case, so this call never signals that it should wait.
    flight->setup(lobby->getStatBar()->getLifeIconWorldPosition(), lobby->getCharacterNode()->getPlayButtonWorldCenter(),
                  LobbyEventTarget::kLifeFlightSeconds, LobbyEventTarget::kLifeBurstSeconds);
    return true;
}

void switchTutorialOn(int) {
    TWLSettingDataManager::getInstance()->setTutorialEnabled(true, false);
}

void switchTutorialOff(int) {
    TWLSettingDataManager::getInstance()->setTutorialEnabled(false, false);
}

bool showSampleTip(int) {
    // Gives up with true when a screen or the course is missing, and waits with false while the
    // course is not laid. It returns true without a new tip when one is already showing. With no
    // obstacle ahead, the small-spike kind and a null obstacle are used.
    auto* overlay = screenAs<TutorialEventTarget>(ScreenId::kTutorial);
    auto* run = screenAs<GameEventTarget>(ScreenId::kRun);
    if (overlay == nullptr || run == nullptr || run->getPlatformManager() == nullptr) {
        return true;
    }
    TWLPlatformManager* course = run->getPlatformManager();
    if (!isLaidUnderTheRunner(course)) {
        return false;
    }
    if (overlay->isShowingTip()) {
        return true;
    }
    TWLPlatform* obstacle = firstObstacleWithTip(course);
    const int kind = obstacle != nullptr ? obstacle->kind : TWLPlatform::kKindSmallSpike;
    // A tip brings the touch screen up with it, unless it is up already.
    const bool touchScreenShown = TWLEventTargetManager::getInstance()->isShown(ScreenId::kTutorialTouch);
    overlay->showTip(TWLTutorialManager::kTipTypeBasic, kind, touchScreenShown ? 0 : 1, obstacle);
    // When the touch screen is already up, the run is paused here instead.
    if (touchScreenShown) {
        run->pauseWithoutMenu();
    }
    return true;
}

bool stopTheRunUnder(int screenId) {
    // The pause popup is hidden on every call for the quit question, even while the run is still
    // not laid.
    if (screenId == ScreenId::kQuitConfirm) {
        // The pause popup's Quit hides it under the question.
        if (auto* pause = screenAs<MainGamePauseEventTarget>(ScreenId::kPause)) {
            pause->setVisible(false);
        }
    }
    auto* run = screenAs<GameEventTarget>(ScreenId::kRun);
    if (run == nullptr || run->getPlatformManager() == nullptr) {
        return true;
    }
    if (!isLaidUnderTheRunner(run->getPlatformManager())) {
        return false;
    }
    // The run is paused only once its course is under the runner, so it does not stand still
    // mid-air.
    run->pauseWithoutMenu();
    return true;
}

}  // namespace VRKLibrary
