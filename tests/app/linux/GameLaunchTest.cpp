#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"

namespace {

using Result = testsupport::CommandResult;
using Values = std::vector<std::pair<const char*, std::string>>;

constexpr const char* kLoadingScreenLine = "LoadingAppEventTarget: the start-up loading is not built yet";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The game as a player starts it, headless, with a data directory of its own
// that the test reads and changes between starts through the engine's store.
class GameLaunchTest : public ::testing::Test {
protected:
    void TearDown() override { closeStore(); }

    Result startGame(const std::string& arguments = "") {
        closeStore();
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 120 " + testsupport::quoted(GAME_BINARY) +
                                          " --headless --frames 3 --resources " +
                                          testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " +
                                          testsupport::quoted(data.path()) + " " + arguments);
    }

    // The data directory's store, as the next start reads it.
    engine::GEUserDefault* store() {
        engine::PlatformDirectories::setDataHome(data.path());
        return engine::GEUserDefault::sharedUserDefault();
    }

    void expectStored(const Values& values) {
        for (const auto& [key, value] : values) {
            EXPECT_EQ(store()->getStringForKey(key, "<missing>"), value) << key;
        }
    }

    static void closeStore() {
        engine::GEUserDefault::purgeSharedUserDefault();
        engine::PlatformDirectories::setDataHome("");
        engine::GEFileUtils::purgeFileUtils();
    }

    testsupport::TemporaryFolder data;
};

TEST_F(GameLaunchTest, TheFirstStartShowsTheLoadingScreenAndStoresTheSettings) {
    const std::string screenshot = data.file("first.png");
    Result result = startGame("--screenshot " + testsupport::quoted(screenshot));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(occurrences(result.output, kLoadingScreenLine), 1u) << result.output;
    // Every sound of the game's table is there to preload.
    EXPECT_EQ(result.output.find("cannot load"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::exists(screenshot));

    expectStored({{"AlreadyShowiOS7AccountNotice", "false"},
                  {"ExistSettingData", "true"},
                  {"BGMSetting", "true"},
                  {"EffectSetting", "true"},
                  {"TutorialSetting", "true"}});
    // The device's offline record starts with its first values.
    expectStored({{"lastUserId", "MyUserId"},
                  {"MyUserId_nickName", "You"},
                  {"MyUserId_lv", "1"},
                  {"MyUserId_lifeCount", "5"},
                  {"MyUserId_currentScore", "0"},
                  {"alreadyLoginUser", "<missing>"}});
}

TEST_F(GameLaunchTest, ALaterStartKeepsTheChangedSettingsAndOffersTheNoticeAgain) {
    ASSERT_EQ(startGame().status, 0);
    store()->setBoolForKey("BGMSetting", false);
    store()->setBoolForKey("TutorialSetting", false);
    store()->setBoolForKey("AlreadyShowiOS7AccountNotice", true);
    store()->setStringForKey("MyUserId_lifeCount", "2");
    store()->flush();

    Result result = startGame();
    ASSERT_EQ(result.status, 0) << result.output;
    expectStored({{"AlreadyShowiOS7AccountNotice", "false"},
                  {"ExistSettingData", "true"},
                  {"BGMSetting", "false"},
                  {"EffectSetting", "true"},
                  {"TutorialSetting", "false"}});
    expectStored({{"MyUserId_lifeCount", "2"}, {"MyUserId_nickName", "You"}});
}

}  // namespace
