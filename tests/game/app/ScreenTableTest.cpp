/*
 * Checks that every screen number from 0 up to ScreenId::kCount is served by an event target of
 * the expected class. A local table pairs each number with a type_info. The test first requires
 * that the table has exactly kCount rows, then installs the event-target factories and has the
 * singleton TWLEventTargetManager register all targets. It then looks each number up and compares
 * the runtime class of the object returned with its row. Shared screens, director and pool are
 * cleared at the end so later tests in the same process start without them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <typeinfo>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "game/screens/HNLLoadingAppEventTarget.h"
#include "game/screens/LoadingAppEventTarget.h"
#include "game/screens/MessengerLoginEventTarget.h"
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
#include "game/app/installEventTargetFactories.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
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
#include "game/screens/MigrationCheckPopupEventTarget.h"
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
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/TWLiOS7AccountNoticePopupEventTarget.h"
#include "game/screens/TWLiOSFacebookSettingDisableNotiPopup.h"
#include "game/screens/TutorialEventTarget.h"
#include "game/screens/TutorialTouchEventTarget.h"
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
#include "tests/support/GameState.h"

using VRKLibrary::VRKEventTarget;

namespace {

// One expected entry: a screen number and the class whose object the manager must return for that
// number.
struct Row {
    // The number passed to TWLEventTargetManager::getTarget; the rows run from 0 upward, one per
    // number, with no gaps.
    int id;
    // Held by reference because std::type_info cannot be copied; typeid results live for the whole
    // program, so the reference stays valid.
    const std::type_info& screenClass;
};

// Saved state, the developer screens' list and --start-screen name screens by
// these numbers: the table built by name must keep every screen in its place.
TEST(ScreenTableTest, EveryNumberKeepsItsScreen) {
    // Rows are in number order. One class may serve several numbers: T_PopupEventTarget at 27 and
    // 28, EquipmentShopPopupEventTarget at 34 and 35, and TWLNoticeEventTarget at 46 to 48. So
    // only the class is checked, not which instance or setup serves a number.
    const Row rows[] = {
        {0, typeid(VRKLibrary::BlankET)},
        {1, typeid(VRKLibrary::T_LogoEventTarget)},
        {2, typeid(VRKLibrary::T_LoadingAppEventTarget)},
        {3, typeid(VRKLibrary::T_LobbyEventTarget)},
        {4, typeid(VRKLibrary::T_TitleEventTarget)},
        {5, typeid(VRKLibrary::T_LoginEventTarget)},
        {6, typeid(VRKLibrary::MainGameLoadingEventTarget)},
        {7, typeid(VRKLibrary::GameEventTarget)},
        {8, typeid(VRKLibrary::MainGameHudEventTarget)},
        {9, typeid(VRKLibrary::MainGamePauseEventTarget)},
        {10, typeid(VRKLibrary::MainGameQuitEventTarget)},
        {11, typeid(VRKLibrary::MainGameDebugHudEventTarget)},
        {12, typeid(VRKLibrary::DownloadModuleEventTarget)},
        {13, typeid(VRKLibrary::T_JsonTestEventTarget)},
        {14, typeid(VRKLibrary::HowToPlayEventTarget)},
        {15, typeid(VRKLibrary::TutorialEventTarget)},
        {16, typeid(VRKLibrary::TutorialTouchEventTarget)},
        {17, typeid(VRKLibrary::ResultEventTarget)},
        {18, typeid(VRKLibrary::ResultRestoreEventTarget)},
        {19, typeid(VRKLibrary::ResultDefeatFriendEventTarget)},
        {20, typeid(VRKLibrary::ResultMedalEventTarget)},
        {21, typeid(VRKLibrary::ResultLevelUpEventTarget)},
        {22, typeid(VRKLibrary::ResultLevelRewardEventTarget)},
        {23, typeid(VRKLibrary::ResultLevelUnlockedEventTarget)},
        {24, typeid(VRKLibrary::ResultTipEventTarget)},
        {25, typeid(VRKLibrary::T_FacebookEventTarget)},
        {26, typeid(VRKLibrary::T_GEBiEffectEventTarget)},
        {27, typeid(VRKLibrary::T_PopupEventTarget)},
        {28, typeid(VRKLibrary::T_PopupEventTarget)},
        {29, typeid(VRKLibrary::T_UITestEventTarget)},
        {30, typeid(VRKLibrary::LoadingAppEventTarget)},
        {31, typeid(VRKLibrary::LobbyEventTarget)},
        {32, typeid(VRKLibrary::PlayLifeAniEventTarget)},
        {33, typeid(VRKLibrary::T_ResIntersectionGameEventTarget)},
        {34, typeid(VRKLibrary::EquipmentShopPopupEventTarget)},
        {35, typeid(VRKLibrary::EquipmentShopPopupEventTarget)},
        {36, typeid(VRKLibrary::CoinShopEventTarget)},
        {37, typeid(VRKLibrary::GemShopEventTarget)},
        {38, typeid(VRKLibrary::LifeShopEventTarget)},
        {39, typeid(VRKLibrary::T_NetworkLoadingEventTarget)},
        {40, typeid(VRKLibrary::TWLHelpEventTarget)},
        {41, typeid(VRKLibrary::TWLCreditEventTarget)},
        {42, typeid(VRKLibrary::TWLShopConfirmEventTarget)},
        {43, typeid(VRKLibrary::TWLShopPurchaseDoneEventTarget)},
        {44, typeid(VRKLibrary::TWLBoostConfirmEventTarget)},
        {45, typeid(VRKLibrary::OfflinePlayConfirmEventTarget)},
        {46, typeid(VRKLibrary::TWLNoticeEventTarget)},
        {47, typeid(VRKLibrary::TWLNoticeEventTarget)},
        {48, typeid(VRKLibrary::TWLNoticeEventTarget)},
        {49, typeid(VRKLibrary::ConnectionFailPopupEventTarget)},
        {50, typeid(VRKLibrary::RestoreResultConfirmEventTarget)},
        {51, typeid(VRKLibrary::MigrationCheckPopupEventTarget)},
        {52, typeid(VRKLibrary::TWLLoginConflictEventTarget)},
        {53, typeid(VRKLibrary::TWLLoginConflictLoadEventTarget)},
        {54, typeid(VRKLibrary::TWLLoginConflictRestoreEventTarget)},
        {55, typeid(VRKLibrary::TWLShopDetailPopupEventTarget)},
        {56, typeid(VRKLibrary::TWLShopRandomEquipmentPopupEventTarget)},
        {57, typeid(VRKLibrary::TWLShopRandomEquipmentFXEventTarget)},
        {58, typeid(VRKLibrary::TWLShopRandomEquipmentConfirmEventTarget)},
        {59, typeid(VRKLibrary::TWLShopPurchaseErrorEventTarget)},
        {60, typeid(VRKLibrary::TWLShopPurchaseErrorReportedEventTarget)},
        {61, typeid(VRKLibrary::T_DeviceInfoEventTarget)},
        {62, typeid(VRKLibrary::T_MessengerMainEventTarget)},
        {63, typeid(VRKLibrary::T_MessengerLoginEventTarget)},
        {64, typeid(VRKLibrary::T_BoostShopEventTarget)},
        {65, typeid(VRKLibrary::T_MaltovinTestEventTarget)},
        {66, typeid(VRKLibrary::T_LocalNotificationTestEventTarget)},
        {67, typeid(VRKLibrary::MessengerLoginEventTarget)},
        {68, typeid(VRKLibrary::HNLLoadingAppEventTarget)},
        {69, typeid(VRKLibrary::TWLiOSFacebookSettingDisableNotiPopup)},
        {70, typeid(VRKLibrary::TWLiOS7AccountNoticePopupEventTarget)},
    };
    // The 71 rows must match ScreenId::kCount, so a number added to or dropped from ScreenId
    // without a matching row stops the test here, before any lookup. The cast brings kCount to
    // std::size_t, the type std::size returns.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(VRKLibrary::ScreenId::kCount));
    // The factories are installed before the manager registers its targets; the lookups below see
    // what these two calls produced together.
    VRKLibrary::installEventTargetFactories();
    // A process-wide singleton: whatever it registers outlives this test, which is why the shared
    // state is cleared at the end.
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    manager->registerAllTargets();
    for (const Row& row : rows) {
        // A null answer means nothing was registered for the number. ASSERT_NE stops the test at
        // the first such number and prints it, instead of going on to dereference the pointer in
        // the typeid below.
        VRKEventTarget* target = manager->getTarget(row.id);
        ASSERT_NE(target, nullptr) << row.id;
        // typeid of the dereferenced target gives the class of the object actually built, so a
        // neighbouring screen's class fails its row. EXPECT rather than ASSERT lets one run report
        // every wrong number, each with its id and the implementation-defined name() of the class
        // found.
        EXPECT_TRUE(typeid(*target) == row.screenClass) << "screen " << row.id << " is a " << typeid(*target).name();
    }
    // Clean-up in this order: the screens kept in the test state are forgotten, then the director
    // is purged and the pool popped, so singletons filled here do not carry over into later tests.
    testsupport::forgetScreens();
    engine::GEDirector::sharedDirector()->purgeDirector();
    engine::GEPoolManager::sharedPoolManager()->pop();
}

}  // namespace
