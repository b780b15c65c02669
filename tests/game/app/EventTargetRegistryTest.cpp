/*
 * Checks the screen registry that the game's factories fill. Each of the 71 ids gets its own
 * target carrying that id. Classes registered for several ids give separate instances, and exactly
 * the listed popups block input below them. The default node loader library knows the game's node
 * classes, and registering again changes nothing. Without installed factories, every id gets a
 * BlankET, and nothing is registered while the manager is locked. TearDown forgets the screens,
 * purges the director and pops the pool manager.
 */
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "game/app/installEventTargetFactories.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/VRKLabelTTFLoader.h"
#include "game/shop/EquipmentShopPopupEventTarget.h"
#include "game/devscreens/T_PopupEventTarget.h"
#include "tests/support/GameState.h"

using VRKLibrary::ScreenId;
using VRKLibrary::VRKEventTarget;

namespace {

// Held as std::size_t so it compares with the registry's size() without a signed/unsigned
// mismatch.
constexpr std::size_t kScreenCount = ScreenId::kCount;

// typeid on the dereferenced pointer gives the target's dynamic class, which the tests compare
// against derived classes; the pointer must not be null.
const std::type_info& classOf(const VRKEventTarget* target) {
    return typeid(*target);
}

// The game's manager with every screen registered, and everything given back
// at the end: the screens live for the whole process in the game.
class EventTargetRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        VRKLibrary::installEventTargetFactories();
        manager = TWLEventTargetManager::getInstance();
        manager->registerAllTargets();
    }
    void TearDown() override {
        testsupport::forgetScreens();
        engine::GEDirector::sharedDirector()->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
    }

    TWLEventTargetManager* manager = nullptr;
};

TEST_F(EventTargetRegistryTest, EveryIdGivesItsOwnScreen) {
    // An ASSERT stops the test at once if the id count changes, since the loops below rely on ids
    // 0 to kCount-1.
    ASSERT_EQ(ScreenId::kCount, 71) << "the game's screens have the ids 0 to 70";
    ASSERT_EQ(manager->getRegistry().size(), kScreenCount);
    std::set<VRKEventTarget*> distinct;
    for (int id = 0; id < ScreenId::kCount; ++id) {
        VRKEventTarget* target = manager->getTarget(id);
        ASSERT_NE(target, nullptr) << id;
        EXPECT_EQ(target->targetId, id);
        distinct.insert(target);
    }
    // A set as large as the id count proves that no two ids share a target.
    EXPECT_EQ(distinct.size(), kScreenCount);
    EXPECT_TRUE(classOf(manager->getTarget(ScreenId::kBlank)) == typeid(VRKLibrary::BlankET));
}

TEST_F(EventTargetRegistryTest, ClassesRegisteredMoreThanOnceAreSeparateInstances) {
    auto* characters = manager->getTargetAs<VRKLibrary::EquipmentShopPopupEventTarget>(ScreenId::kCharacterShop);
    auto* pets = manager->getTargetAs<VRKLibrary::EquipmentShopPopupEventTarget>(ScreenId::kPetShop);
    ASSERT_NE(characters, nullptr);
    ASSERT_NE(pets, nullptr);
    EXPECT_NE(characters, pets);
    // The same class is told apart by shopKind: 1 for the character shop and 2 for the pet shop.
    EXPECT_EQ(characters->shopKind, 1);
    EXPECT_EQ(pets->shopKind, 2);

    // Within each group, every id must have the same class and a distinct instance.
    for (const std::set<int>& ids : {std::set<int>{ScreenId::kPopupTest, ScreenId::kSecondPopupTest},
                                     std::set<int>{ScreenId::kUpdateNotice, ScreenId::kNotice,
                                                   ScreenId::kMaintenanceNotice}}) {
        std::set<VRKEventTarget*> instances;
        for (int id : ids) {
            instances.insert(manager->getTarget(id));
            // Each id's class is compared with that of the group's smallest id, which is the set's
            // first element.
            EXPECT_TRUE(classOf(manager->getTarget(id)) == classOf(manager->getTarget(*ids.begin()))) << id;
        }
        EXPECT_EQ(instances.size(), ids.size());
    }
    EXPECT_NE(manager->getTargetAs<VRKLibrary::T_PopupEventTarget>(ScreenId::kPopupTest), nullptr);
    EXPECT_NE(manager->getTargetAs<VRKLibrary::TWLNoticeEventTarget>(ScreenId::kNotice), nullptr);
    // The connection-fail popup is a purchase-done popup.
    EXPECT_NE(manager->getTargetAs<VRKLibrary::TWLShopPurchaseDoneEventTarget>(ScreenId::kConnectionFail), nullptr);
}

