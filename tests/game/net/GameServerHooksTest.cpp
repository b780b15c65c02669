/*
 * Checks that a default TWLGameServerHooks takes its country from the scripted device and its
 * edition from TWLAppConfig, reports no player, no run in progress and an unlocked screen manager,
 * and keeps a notice popup's content under its id even when no screens exist.
 */
#include <gtest/gtest.h>

#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/TWLGameServerHooks.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"

using namespace VRKLibrary;

namespace {

TEST(GameServerHooksTest, TheDefaultsAnswerFromTheConfigurationAndTheDevice) {
    gametest::ScriptedDevicePlatform device;
    device.country = "BR";
    // The device-info singleton is dropped so that it is rebuilt from the device scripted for
    // Brazil; the second delete at the end keeps the next test from inheriting it.
    delete VRKDeviceInfoManager::existingInstance();
    TWLGameServerHooks hooks;
    EXPECT_EQ(hooks.getCountryCode(), "BR");
    EXPECT_EQ(hooks.getEdition(), TWLAppConfig::getEdition());
    EXPECT_FALSE(hooks.getMe().has_value());
    EXPECT_FALSE(hooks.isRunInProgress());
    EXPECT_FALSE(hooks.isScreenManagerLocked());
    // Without screens the popups' texts are still kept.
    TWLNoticePopupContent notice;
    notice.noticeId = "n1";
    notice.title = "Title";
    hooks.setNoticePopup(47, notice);
    EXPECT_EQ(hooks.getNoticePopup(47).noticeId, "n1");
    EXPECT_EQ(hooks.getNoticePopup(47).title, "Title");
    // Asking for an id that was never set returns content with an empty title, not the content
    // stored under the neighbouring id 47.
    EXPECT_EQ(hooks.getNoticePopup(46).title, "");
    delete VRKDeviceInfoManager::existingInstance();
}

}  // namespace
