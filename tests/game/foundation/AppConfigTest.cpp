/*
 * Tests how TWLAppConfig::setUp turns a scripted device into a design resolution, a content scale
 * and a resource directory search order. It also covers the edition chosen through the
 * environment, what setUp logs, and the starting state of the debug switches. The fixture shares
 * one headless GL view across tests: each case reconfigures the device from scratch, and TearDown
 * puts the view, its screen scale and the director's scale back to the headless defaults.
 * Directory lists are read back by rewinding the shared ResourceDirectoryList and walking it to
 * its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"

using engine::GEEGLView;
using engine::ResourceDirectoryList;
using gametest::ScriptedDevicePlatform;
using VRKLibrary::VRKDeviceInfoManager;

namespace {

using Directories = std::vector<std::string>;

// High-resolution order: at each resolution the test set comes before the standard set, HD comes
// before SD, and default is last; entries in the list end in a slash, unlike the names
// resourceDirectoryOrder returns.
const Directories kHighResolution{"iphone_HD_Test/", "iphone_HD/", "iphone_SD_Test/", "iphone_SD/", "default/"};
// The same sets, with SD searched before HD.
const Directories kStandardResolution{"iphone_SD_Test/", "iphone_SD/", "iphone_HD_Test/", "iphone_HD/", "default/"};

// Rewinds first because the singleton list keeps one read position that any earlier walk may have
// moved.
Directories searchedDirectories() {
    Directories directories;
    ResourceDirectoryList* list = ResourceDirectoryList::getInstance();
    list->rewind();
    while (list->hasNext()) {
        directories.emplace_back(list->next());
    }
    return directories;
}

// A device described by the scripted platform, a GL view whose screen has
// the device's scale, and an empty resource directory list.
class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine's view answers whether a content scale can be set from the platform view.
        ASSERT_NE(enginetest::headlessView(), nullptr);
        view = GEEGLView::sharedOpenGLView();
    }
    // Restores the shared view and director to their headless size and scale, so the next test
    // does not start from the last case's device.
    void TearDown() override {
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
        testsupport::forgetFilesAndStores();
        enginetest::headlessView()->setScreenScale(1.0f);
        view->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        view->setDesignResolutionSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight,
                                      engine::kResolutionExactFit);
        engine::GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
    }

    // The device of the case, configured from scratch.
    void configure(const char* name, float width, float height, float scale) {
        // Forgets the device info singleton so setUp reads this device rather than a cached one,
        // and clears the directory list so entries do not pile up across cases.
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
        ResourceDirectoryList::getInstance()->clear();
        device.platform = name;
        device.screenWidth = width;
        device.screenHeight = height;
        device.screenScale = scale;
        // The headless view reports the device's scale as its own screen scale.
        enginetest::headlessView()->setScreenScale(scale);
        // A frame unlike any design resolution shows whether one was set.
        view->setFrameSize(1000, 700);
        // Reset to 1 so a scale left by the previous case cannot satisfy the next case's check.
        engine::GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        TWLAppConfig::setUp();
    }

    ScriptedDevicePlatform device;
    GEEGLView* view = nullptr;
};

TEST_F(AppConfigTest, DesignResolutionScaleAndDirectoriesFollowTheDevice) {
    // One row per device: the expected design width, the content scale, whether setUp set a design
    // resolution on the view, and the expected directory order.
    const struct {
        const char* platform;
        float width, height, scale;
        int designWidth;
        float contentScale;
        bool designResolutionSet;
        const Directories& directories;
    } cases[] = {
        // Rate 1.775 and a retina screen that fits: the view takes the scale itself.
        {"iPhone 5", 568, 320, 2, 568, 2, false, kHighResolution},
        {"iPhone 5", 320, 568, 2, 568, 2, false, kHighResolution},
        // Named among the standard-resolution devices, whatever its scale.
        {"iPhone 4", 480, 320, 2, 480, 1, true, kStandardResolution},
        {"iPod touch 4G", 480, 320, 2, 480, 1, true, kStandardResolution},
        {"iPhone 3GS", 480, 320, 1, 480, 1, true, kStandardResolution},
        // Twice the design width without a retina screen: retina resources anyway.
        {"iPad 2", 1024, 768, 1, 480, 2, true, kHighResolution},
        {"iPad 1G", 1024, 768, 1, 480, 1, true, kStandardResolution},
        // A retina screen that does not fit the design: shown whole at scale 2.
        {"iPad 3", 1024, 768, 2, 480, 2, true, kHighResolution},
        // A desktop window of the default size.
        {"Linux x86_64", 960, 640, 1, 480, 2, true, kHighResolution},
        {"Linux x86_64", 1136, 640, 1, 568, 2, true, kHighResolution},
        {"Linux x86_64", 800, 600, 1, 480, 1, true, kStandardResolution},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(int(c.width)) + "x" +
                     std::to_string(int(c.height)) + "@" + std::to_string(int(c.scale)));
        configure(c.platform, c.width, c.height, c.scale);
        EXPECT_EQ(TWLAppConfig::getDesignWidth(), c.designWidth);
        // The design height is 320 for every device.
        EXPECT_EQ(TWLAppConfig::getDesignHeight(), 320);
        EXPECT_FLOAT_EQ(TWLAppConfig::getContentScale(), c.contentScale);
        EXPECT_FLOAT_EQ(engine::GEDirector::sharedDirector()->getContentScaleFactor(), c.contentScale);
        // When setUp sets no design resolution, as for the iPhone 5 at 568 by 320 with scale 2,
        // the view keeps the 1000-wide frame from configure.
        if (c.designResolutionSet) {
            EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, float(c.designWidth));
            EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 320);
        } else {
            EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 1000);
        }
        EXPECT_EQ(searchedDirectories(), c.directories);
    }
}

TEST_F(AppConfigTest, TheDesignIsShownWholeAndCentred) {
    configure("iPhone 4", 480, 320, 1);
    // One scale for both axes, the smaller ratio (1000 / 480 = 2.083 against
    // 700 / 320), kept to two decimals as the view keeps them (2.09).
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.09f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 2.09f);
    // The viewport is centred by halving what is left over: (1000 - 480 * 2.09) / 2 = -1.6 across,
    // slightly past the left edge, and (700 - 320 * 2.09) / 2 = 15.6 up.
    EXPECT_NEAR(view->getViewPortRect().origin.x, (1000 - 480 * 2.09f) / 2, 0.01f);
    EXPECT_NEAR(view->getViewPortRect().origin.y, (700 - 320 * 2.09f) / 2, 0.01f);
}

TEST_F(AppConfigTest, ModesAreThoseOfThisEditionOnThisPlatform) {
    configure("iPhone 5", 568, 320, 2);
    // Every mode of this edition is 1 except the device platform mode, which is 2 here.
    EXPECT_EQ(TWLAppConfig::getEdition(), 1);
    EXPECT_EQ(TWLAppConfig::getLoginPlatformMode(), 1);
    EXPECT_EQ(TWLAppConfig::socialPlatformMode(), 1);
    EXPECT_EQ(TWLAppConfig::getStoreMode(), 1);
    EXPECT_EQ(TWLAppConfig::getDevicePlatformMode(), 2);
}

TEST_F(AppConfigTest, TheEditionSettingStartsTheOtherEditionWithItsDirectories) {
    struct Case {
        const char* setting;
        int edition;
        const char* firstHighResolutionDirectory;
        bool logged;
    };
    // "2" selects the other edition and its messenger directories; "1" and an empty value give
    // this game's edition; an unknown "3" also falls back to it but logs the setting.
    for (const Case& c : {Case{"2", 2, "messenger_HD", false}, Case{"1", 1, "iphone_HD", false},
                          Case{"3", 1, "iphone_HD", true}, Case{"", 1, "iphone_HD", false}}) {
        SCOPED_TRACE(c.setting);
        ::setenv("RUNNER_EDITION", c.setting, 1);
        // The reload makes GameSettings pick up the new environment value before configure runs.
        GameSettings::getInstance()->reload();
        testing::internal::CaptureStdout();
        configure("iPhone 5", 568, 320, 2);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(TWLAppConfig::getEdition(), c.edition);
        EXPECT_EQ(output.find("setting edition") != std::string::npos, c.logged) << output;
        ResourceDirectoryList* directories = ResourceDirectoryList::getInstance();
        directories->rewind();
        ASSERT_TRUE(directories->hasNext());
        directories->next();  // the test set comes first in both editions
        ASSERT_TRUE(directories->hasNext());
        EXPECT_EQ(std::string(directories->next()), std::string(c.firstHighResolutionDirectory) + "/");
    }
    ::unsetenv("RUNNER_EDITION");
    GameSettings::getInstance()->reload();
    TWLAppConfig::setEdition(TWLAppConfig::kEditionThisGame);
}

TEST_F(AppConfigTest, TheChoiceIsLogged) {
    testing::internal::CaptureStdout();
    // 480 by 320 gives a rate of 480 / 320 = 1.5; as a standard-resolution device, the iPhone 4
    // uses neither the retina display nor retina resources despite its scale of 2.
    configure("iPhone 4", 480, 320, 2);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string expected =
        "Engine: ScreenWidth : 480, ScreenHeight : 320, ScreenRate : 1.500000, ScreenScale : 2.000000\n"
        "Engine: Not Use Retina Display & Not Use Retina Resources\n"
        "Engine: TWLAppConfig::setEnableRetinaDisplay else\n";
    EXPECT_NE(output.find(expected), std::string::npos) << output;
}

TEST_F(AppConfigTest, WithoutAScreenTheNarrowStandardSetUpApplies) {
    // With no screen the scripted sizes are 0, and setUp falls back to the 480-wide standard
    // set-up at scale 1.
    device.hasScreen = false;
    configure("iPhone 5", 0, 0, 1);
    EXPECT_EQ(TWLAppConfig::getDesignWidth(), 480);
    EXPECT_FLOAT_EQ(TWLAppConfig::getContentScale(), 1);
    EXPECT_EQ(searchedDirectories(), kStandardResolution);
}

TEST(AppConfigDirectoriesTest, TheOtherEditionSearchesItsOwnDirectories) {
    // The names come without a trailing slash, and the other edition adds its balance data
    // directory just before default.
    EXPECT_EQ(TWLAppConfig::resourceDirectoryOrder(2, true),
              (Directories{"iphone_HD_Test", "messenger_HD", "iphone_SD_Test", "messenger_SD", "messenger_BalanceData",
                           "default"}));
    EXPECT_EQ(TWLAppConfig::resourceDirectoryOrder(2, false),
              (Directories{"iphone_SD_Test", "messenger_SD", "iphone_HD_Test", "messenger_HD", "messenger_BalanceData",
                           "default"}));
}

TEST(DebugConfigTest, EverySwitchStartsOff) {
    // Forgets any earlier instance so the switches are checked as freshly made.
    testsupport::forgetSingletons<VRKLibrary::VRKDebugConfig>();
    VRKLibrary::VRKDebugConfig* config = VRKLibrary::VRKDebugConfig::getInstance();
    EXPECT_FALSE(config->showCollisionBoxes);
    EXPECT_FALSE(config->useTestScenes);
    EXPECT_FALSE(config->immortal);
    // getInstance returns the same object on each call.
    EXPECT_EQ(VRKLibrary::VRKDebugConfig::getInstance(), config);
}

}  // namespace
