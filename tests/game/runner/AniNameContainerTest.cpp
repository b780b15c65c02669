/*
 * Loads the game's built content in a headless GL view and checks how the character and pet
 * animation-name containers map animation codes to names of loaded animations. It also checks how
 * they switch characters and size modes and how two character containers share one loaded set.
 * SetUp points the file utilities at the resource root with two resource directories and turns off
 * the file popup. RecordingContainer logs each load and unload and still runs the base call, so
 * real animations come and go. TearDown drops the play, runner, container, animation and utility
 * singletons and the file folders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/runner/TWLCharAniNameContainerManager.h"
#include "game/runner/TWLCharacterAniNameContainer.h"
#include "game/runner/TWLPetAniNameContainer.h"
#include "game/runner/TWLRunnerServices.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// A character container that notes the sets it loads and unloads, in order.
class RecordingContainer : public TWLCharacterAniNameContainer {
public:
    void loadAnimations(const std::string& name) override {
        calls.push_back("load " + name);
        // The base load still runs, so the checks after a switch see real animations.
        TWLCharacterAniNameContainer::loadAnimations(name);
    }
    void unloadAnimations(const std::string& name) override {
        calls.push_back("unload " + name);
        TWLCharacterAniNameContainer::unloadAnimations(name);
    }

    std::vector<std::string> calls;
};

// The built content of the game (the runners "ch01" and "ch02", the pet
// "pet01") in a headless GL view at content scale 1.
class AniNameContainerTest : public coursetest::CourseGLTest {
protected:
    void SetUp() override {
        CourseGLTest::SetUp();
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        // The list is cleared first, so only the two directories added below are searched.
        engine::ResourceDirectoryList::getInstance()->clear();
        for (const char* directory : {"iphone_SD", "default"}) {
            engine::ResourceDirectoryList::getInstance()->add(directory);
        }
        engine::GEFileUtils::setPopupNotify(false);
        // Files are resolved through the game's own file utilities.
        engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
    }
    void TearDown() override {
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLRunnerServices, TWLCharAniNameContainerManager,
                                      TWLPetAniNameContainer, VRKAnimationManager, VRKUtils>();
        testsupport::forgetFileFolders();
        CourseGLTest::TearDown();
    }

    static bool loaded(const std::string& name) { return VRKAnimationManager::getInstance()->findAnimation(name) != nullptr; }
};

TEST_F(AniNameContainerTest, ACharacterContainerNamesEveryCodeOfItsCharacter) {
    // The expected names hold only at content scale 1.
    ASSERT_FLOAT_EQ(TWLAppConfig::getContentScale(), 1.0f);
    TWLCharacterAniNameContainer names;
    // A new container starts with ch01.
    EXPECT_EQ(names.getCurrentName(), "ch01");
    const struct {
        int code;
        const char* name;
    } table[] = {{0, "ch01_10"},   {1, "ch01_112"},  {2, "ch01_113"},  {4, "ch01_15"},   {5, "ch01_14"},
                 {7, "ch01_16"},   {9, "ch01_11"},   {11, "ch01_13"},  {16, "ch01_110"}, {19, "ch01_111"},
                 {20, "ch01_114"}, {22, "ch01_115"}, {24, "ch01_14"},  {25, "ch01_21"},  {33, "ch01_29"},
                 {34, ""},         {-1, ""}};
    for (const auto& row : table) {
        // Codes 34 and -1 give an empty name, and empty names are skipped in the load check.
        EXPECT_EQ(names.getName(row.code), row.name) << "code " << row.code;
        // Every name that is given is an animation of the built files.
        if (row.name[0] != '\0') {
            EXPECT_TRUE(loaded(row.name)) << row.name;
        }
    }

    // Twice the size: the large names, loaded with the character.
    names.setSizeMode(2);
    EXPECT_EQ(names.getSizeFactor(), 2);
    // Size mode 2 puts "x2" after the character name, and the factor reads 2.
    EXPECT_EQ(names.getName(1), "ch01x2_112");
    EXPECT_EQ(names.getName(29), "ch01x2_25");
    EXPECT_TRUE(loaded("ch01x2_112"));
    // A new character comes in its normal size.
    names.setCharacterName("ch02");
    // Changing the character resets the size factor to 1.
    EXPECT_EQ(names.getSizeFactor(), 1);
    EXPECT_EQ(names.getName(1), "ch02_112");
    // An empty name is the default character.
    names.setCharacterName("");
    EXPECT_EQ(names.getName(1), "ch01_112");
}

TEST_F(AniNameContainerTest, ChangingTheCharacterUnloadsTheOldSetsBeforeLoadingTheNew) {
    RecordingContainer names;
    ASSERT_TRUE(loaded("ch01_112"));
    ASSERT_TRUE(loaded("ch01x2_21"));
    ASSERT_NE(engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ch01_run_0.png"), nullptr);

    names.setCharacterName("ch02");
    // Only the names ch01 and ch02 are passed; their x2 sets go and come with them, as the loops
    // below check.
    EXPECT_EQ(names.calls, (std::vector<std::string>{"unload ch01", "load ch02"}));
    for (const char* gone : {"ch01_112", "ch01_21", "ch01x2_112", "ch01x2_21"}) {
        EXPECT_FALSE(loaded(gone)) << gone;
    }
    for (const char* come : {"ch02_112", "ch02_21", "ch02x2_112", "ch02x2_21"}) {
        EXPECT_TRUE(loaded(come)) << come;
    }
    // The old character's sprite frames leave the frame cache as well.
    EXPECT_EQ(engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ch01_run_0.png"), nullptr);

    // The same name again changes nothing.
    names.calls.clear();
    names.setCharacterName("ch02");
    EXPECT_TRUE(names.calls.empty());
}

TEST_F(AniNameContainerTest, TwoContainersShareTheLoadedAnimationsOfOneCharacter) {
    TWLCharAniNameContainerManager* manager = TWLCharAniNameContainerManager::getInstance();
    ASSERT_NE(manager->getContainer(0), nullptr);
    ASSERT_NE(manager->getContainer(1), nullptr);
    // Only indexes 0 and 1 give a container; 2 and -1 give none.
    EXPECT_EQ(manager->getContainer(2), nullptr);
    EXPECT_EQ(manager->getContainer(-1), nullptr);
    // Both containers start on ch01, so its animation is used twice.
    EXPECT_EQ(VRKAnimationManager::getInstance()->findAnimation("ch01_112")->useCount, 2);
    // The relief character takes container 1; the run's character keeps its animations.
    manager->getContainer(1)->setCharacterName("ch02");
    EXPECT_EQ(VRKAnimationManager::getInstance()->findAnimation("ch01_112")->useCount, 1);
    EXPECT_TRUE(loaded("ch02_112"));
}

TEST_F(AniNameContainerTest, TheCurrentContainerIsTheOneOfTheRunsReviveCount) {
    TWLCharAniNameContainerManager* manager = TWLCharAniNameContainerManager::getInstance();
    // No run: container 0.
    EXPECT_EQ(manager->getCurrentContainer(), manager->getContainer(0));
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // A run: the run screen hands its play data over.
    TWLRunnerServices::getInstance()->setPlayDataSource(play);
    const struct {
        int revives;
        int container;
    } table[] = {{0, 0}, {1, 1}, {5, 0}, {-1, 0}};
    for (const auto& row : table) {
        play->setValue(MGPD_REVIVE_COUNT, row.revives);
        EXPECT_EQ(manager->getCurrentContainer(), manager->getContainer(row.container)) << row.revives << " revives";
    }
}

TEST_F(AniNameContainerTest, ThePetContainerNamesTenCodesOfItsPet) {
    TWLPetAniNameContainer* pet = TWLPetAniNameContainer::getInstance();
    EXPECT_EQ(pet->getCurrentName(), "pet01");
    // The pet name is followed by the code plus one: code 0 gives "pet011" and code 9 gives
    // "pet0110".
    EXPECT_EQ(pet->getName(0), "pet011");
    EXPECT_EQ(pet->getName(2), "pet013");
    EXPECT_EQ(pet->getName(9), "pet0110");
    // Code 10 is past the ten codes and gives an empty name.
    EXPECT_EQ(pet->getName(10), "");
    for (int code = 0; code < TWLPetAniNameContainer::kCodeCount; ++code) {
        EXPECT_TRUE(loaded(pet->getName(code))) << code;
    }
    // The pet container has no large names.
    pet->setPet("");
    // After setPet with an empty name, code 2 still gives the same name.
    EXPECT_EQ(pet->getName(2), "pet013");
}

}  // namespace
