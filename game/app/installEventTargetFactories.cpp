/*
 * Builds, at compile time, the table that tells the screen manager which event-target class to
 * construct for each screen id, and installs it. Entries in kScreens pair an id with a factory
 * function. A static_assert on namesEveryIdOnce fails the build unless every id from 0 to kCount -
 * 1 appears exactly once with a non-null factory. byId then lays the factories out by id,
 * eventTargetFactories holds that array in a function-local constant, and
 * installEventTargetFactories passes it to the manager and registers the game's scene-file node
 * loaders.
 */
#include "game/app/installEventTargetFactories.h"

#include "game/screens/HNLLoadingAppEventTarget.h"
#include "game/screens/LoadingAppEventTarget.h"
#include "game/screens/MessengerLoginEventTarget.h"
#include "game/foundation/BlankET.h"
#include "game/screens/MigrationCheckPopupEventTarget.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"
#include <cstddef>
#include "game/devscreens/DownloadModuleEventTarget.h"
#include "game/devscreens/T_BoostShopEventTarget.h"
#include "game/devscreens/T_DeviceInfoEventTarget.h"
#include "game/devscreens/T_FacebookEventTarget.h"
#include "game/devscreens/T_GEBiEffectEventTarget.h"
#include "game/devscreens/T_JsonTestEventTarget.h"
#include "game/devscreens/T_LoadingAppEventTarget.h"
#include "game/devscreens/T_LobbyEventTarget.h"
#include "game/devscreens/T_LocalNotificationTestEventTarget.h"
#include "game/devscreens/T_LoginEventTarget.h"
#include "game/devscreens/T_LogoEventTarget.h"
#include "game/devscreens/T_MaltovinTestEventTarget.h"
#include "game/devscreens/T_MessengerLoginEventTarget.h"
#include "game/devscreens/T_MessengerMainEventTarget.h"
#include "game/devscreens/T_PopupEventTarget.h"
#include "game/devscreens/T_ResIntersectionGameEventTarget.h"
#include "game/devscreens/T_TitleEventTarget.h"
#include "game/devscreens/T_UITestEventTarget.h"
#include "game/foundation/ScreenId.h"
#include "game/run/GameEventTarget.h"
#include "game/run/MainGameDebugHudEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/MainGameLoadingEventTarget.h"
#include "game/run/MainGamePauseEventTarget.h"
#include "game/run/MainGameQuitEventTarget.h"
#include "game/run/ResultEventTarget.h"
#include "game/run/T_NetworkLoadingEventTarget.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/screens/HowToPlayEventTarget.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/OfflinePlayConfirmEventTarget.h"
#include "game/screens/PlayLifeAniEventTarget.h"
#include "game/screens/RestoreResultConfirmEventTarget.h"
#include "game/screens/ResultDefeatFriendEventTarget.h"
#include "game/screens/ResultLevelRewardEventTarget.h"
#include "game/screens/ResultLevelUnlockedEventTarget.h"
#include "game/screens/ResultLevelUpEventTarget.h"
#include "game/screens/ResultMedalEventTarget.h"
#include "game/screens/ResultRestoreEventTarget.h"
#include "game/screens/ResultTipEventTarget.h"
#include "game/screens/TWLCreditEventTarget.h"
#include "game/screens/TWLHelpEventTarget.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/TWLiOS7AccountNoticePopupEventTarget.h"
#include "game/screens/TWLiOSFacebookSettingDisableNotiPopup.h"
#include "game/screens/TutorialEventTarget.h"
#include "game/screens/TutorialTouchEventTarget.h"
#include "game/screens/registerGameNodeLoaders.h"
#include "game/shop/CoinShopEventTarget.h"
#include "game/shop/EquipmentShopPopupEventTarget.h"
#include "game/shop/GemShopEventTarget.h"
#include "game/shop/LifeShopEventTarget.h"
#include "game/shop/TWLBoostConfirmEventTarget.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopDetailPopupEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "game/shop/TWLShopPurchaseErrorEventTarget.h"
#include "game/shop/TWLShopPurchaseErrorReportedEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentFXEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentPopupEventTarget.h"

