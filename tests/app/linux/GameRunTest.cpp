#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using Result = testsupport::CommandResult;

// Design points at the wide phone size (568 x 320, from the bottom left),
// where the player presses: the lobby's Play (in its character panel; the
// start-up plays offline, where one press spends a life and starts the run),
// the HUD's pause, the pause and quit popups' Quit, and the result page's OK.
constexpr const char* kPlay = "478,36";
constexpr const char* kPause = "28,292";
constexpr const char* kQuit = "345,120";
constexpr const char* kOk = "502,30";

// A run played headless as a player plays it, with scripted presses; the
// last frame is written as a PNG whose pixels the tests read (from the top left).
class GameRunTest : public ::testing::Test {
protected:
    // Each shot is the picture after that many frames, as "FILE@FRAMES".
    Result play(int frames, const std::vector<std::string>& clicks, const std::string& png,
                const std::string& options = "", const std::vector<std::string>& shots = {}) {
        std::string arguments = options;
        for (const std::string& click : clicks) {
            arguments += " --click " + click;
        }
        for (const std::string& shot : shots) {
            arguments += " --screenshot-at " + testsupport::quoted(shot);
        }
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
                                          " --headless --size 568x320 --frames " + std::to_string(frames) +
                                          " --resources " + testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " +
                                          testsupport::quoted(data.path()) + arguments + " --screenshot " +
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
    const Result result = play(420, {std::string(kPlay) + "@200"}, shot);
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
    // Pause is pressed every few frames: the course is drawn at random, and a
    // press while the runner crashes or revives is not taken; once the pause
    // popup is up the later presses land on its dimmed back.
    std::vector<std::string> clicks{std::string(kPlay) + "@200"};
    for (int frame = 400; frame <= 520; frame += 10) {
        clicks.push_back(std::string(kPause) + "@" + std::to_string(frame));
    }
    clicks.push_back(std::string(kQuit) + "@560");
    clicks.push_back(std::string(kQuit) + "@600");
    // The result page after 700 frames; OK pressed after it, the lobby after 900.
    clicks.push_back(std::string(kOk) + "@720");
    const std::string result = data.file("result.png");
    const std::string lobby = data.file("lobby.png");
    const Result run = play(900, clicks, lobby, "", {result + "@700"});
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
    // The run goes on (a touch now and then closes a tutorial tip) until it
    // has a score, then Pause and Quit end it on the result page.
    std::vector<std::string> clicks{std::string(kPlay) + "@200"};
    for (int frame = 300; frame <= 1100; frame += 60) {
        clicks.push_back("300,200@" + std::to_string(frame));
    }
    for (int frame = 1200; frame <= 1320; frame += 10) {
        clicks.push_back(std::string(kPause) + "@" + std::to_string(frame));
    }
    clicks.push_back(std::string(kQuit) + "@1360");
    clicks.push_back(std::string(kQuit) + "@1400");
    const std::string clock = " --seed 7 --clock " + std::to_string(kWednesday);
    Result run = play(1450, clicks, data.file("result.png"), clock);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string score = storedRecordField("currentScore");
    ASSERT_GT(std::atoi(score.c_str()), 0) << "the run scored nothing";
    EXPECT_EQ(storedRecordField("allTimeHighScore"), score);

    // Started again eight days on, in the next week: the week's score is
    // none yet, the best of all is the run's.
    run = play(200, {}, data.file("lobby.png"), " --clock " + std::to_string(kWednesday + 8 * 86400));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(storedRecordField("currentScore"), "0");
    EXPECT_EQ(storedRecordField("allTimeHighScore"), score);
}

}  // namespace
