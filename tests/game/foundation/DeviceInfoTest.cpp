/*
 * Tests the device information read through a scripted platform double. The VRKDeviceInfoManager
 * singleton gathers each value once and keeps it, while the free functions in VRKLibrary ask the
 * platform on every call. The fixture forgets the manager before and after each test, and the
 * double's fields supply the answers. The last test runs with no platform installed and checks the
 * fallback answers.
 */
#include <gtest/gtest.h>

#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "game/foundation/VRKDeviceInfo.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "tests/support/GameState.h"

using gametest::ScriptedDevicePlatform;
using VRKLibrary::VRKDeviceInfoManager;

namespace {

// Every test gathers the device anew.
class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::forgetSingletons<VRKDeviceInfoManager>(); }
    void TearDown() override { testsupport::forgetSingletons<VRKDeviceInfoManager>(); }

    ScriptedDevicePlatform device;
};

// The manager's answers come from the double's starting fields; changing them afterwards tests
// whether the values were cached.
TEST_F(DeviceInfoTest, TheManagerGathersEveryValueOnceAndKeepsIt) {
    VRKDeviceInfoManager* info = VRKDeviceInfoManager::getInstance();
    EXPECT_EQ(info->getVendorIdentifier(), "VENDOR-UUID");
    EXPECT_EQ(info->getDeviceIdentifier(), "VENDOR-UUID");
    EXPECT_EQ(info->getDeviceDescription(), "iPhone-iPhone OS-7.1");
    EXPECT_EQ(info->getCountryCode(), "KR");
    EXPECT_EQ(info->getLanguage(), "ko");
    EXPECT_EQ(info->getPlatformName(), "iPhone 5");
    EXPECT_EQ(info->getScreenWidth(), 568);
    EXPECT_EQ(info->getScreenHeight(), 320);
    EXPECT_FLOAT_EQ(info->getScreenScale(), 2.0f);

    // A locale change while the game runs is not seen.
    device.country = "US";
    device.screenWidth = 1024;
    EXPECT_EQ(VRKDeviceInfoManager::getInstance()->getCountryCode(), "KR");
    EXPECT_EQ(VRKDeviceInfoManager::getInstance()->getScreenWidth(), 568);
    // The free functions ask anew.
    EXPECT_EQ(VRKLibrary::getCountryCode(), "US");
    EXPECT_EQ(VRKLibrary::getScreenWidth(), 1024);
}

// A major version of 7 or more gives the vendor id; an older, empty or non-numeric version gives
// the component hash. The vendor id is unaffected either way.
TEST_F(DeviceInfoTest, TheDeviceIdIsTheVendorIdFromSystemVersionSevenOn) {
    const struct {
        const char* version;
        const char* deviceId;
    } cases[] = {
        {"7.0", "VENDOR-UUID"}, {"7.0.4", "VENDOR-UUID"}, {"10.3", "VENDOR-UUID"},
        {"6.1.3", "component-hash"}, {"", "component-hash"}, {"six", "component-hash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        device.version = c.version;
        EXPECT_EQ(VRKLibrary::getDeviceId(), c.deviceId);
        EXPECT_EQ(VRKLibrary::getVendorId(), "VENDOR-UUID");
    }
}

// With an empty vendor id, both functions fall back to the component hash, whatever the version.
TEST_F(DeviceInfoTest, WithoutAVendorIdTheComponentsIdentifierStandsIn) {
    device.vendor = "";
    EXPECT_EQ(VRKLibrary::getVendorId(), "component-hash");
    EXPECT_EQ(VRKLibrary::getDeviceId(), "component-hash");
}

// The version is joined as it stands, hyphens and all.
TEST_F(DeviceInfoTest, TheDescriptionJoinsModelSystemAndVersionWithHyphens) {
    device.model = "PC";
    device.system = "Linux";
    device.version = "6.1.0-18-amd64";
    EXPECT_EQ(VRKLibrary::getDeviceDescription(), "PC-Linux-6.1.0-18-amd64");
}

// Sizes are cut toward zero, so 568.9 becomes 568 and 320.5 becomes 320, while the scale is passed
// on unrounded. With no screen, both sizes are 0.
TEST_F(DeviceInfoTest, ScreenSizesAreTruncatedToWholePoints) {
    device.screenWidth = 568.9f;
    device.screenHeight = 320.5f;
    device.screenScale = 1.5f;
    EXPECT_EQ(VRKLibrary::getScreenWidth(), 568);
    EXPECT_EQ(VRKLibrary::getScreenHeight(), 320);
    EXPECT_FLOAT_EQ(VRKLibrary::getScreenScale(), 1.5f);

    device.hasScreen = false;
    EXPECT_EQ(VRKLibrary::getScreenWidth(), 0);
    EXPECT_EQ(VRKLibrary::getScreenHeight(), 0);
}

TEST_F(DeviceInfoTest, NoPreferredLanguageGivesTheEmptyText) {
    device.languages.clear();
    EXPECT_EQ(VRKLibrary::getPreferredLanguage(), "");
}

// Each call reaches the platform in order, and the double records it.
TEST_F(DeviceInfoTest, MultiTouchIsSwitchedOnThePlatformsView) {
    VRKLibrary::setMultipleTouchEnabled(true);
    VRKLibrary::setMultipleTouchEnabled(false);
    EXPECT_EQ(device.multipleTouch, (std::vector<bool>{true, false}));
}

// No fixture installs a double here, so current() is null; the strings are empty, the width is 0,
// the scale is 1, and the touch switch is called with nothing to receive it.
TEST(DeviceInfoWithoutPlatformTest, AnswersAreEmptyUntilThePlatformIsInstalled) {
    ASSERT_EQ(VRKLibrary::VRKDevicePlatform::current(), nullptr);
    EXPECT_EQ(VRKLibrary::getVendorId(), "");
    EXPECT_EQ(VRKLibrary::getDeviceId(), "");
    EXPECT_EQ(VRKLibrary::getDeviceDescription(), "");
    EXPECT_EQ(VRKLibrary::getScreenWidth(), 0);
    EXPECT_FLOAT_EQ(VRKLibrary::getScreenScale(), 1.0f);
    VRKLibrary::setMultipleTouchEnabled(true);
}

}  // namespace