namespace VRKLibrary {

namespace {

// One instantiation per screen class gives a plain function pointer with no arguments, the shape
// TargetFactory takes; each call constructs a fresh target with new.
template <typename Target>
VRKEventTarget* make() {
    return new Target();
}

// The shop kind is a template argument rather than a runtime one, so the character and pet shop
// ids can share EquipmentShopPopupEventTarget while each still has a zero-argument factory.
template <int Kind>
VRKEventTarget* makeEquipmentShop() {
    return new EquipmentShopPopupEventTarget(Kind);
}

// One table line: the id a screen is pushed by and the function that builds it. A class may appear
// under several ids, as the notice and popup test classes do.
struct ScreenEntry {
    ScreenId::Value id;
    TWLEventTargetManager::TargetFactory factory;
};

// The class of every screen, by name; the order of the lines does not matter.
constexpr ScreenEntry kScreens[] = {
    {ScreenId::kBlank, &make<BlankET>},
    {ScreenId::kTestLogo, &make<T_LogoEventTarget>},
    {ScreenId::kTestLoading, &make<T_LoadingAppEventTarget>},
    {ScreenId::kTestLobby, &make<T_LobbyEventTarget>},
    {ScreenId::kDeveloperTitle, &make<T_TitleEventTarget>},
    {ScreenId::kTestLogin, &make<T_LoginEventTarget>},
    {ScreenId::kRunLoading, &make<MainGameLoadingEventTarget>},
    {ScreenId::kRun, &make<GameEventTarget>},
    {ScreenId::kRunHud, &make<MainGameHudEventTarget>},
    {ScreenId::kPause, &make<MainGamePauseEventTarget>},
    {ScreenId::kQuitConfirm, &make<MainGameQuitEventTarget>},
    {ScreenId::kDebugHud, &make<MainGameDebugHudEventTarget>},
    {ScreenId::kDownloadModule, &make<DownloadModuleEventTarget>},
    {ScreenId::kJsonTest, &make<T_JsonTestEventTarget>},
    {ScreenId::kHowToPlay, &make<HowToPlayEventTarget>},
    {ScreenId::kTutorial, &make<TutorialEventTarget>},
    {ScreenId::kTutorialTouch, &make<TutorialTouchEventTarget>},
    {ScreenId::kResult, &make<ResultEventTarget>},
    {ScreenId::kResultRestore, &make<ResultRestoreEventTarget>},
    {ScreenId::kResultDefeatFriend, &make<ResultDefeatFriendEventTarget>},
    {ScreenId::kResultMedal, &make<ResultMedalEventTarget>},
    {ScreenId::kResultLevelUp, &make<ResultLevelUpEventTarget>},
    {ScreenId::kResultLevelReward, &make<ResultLevelRewardEventTarget>},
    {ScreenId::kResultLevelUnlocked, &make<ResultLevelUnlockedEventTarget>},
    {ScreenId::kResultTip, &make<ResultTipEventTarget>},
    {ScreenId::kSocialNetworkTest, &make<T_FacebookEventTarget>},
    {ScreenId::kEffectTest, &make<T_GEBiEffectEventTarget>},
    {ScreenId::kPopupTest, &make<T_PopupEventTarget>},
    {ScreenId::kSecondPopupTest, &make<T_PopupEventTarget>},
    {ScreenId::kWidgetTest, &make<T_UITestEventTarget>},
    {ScreenId::kLoading, &make<LoadingAppEventTarget>},
    {ScreenId::kLobby, &make<LobbyEventTarget>},
    {ScreenId::kLifeUse, &make<PlayLifeAniEventTarget>},
    {ScreenId::kResourceFork, &make<T_ResIntersectionGameEventTarget>},
    {ScreenId::kCharacterShop, &makeEquipmentShop<EquipmentShopPopupEventTarget::kCharacterShop>},
    {ScreenId::kPetShop, &makeEquipmentShop<EquipmentShopPopupEventTarget::kPetShop>},
    {ScreenId::kCoinShop, &make<CoinShopEventTarget>},
    {ScreenId::kGemShop, &make<GemShopEventTarget>},
    {ScreenId::kLifeShop, &make<LifeShopEventTarget>},
    {ScreenId::kNetworkWait, &make<T_NetworkLoadingEventTarget>},
    {ScreenId::kHelp, &make<TWLHelpEventTarget>},
    {ScreenId::kCredits, &make<TWLCreditEventTarget>},
    {ScreenId::kShopConfirm, &make<TWLShopConfirmEventTarget>},
    {ScreenId::kPurchaseDone, &make<TWLShopPurchaseDoneEventTarget>},
    {ScreenId::kBoostConfirm, &make<TWLBoostConfirmEventTarget>},
    {ScreenId::kOfflinePlayConfirm, &make<OfflinePlayConfirmEventTarget>},
    {ScreenId::kUpdateNotice, &make<TWLNoticeEventTarget>},
    {ScreenId::kNotice, &make<TWLNoticeEventTarget>},
    {ScreenId::kMaintenanceNotice, &make<TWLNoticeEventTarget>},
    {ScreenId::kConnectionFail, &make<ConnectionFailPopupEventTarget>},
    {ScreenId::kRestoreConfirm, &make<RestoreResultConfirmEventTarget>},
    {ScreenId::kMigrationCheck, &make<MigrationCheckPopupEventTarget>},
    {ScreenId::kLoginConflict, &make<TWLLoginConflictEventTarget>},
    {ScreenId::kLoginConflictLoad, &make<TWLLoginConflictLoadEventTarget>},
    {ScreenId::kLoginConflictRestore, &make<TWLLoginConflictRestoreEventTarget>},
    {ScreenId::kShopDetail, &make<TWLShopDetailPopupEventTarget>},
    {ScreenId::kRandomEquipment, &make<TWLShopRandomEquipmentPopupEventTarget>},
    {ScreenId::kRandomEquipmentFX, &make<TWLShopRandomEquipmentFXEventTarget>},
    {ScreenId::kRandomEquipmentConfirm, &make<TWLShopRandomEquipmentConfirmEventTarget>},
    {ScreenId::kPurchaseError, &make<TWLShopPurchaseErrorEventTarget>},
    {ScreenId::kPurchaseErrorReported, &make<TWLShopPurchaseErrorReportedEventTarget>},
    {ScreenId::kDeviceInfo, &make<T_DeviceInfoEventTarget>},
    {ScreenId::kMessengerMain, &make<T_MessengerMainEventTarget>},
    {ScreenId::kMessengerLoginTest, &make<T_MessengerLoginEventTarget>},
    {ScreenId::kBoostShopTest, &make<T_BoostShopEventTarget>},
    {ScreenId::kInHouseMenu, &make<T_MaltovinTestEventTarget>},
    {ScreenId::kNotificationTest, &make<T_LocalNotificationTestEventTarget>},
    {ScreenId::kMessengerLogin, &make<MessengerLoginEventTarget>},
    {ScreenId::kOtherEditionLoading, &make<HNLLoadingAppEventTarget>},
    {ScreenId::kSettingDisabledNotice, &make<TWLiOSFacebookSettingDisableNotiPopup>},
    {ScreenId::kAccountNotice, &make<TWLiOS7AccountNoticePopupEventTarget>},
};

// Constexpr so the static_assert runs it while compiling; N is deduced from the array, so adding a
// line needs no count update here.
template <std::size_t N>
constexpr bool namesEveryIdOnce(const ScreenEntry (&entries)[N]) {
    // One counter per id, zeroed; a duplicate line raises a counter to 2 and a missing id leaves
    // one at 0, and either fails the check below.
    int seen[ScreenId::kCount] = {};
    for (const ScreenEntry& entry : entries) {
        // An id outside 0 .. kCount - 1 fails here before it could index seen out of range.
        if (entry.id < 0 || entry.id >= ScreenId::kCount) {
            return false;
        }
        // GCC cannot compare a function's address with null in a constant
        // expression under -fsanitize=null; a null written in the table it
        // still can, and that is the only null an entry can hold.
        if (__builtin_constant_p(entry.factory == nullptr) && entry.factory == nullptr) {
            // A null factory would leave that id unbuildable, so it fails the check like a missing
            // id.
            return false;
        }
        ++seen[entry.id];
    }
    // Every id must have been counted exactly once; e.g. with kNotice listed twice its counter
    // reads 2 and the function returns false.
    for (int count : seen) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}

// A failed check stops the build with this message, so a screen id added to ScreenId without a
// line here, or a duplicated line, never reaches runtime.
static_assert(namesEveryIdOnce(kScreens), "every screen id needs exactly one class");

// Takes an array of exactly kCount entries, so it binds to kScreens only because the check above
// forces one line per id; the table's order is dropped here and each factory lands at its id's
// index.
constexpr TWLEventTargetManager::TargetFactories byId(const ScreenEntry (&entries)[ScreenId::kCount]) {
    // Starts with every slot value-initialized, so each slot is null until the loop fills it; with
    // the check passed, none stays null.
    TWLEventTargetManager::TargetFactories factories{};
    for (const ScreenEntry& entry : entries) {
        // Example: the kLobby line stores &make<LobbyEventTarget> at factories[kLobby], whatever
        // its position in kScreens.
        factories[static_cast<std::size_t>(entry.id)] = entry.factory;
    }
    return factories;
}

}  // namespace

const TWLEventTargetManager::TargetFactories& eventTargetFactories() {
    // Constant-initialized, so the returned reference stays valid for the whole program and no
    // table is built at launch.
    static constexpr TWLEventTargetManager::TargetFactories factories = byId(kScreens);
    return factories;
}

void installEventTargetFactories() {
    // The installed table is the static array above, so installing twice gives the manager the
    // same factories.
    TWLEventTargetManager::getInstance()->setTargetFactories(eventTargetFactories());
    // Every screen reads its scene files with the game's labels and buttons.
    registerGameNodeLoaders();
}

}  // namespace VRKLibrary
