#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "game/app/installEventTargetFactories.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/VRKLabelTTFLoader.h"
#include "game/shop/EquipmentShopPopupEventTarget.h"
#include "game/devscreens/T_PopupEventTarget.h"

using VRKLibrary::VRKEventTarget;

namespace {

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
        for (VRKEventTarget* target : manager->registry) {
            target->release();
        }
        delete TWLEventTargetManager::existingInstance();
        engine::GEDirector::sharedDirector()->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
    }

    TWLEventTargetManager* manager = nullptr;
};

TEST_F(EventTargetRegistryTest, EveryIdGivesItsOwnScreen) {
    ASSERT_EQ(manager->registry.size(), 71u);
    std::set<VRKEventTarget*> distinct;
    for (int id = 0; id <= 70; ++id) {
        VRKEventTarget* target = manager->getTarget(id);
        ASSERT_NE(target, nullptr) << id;
        EXPECT_EQ(target->targetId, id);
        distinct.insert(target);
    }
    EXPECT_EQ(distinct.size(), 71u);
    EXPECT_TRUE(classOf(manager->getTarget(0)) == typeid(VRKLibrary::BlankET));
}

TEST_F(EventTargetRegistryTest, ClassesRegisteredMoreThanOnceAreSeparateInstances) {
    auto* characters = dynamic_cast<VRKLibrary::EquipmentShopPopupEventTarget*>(manager->getTarget(34));
    auto* pets = dynamic_cast<VRKLibrary::EquipmentShopPopupEventTarget*>(manager->getTarget(35));
    ASSERT_NE(characters, nullptr);
    ASSERT_NE(pets, nullptr);
    EXPECT_NE(characters, pets);
    EXPECT_EQ(characters->shopKind, 1);
    EXPECT_EQ(pets->shopKind, 2);

    for (const std::set<int>& ids : {std::set<int>{27, 28}, std::set<int>{46, 47, 48}}) {
        std::set<VRKEventTarget*> instances;
        for (int id : ids) {
            instances.insert(manager->getTarget(id));
            EXPECT_TRUE(classOf(manager->getTarget(id)) == classOf(manager->getTarget(*ids.begin()))) << id;
        }
        EXPECT_EQ(instances.size(), ids.size());
    }
    EXPECT_NE(dynamic_cast<VRKLibrary::T_PopupEventTarget*>(manager->getTarget(27)), nullptr);
    EXPECT_NE(dynamic_cast<VRKLibrary::TWLNoticeEventTarget*>(manager->getTarget(47)), nullptr);
    // The connection-fail popup is a purchase-done popup.
    EXPECT_NE(dynamic_cast<VRKLibrary::TWLShopPurchaseDoneEventTarget*>(manager->getTarget(49)), nullptr);
}

TEST_F(EventTargetRegistryTest, PopupsBlockTheInputBelowThemAndScreensDoNot) {
    const std::set<int> popups{9,  10, 14, 16, 27, 28, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                               48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 69, 70};
    for (int id = 0; id <= 70; ++id) {
        EXPECT_EQ(manager->getTarget(id)->blocksInputBelow(), popups.count(id) == 1) << "screen " << id;
    }
}

TEST_F(EventTargetRegistryTest, TheScreensSceneFilesFindTheGamesNodeClasses) {
    engine::extension::GENodeLoaderLibrary* library = engine::extension::GENodeLoaderLibrary::getDefaultLibrary();
    for (const char* name : {"VRKLabelTTF", "VRKLabelBMFont", "VRKMenuitemImage", "VRKMenuitemImageTransparent"}) {
        EXPECT_NE(library->getLoader(engine::GEString::create(name)), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<engine::extension::VRKLabelTTFLoader*>(
                  library->getLoader(engine::GEString::create("VRKLabelTTF"))),
              nullptr);
}

TEST_F(EventTargetRegistryTest, RegisteringAgainChangesNothing) {
    VRKEventTarget* lobby = manager->getTarget(31);
    manager->registerAllTargets();
    EXPECT_EQ(manager->registry.size(), 71u);
    EXPECT_EQ(manager->getTarget(31), lobby);
}

TEST(EventTargetRegistryWithoutClassesTest, EveryIdStillGetsAScreenAndNothingWhileLocked) {
    TWLEventTargetManager* manager = TWLEventTargetManager::getInstance();
    manager->lock();
    manager->registerAllTargets();
    EXPECT_TRUE(manager->registry.empty());
    manager->unlock();

    // No classes installed: empty screens keep the ids in their places.
    manager->registerAllTargets();
    ASSERT_EQ(manager->registry.size(), 71u);
    EXPECT_EQ(manager->getTarget(70)->targetId, 70);
    EXPECT_TRUE(classOf(manager->getTarget(31)) == typeid(VRKLibrary::BlankET));
    for (VRKEventTarget* target : manager->registry) {
        target->release();
    }
    delete manager;
    EXPECT_EQ(TWLEventTargetManager::existingInstance(), nullptr);
    engine::GEDirector::sharedDirector()->purgeDirector();
    engine::GEPoolManager::sharedPoolManager()->pop();
}

}  // namespace
