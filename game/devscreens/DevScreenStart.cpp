/*
 * Lists the screens that a developer's direct start must prepare, and shows them. Each entry gives
 * the screens drawn beneath a screen, the data it needs, a sample filled in before it appears and
 * a call scheduled for once it is shown. Screens with no entry start alone and need nothing.
 * directStartScreens turns an entry into the stack to push. prepareDirectStart meets the entry's
 * need, runs its sample and schedules its call. showDirectStart unlocks the screen manager,
 * prepares the screen, then replaces the stack and runs it.
 */
#include "game/devscreens/DevScreenStart.h"

#include <memory>
#include <vector>

#include "engine/platform/GELog.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/devscreens/DirectStartSamples.h"
#include "game/devscreens/ScreenEntryCall.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

namespace {

// What a screen needs to draw beside itself; each need brings those before it.
enum class Need { kNothing, kTables, kPlayer, kCatalogues };

using Sample = void (*)(int screenId);

// How a screen opened on its own is shown: the screens it is drawn over in
// the game when it leaves them in view, bottom first; what it needs;
// what its caller would hand it before showing it; and what only the shown
// screen can take.
struct DirectStart {
    // The screen this entry is for; directStartOf matches on it.
    int screenId;
    // Screens pushed before this one, bottom first; empty when the screen is shown alone.
    std::vector<int> below;
    // Entries that omit the need keep kNothing, so they load no tables and log in no player.
    Need need = Need::kNothing;
    // Runs during prepareDirectStart, before the screens are pushed and run.
    Sample sample = nullptr;
    // Handed to ScreenEntryCall::schedule rather than run. Here these calls return false while the
    // run is not yet far enough along.
    ScreenEntryCall::Call onceShown = nullptr;
};

// Every screen that needs more than itself; the others start alone, with nothing.
const std::vector<DirectStart>& directStarts() {
    // Built once, on the first call, and kept for the program's life, so the pointers that
    // directStartOf returns stay valid. Aggregate initialisation leaves trailing members at their
    // defaults. For example, {kBlank, {kDeveloperTitle}} has need kNothing, no sample and no
    // once-shown call.
    static const std::vector<DirectStart> starts = {
        {ScreenId::kBlank, {ScreenId::kDeveloperTitle}},
        {ScreenId::kRunHud, {ScreenId::kRun}, Need::kNothing, &switchTutorialOff},
        {ScreenId::kPause,
         {ScreenId::kRun, ScreenId::kRunHud},
         Need::kNothing,
         &switchTutorialOff,
         &stopTheRunUnder},
        {ScreenId::kQuitConfirm,
         {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause},
         Need::kNothing,
         &switchTutorialOff,
         &stopTheRunUnder},
        {ScreenId::kDebugHud, {ScreenId::kRun, ScreenId::kRunHud}, Need::kNothing, &switchTutorialOff},
        {ScreenId::kNetworkWait,
         {ScreenId::kRun, ScreenId::kRunHud},
         Need::kNothing,
         &switchTutorialOff,
         &stopTheRunUnder},
        {ScreenId::kTutorial, {ScreenId::kRun, ScreenId::kRunHud}, Need::kPlayer, &switchTutorialOn, &showSampleTip},
        {ScreenId::kTutorialTouch,
         {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial},
         Need::kPlayer,
         &switchTutorialOn,
         &showSampleTip},
        {ScreenId::kResult, {}, Need::kPlayer, &giveFinishedRun},
        {ScreenId::kResultRestore, {}, Need::kPlayer, &giveFinishedRun},
        {ScreenId::kResultDefeatFriend, {}, Need::kPlayer, &givePassedFriend},
        {ScreenId::kResultMedal, {}, Need::kPlayer},
        {ScreenId::kResultLevelUp, {}, Need::kPlayer, &giveFinishedRun},
        {ScreenId::kResultLevelReward, {}, Need::kPlayer, &giveFinishedRun},
        {ScreenId::kResultLevelUnlocked, {}, Need::kPlayer, &giveUnlockedItems},
        {ScreenId::kResultTip, {}, Need::kPlayer},
        {ScreenId::kLobby, {}, Need::kPlayer},
        {ScreenId::kLifeUse, {ScreenId::kLobby}, Need::kPlayer, &giveLifeFlight, &flyLifeFromTheLobby},
        {ScreenId::kCharacterShop, {}, Need::kCatalogues},
        {ScreenId::kPetShop, {}, Need::kCatalogues},
        {ScreenId::kCoinShop, {}, Need::kCatalogues},
        {ScreenId::kGemShop, {}, Need::kCatalogues},
        {ScreenId::kLifeShop, {}, Need::kCatalogues},
        {ScreenId::kShopConfirm, {}, Need::kCatalogues, &givePurchaseQuestion},
        {ScreenId::kPurchaseDone, {}, Need::kNothing, &givePurchaseDone},
        {ScreenId::kUpdateNotice, {}, Need::kNothing, &giveNotice},
        {ScreenId::kNotice, {}, Need::kNothing, &giveNotice},
        {ScreenId::kMaintenanceNotice, {}, Need::kNothing, &giveNotice},
        {ScreenId::kMigrationCheck, {ScreenId::kLobby}, Need::kPlayer},
        {ScreenId::kLoginConflict, {}, Need::kPlayer, &giveConflictingAccount},
        {ScreenId::kLoginConflictLoad, {}, Need::kPlayer, &giveConflictingAccount},
        {ScreenId::kLoginConflictRestore, {}, Need::kPlayer, &giveConflictingAccount},
        {ScreenId::kShopDetail, {}, Need::kCatalogues, &giveShopDetail},
        {ScreenId::kRandomEquipmentConfirm, {}, Need::kNothing, &giveDrawResult},
    };
    return starts;
}

// A linear search that returns the first entry with this id. It returns null for any screen that
// is not listed.
const DirectStart* directStartOf(int screenId) {
    for (const DirectStart& start : directStarts()) {
        if (start.screenId == screenId) {
            return &start;
        }
    }
    return nullptr;
}

// The test login's player: no server is asked.
void logInTestPlayer(int screenId) {
    // Nothing is replaced when a player already exists, so repeated direct starts keep the first
    // test player.
    TWLSocialManager* social = TWLSocialManager::getInstance();
    if (social->getMe() != nullptr) {
        return;
    }
    // Local mode is switched on before the player is created, so the login below needs no server.
    social->setLocalMode(true);
    auto loginData = std::make_unique<VRKOfflineTestLoginData>();
    loginData->setOwnAccount(true);
    loginData->setUserName(kDirectStartPlayer);
    loginData->login();
    // The test login data and an empty listener list pass to the social manager by unique_ptr.
    social->createMe(std::move(loginData), std::make_unique<VRKHttpListenerList>());
    engine::GELog("screen %d starts with the offline test player \"%s\"", screenId, kDirectStartPlayer);
}

// The checks rely on the enum order kNothing < kTables < kPlayer < kCatalogues. A need brings
// every step below it, in that order. kCatalogues loads the tables, logs in the player, then loads
// the catalogues. Reordering the enum would change what each screen gets.
void meetNeed(Need need, int screenId) {
    if (need >= Need::kTables) {
        loadAllDataManagers();
    }
    if (need >= Need::kPlayer) {
        logInTestPlayer(screenId);
    }
    if (need >= Need::kCatalogues) {
        loadOfflineCatalogues();
    }
}

}  // namespace