// Every id in this set must block input below it, and every other id must not.
TEST_F(EventTargetRegistryTest, PopupsBlockTheInputBelowThemAndScreensDoNot) {
    const std::set<int> popups{
        ScreenId::kPause, ScreenId::kQuitConfirm, ScreenId::kHowToPlay, ScreenId::kTutorialTouch, ScreenId::kPopupTest,
        ScreenId::kSecondPopupTest, ScreenId::kLifeUse, ScreenId::kCharacterShop, ScreenId::kPetShop,
        ScreenId::kCoinShop, ScreenId::kGemShop, ScreenId::kLifeShop, ScreenId::kNetworkWait, ScreenId::kHelp,
        ScreenId::kCredits, ScreenId::kShopConfirm, ScreenId::kPurchaseDone, ScreenId::kBoostConfirm,
        ScreenId::kOfflinePlayConfirm, ScreenId::kUpdateNotice, ScreenId::kNotice, ScreenId::kMaintenanceNotice,
        ScreenId::kConnectionFail, ScreenId::kRestoreConfirm, ScreenId::kMigrationCheck, ScreenId::kLoginConflict,
        ScreenId::kLoginConflictLoad, ScreenId::kLoginConflictRestore, ScreenId::kShopDetail,
        ScreenId::kRandomEquipment, ScreenId::kRandomEquipmentFX, ScreenId::kRandomEquipmentConfirm,
        ScreenId::kPurchaseError, ScreenId::kPurchaseErrorReported, ScreenId::kSettingDisabledNotice,
        ScreenId::kAccountNotice};
    for (int id = 0; id < ScreenId::kCount; ++id) {
        EXPECT_EQ(manager->getTarget(id)->blocksInputBelow(), popups.count(id) == 1) << "screen " << id;
    }
}

TEST_F(EventTargetRegistryTest, TheScreensSceneFilesFindTheGamesNodeClasses) {
    engine::extension::GENodeLoaderLibrary* library = engine::extension::GENodeLoaderLibrary::getDefaultLibrary();
    for (const char* name : {"VRKLabelTTF", "VRKLabelBMFont", "VRKMenuitemImage", "VRKMenuitemImageTransparent"}) {
        EXPECT_NE(library->getLoader(engine::GEString::create(name)), nullptr) << name;
    }
    // The VRKLabelTTF name must give a loader of the game's VRKLabelTTFLoader class.
    EXPECT_NE(dynamic_cast<engine::extension::VRKLabelTTFLoader*>(
                  library->getLoader(engine::GEString::create("VRKLabelTTF"))),
              nullptr);
}

// After a second registration the lobby is the same object, and the size is unchanged.
TEST_F(EventTargetRegistryTest, RegisteringAgainChangesNothing) {
    VRKEventTarget* lobby = manager->getTarget(ScreenId::kLobby);
    manager->registerAllTargets();
    EXPECT_EQ(manager->getRegistry().size(), kScreenCount);
    EXPECT_EQ(manager->getTarget(ScreenId::kLobby), lobby);
}

// A plain test with no fixture, so no factories are installed, and the cleanup at the end is done
// by hand.
TEST(EventTargetRegistryWithoutClassesTest, EveryIdStillGetsAScreenAndNothingWhileLocked) {
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    manager->lock();
    manager->registerAllTargets();
    // While locked, registerAllTargets adds nothing.
    EXPECT_TRUE(manager->getRegistry().empty());
    manager->unlock();

    // No classes installed: empty screens keep the ids in their places.
    manager->registerAllTargets();
    ASSERT_EQ(manager->getRegistry().size(), kScreenCount);
    EXPECT_EQ(manager->getTarget(ScreenId::kAccountNotice)->targetId, ScreenId::kAccountNotice);
    EXPECT_TRUE(classOf(manager->getTarget(ScreenId::kLobby)) == typeid(VRKLibrary::BlankET));
    testsupport::forgetScreens();
    // After forgetScreens no manager instance is left.
    EXPECT_EQ(TWLEventTargetManager::existingInstance(), nullptr);
    engine::GEDirector::sharedDirector()->purgeDirector();
    engine::GEPoolManager::sharedPoolManager()->pop();
}

}  // namespace
