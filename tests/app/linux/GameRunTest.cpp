#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/linux/GameMoments.h"
#include "tests/support/TestSupport.h"

namespace {

using Result = testsupport::CommandResult;
using gamemoments::onTop;
using gamemoments::pauseUntilThePopup;
using gamemoments::shown;
using gamemoments::untilLobby;
using VRKLibrary::ScreenId;

// Design points at the wide phone size (568 x 320, from the bottom left),
// where the player presses, each once its screen is up: the lobby's Play (in
// its character panel; the start-up plays offline, where one press spends a
// life and starts the run), the pause and quit popups' Quit, and the result
// page's OK.
const std::string kPlay = " --click 478,36@" + onTop(ScreenId::kLobby);
const std::string kQuit = " --click 345,120@" + onTop(ScreenId::kPause) + " --click 345,120@" +
                          onTop(ScreenId::kQuitConfirm);
constexpr const char* kOk = " --click 502,30@";

// A run played headless as a player plays it, with scripted presses; the
// last frame is written as a PNG whose pixels the tests read (from the top left).
class GameRunTest : public ::testing::Test {
protected:
    // The script the play's touches, pictures and end.
    Result play(const std::string& script, const std::string& png, const std::string& options = "") {
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
                                          " --headless --size 568x320 --frames " +
                                          std::to_string(gamemoments::kHungRun) + " --resources " +
                                          testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " +
                                          testsupport::quoted(data.path()) + options + script + " --screenshot " +
                                          testsupport::quoted(png));
    }

    static std::vector<int> pixelAt(const std::string& png, int x, int y) {
        const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
        const Result info = testsupport::runWithStatus("identify -format '%[fx:int(255*" + at + ".r)] %[fx:int(255*" +
                                                       at + ".g)] %[fx:int(255*" + at + ".b)]' " +
                                                       testsupport::quoted(png));
        std::istringstream fields(info.output);
        std::vector<int> channels(3, -1);
        fields >> channels[0] >> channels[1] >> channels[2];
        return channels;
    }

    static void expectColour(const std::vector<int>& actual, const std::vector<int>& expected, const char* what) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(actual[i], expected[i], 8) << what << " channel " << i;
        }
    }

    // A field of the offline player's record as the store's file holds it.
    std::string storedRecordField(const std::string& field) const {
        const std::string text = data.read("UserDefault.xml");
        const std::string open = "<MyUserId_" + field + ">";
        const std::size_t start = text.find(open);
        if (start == std::string::npos) {
            return "(missing)";
        }
        const std::size_t end = text.find('<', start + open.size());
        return text.substr(start + open.size(), end - (start + open.size()));
    }

    testsupport::TemporaryFolder data;
};


TEST_F(GameRunTest, PlayFromTheLobbyRunsTheCourseUnderTheHud) {
    if (!testsupport::hasProgram("identify")) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    const std::string shot = data.file("run.png");
    const Result result = play(kPlay + " --until " + shown(ScreenId::kRun, 120), shot);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("could not be loaded"), std::string::npos) << result.output;
    // The sky of the course's first theme at the top, the HUD's jump button at the bottom left.
    expectColour(pixelAt(shot, 10, 10), {144, 211, 254}, "the sky");
    expectColour(pixelAt(shot, 50, 270), {54, 40, 52}, "the jump button");
}

TEST_F(GameRunTest, PauseAndQuitLeadToTheResultPageWhoseOkGoesBackToTheLobby) {
    if (!testsupport::hasProgram("identify")) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    // The result page once its counting is done; OK pressed after it, then the lobby.
    const std::string result = data.file("result.png");
    const std::string lobby = data.file("lobby.png");
    const Result run = play(kPlay + pauseUntilThePopup() + kQuit + " --screenshot-at " +
                                testsupport::quoted(result + "@" + onTop(ScreenId::kResult, 60)) + kOk +
                                onTop(ScreenId::kResult, 20) + untilLobby(),
                            lobby);
    ASSERT_EQ(run.status, 0) << run.output;
    expectColour(pixelAt(result, 230, 28), {255, 93, 143}, "the result banner");
    expectColour(pixelAt(result, 502, 290), {90, 211, 251}, "the OK button");
    expectColour(pixelAt(result, 284, 150), {58, 60, 81}, "the result panel");

    expectColour(pixelAt(lobby, 10, 10), {126, 134, 155}, "the lobby's offline-mode button");
    expectColour(pixelAt(lobby, 540, 284), {251, 86, 7}, "the lobby's Play button");
}

TEST_F(GameRunTest, AnOfflineRunsScoreStaysTheWeeksUntilItsWeekEndsAndTheBestOfAllStays) {
    // Wednesday 10 June 2026, noon UTC: its tournament week ends on Monday 15 June.
    constexpr long long kWednesday = 1781092800;
    // The run goes on for a few seconds (a touch every second closes a
    // tutorial tip) until it has a score, then Pause and Quit end it on the
    // result page.
    const std::string clock = " --seed 7 --clock " + std::to_string(kWednesday);
    Result run = play(kPlay + " --click 300,200@" + shown(ScreenId::kRun, 37, 60) + " --click 28,292@" +
                          shown(ScreenId::kRun, 300, 10) + kQuit + " --until " + onTop(ScreenId::kResult),
                      data.file("result.png"), clock);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string score = storedRecordField("currentScore");
    ASSERT_GT(std::atoi(score.c_str()), 0) << "the run scored nothing";
    EXPECT_EQ(storedRecordField("allTimeHighScore"), score);

    // Started again eight days on, in the next week: the week's score is
    // none yet, the best of all is the run's.
    run = play(untilLobby(), data.file("lobby.png"), " --clock " + std::to_string(kWednesday + 8 * 86400));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(storedRecordField("currentScore"), "0");
    EXPECT_EQ(storedRecordField("allTimeHighScore"), score);
}

}  // namespace