// The entry's screens below are copied, then the screen itself is appended. kQuitConfirm gives
// {kRun, kRunHud, kPause, kQuitConfirm}; an unlisted screen gives just {screenId}.
std::vector<int> directStartScreens(int screenId) {
    const DirectStart* start = directStartOf(screenId);
    std::vector<int> stack = start != nullptr ? start->below : std::vector<int>();
    stack.push_back(screenId);
    return stack;
}

void prepareDirectStart(int screenId) {
    // As after the start-up: without a game server the offline one answers.
    if (!GameSettings::getInstance()->isSet(GameSettings::kGameServerUrlName)) {
        TWLHttpRequestManager::getInstance()->startProcessing();
    }
    const DirectStart* start = directStartOf(screenId);
    if (start == nullptr) {
        return;
    }
    // The need is met before the sample runs, since samples read the player and the data managers
    // loaded here.
    meetNeed(start->need, screenId);
    if (start->sample != nullptr) {
        start->sample(screenId);
    }
    if (start->onceShown != nullptr) {
        ScreenEntryCall::schedule(screenId, start->onceShown);
    }
}

void showDirectStart(int screenId) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Loops until isLocked reports false, so every level of locking is released. The clear and
    // pushes below then act on an unlocked manager.
    while (screens->isLocked()) {
        screens->unlock();
    }
    // Preparation comes before the stack is cleared and rebuilt.
    prepareDirectStart(screenId);
    screens->clearTargets();
    for (int id : directStartScreens(screenId)) {
        screens->pushTarget(id);
    }
    // Runs the new stack with true, the value showScreensAlone also passes when it shows its
    // screens as a new scene.
    screens->runTargets(true);
}

}  // namespace VRKLibrary
