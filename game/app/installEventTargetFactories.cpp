#include "game/app/installEventTargetFactories.h"

#include "game/foundation/BlankET.h"
#include "game/screens/MigrationCheckPopupEventTarget.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"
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
#include "game/run/GameEventTarget.h"
#include "game/run/MainGameDebugHudEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/MainGameLoadingEventTarget.h"
#include "game/run/MainGamePauseEventTarget.h"
#include "game/run/MainGameQuitEventTarget.h"
#include "game/run/ResultEventTarget.h"
#include "game/run/T_NetworkLoadingEventTarget.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/screens/HNLLoadingAppEventTarget.h"
#include "game/screens/HowToPlayEventTarget.h"
#include "game/screens/LoadingAppEventTarget.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/MessengerLoginEventTarget.h"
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

template <typename Target>
VRKEventTarget* make() {
    return new Target();
}

}  // namespace

const TWLEventTargetManager::TargetFactories& eventTargetFactories() {
    static const TWLEventTargetManager::TargetFactories factories{
        &make<BlankET>,  // 0
        &make<T_LogoEventTarget>,  // 1
        &make<T_LoadingAppEventTarget>,  // 2
        &make<T_LobbyEventTarget>,  // 3
        &make<T_TitleEventTarget>,  // 4
        &make<T_LoginEventTarget>,  // 5
        &make<MainGameLoadingEventTarget>,  // 6
        &make<GameEventTarget>,  // 7
        &make<MainGameHudEventTarget>,  // 8
        &make<MainGamePauseEventTarget>,  // 9
        &make<MainGameQuitEventTarget>,  // 10
        &make<MainGameDebugHudEventTarget>,  // 11
        &make<DownloadModuleEventTarget>,  // 12
        &make<T_JsonTestEventTarget>,  // 13
        &make<HowToPlayEventTarget>,  // 14
        &make<TutorialEventTarget>,  // 15
        &make<TutorialTouchEventTarget>,  // 16
        &make<ResultEventTarget>,  // 17
        &make<ResultRestoreEventTarget>,  // 18
        &make<ResultDefeatFriendEventTarget>,  // 19
        &make<ResultMedalEventTarget>,  // 20
        &make<ResultLevelUpEventTarget>,  // 21
        &make<ResultLevelRewardEventTarget>,  // 22
        &make<ResultLevelUnlockedEventTarget>,  // 23
        &make<ResultTipEventTarget>,  // 24
        &make<T_FacebookEventTarget>,  // 25
        &make<T_GEBiEffectEventTarget>,  // 26
        &make<T_PopupEventTarget>,  // 27
        &make<T_PopupEventTarget>,  // 28
        &make<T_UITestEventTarget>,  // 29
        &make<LoadingAppEventTarget>,  // 30
        &make<LobbyEventTarget>,  // 31
        &make<PlayLifeAniEventTarget>,  // 32
        &make<T_ResIntersectionGameEventTarget>,  // 33
        []() -> VRKEventTarget* { return new EquipmentShopPopupEventTarget(EquipmentShopPopupEventTarget::kCharacterShop); },  // 34
        []() -> VRKEventTarget* { return new EquipmentShopPopupEventTarget(EquipmentShopPopupEventTarget::kPetShop); },  // 35
        &make<CoinShopEventTarget>,  // 36
        &make<GemShopEventTarget>,  // 37
        &make<LifeShopEventTarget>,  // 38
        &make<T_NetworkLoadingEventTarget>,  // 39
        &make<TWLHelpEventTarget>,  // 40
        &make<TWLCreditEventTarget>,  // 41
        &make<TWLShopConfirmEventTarget>,  // 42
        &make<TWLShopPurchaseDoneEventTarget>,  // 43
        &make<TWLBoostConfirmEventTarget>,  // 44
        &make<OfflinePlayConfirmEventTarget>,  // 45
        &make<TWLNoticeEventTarget>,  // 46
        &make<TWLNoticeEventTarget>,  // 47
        &make<TWLNoticeEventTarget>,  // 48
        &make<ConnectionFailPopupEventTarget>,  // 49
        &make<RestoreResultConfirmEventTarget>,  // 50
        &make<MigrationCheckPopupEventTarget>,  // 51
        &make<TWLLoginConflictEventTarget>,  // 52
        &make<TWLLoginConflictLoadEventTarget>,  // 53
        &make<TWLLoginConflictRestoreEventTarget>,  // 54
        &make<TWLShopDetailPopupEventTarget>,  // 55
        &make<TWLShopRandomEquipmentPopupEventTarget>,  // 56
        &make<TWLShopRandomEquipmentFXEventTarget>,  // 57
        &make<TWLShopRandomEquipmentConfirmEventTarget>,  // 58
        &make<TWLShopPurchaseErrorEventTarget>,  // 59
        &make<TWLShopPurchaseErrorReportedEventTarget>,  // 60
        &make<T_DeviceInfoEventTarget>,  // 61
        &make<T_MessengerMainEventTarget>,  // 62
        &make<T_MessengerLoginEventTarget>,  // 63
        &make<T_BoostShopEventTarget>,  // 64
        &make<T_MaltovinTestEventTarget>,  // 65
        &make<T_LocalNotificationTestEventTarget>,  // 66
        &make<MessengerLoginEventTarget>,  // 67
        &make<HNLLoadingAppEventTarget>,  // 68
        &make<TWLiOSFacebookSettingDisableNotiPopup>,  // 69
        &make<TWLiOS7AccountNoticePopupEventTarget>,  // 70
    };
    return factories;
}

void installEventTargetFactories() {
    TWLEventTargetManager::getInstance()->setTargetFactories(eventTargetFactories());
    // Every screen reads its scene files with the game's labels and buttons.
    registerGameNodeLoaders();
}

}  // namespace VRKLibrary
