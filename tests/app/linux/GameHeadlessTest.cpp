#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/linux/GameMoments.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Result = testsupport::CommandResult;

Result gameHeadlessRun(const std::string& command) {
    return testsupport::runWithStatus(command);
}

bool haveIdentify() {
    return testsupport::hasProgram("identify");
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "game-headless-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The shape demo: its pixels and motion are what these tests know.
    Result game(const std::string& arguments) {
        return gameHeadlessRun(std::string("'") + GAME_BINARY + "' --demo engine --data-dir '" + dir.string() + "' " + arguments);
    }

    fs::path dir;
};

TEST_F(GameHeadlessTest, ScreenshotOfTheDemoSceneHasTheRequestedSizeAndContent) {
    if (!haveIdentify()) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    const fs::path png = dir / "out.png";
    Result result = game("--headless --frames 3 --size 320x200 --screenshot '" + png.string() + "'");
    ASSERT_EQ(result.status, 0) << result.output;
    ASSERT_TRUE(fs::exists(png));

    // Size, number of distinct colours, and two sample pixels: the red shape
    // at a quarter of the width and the black border in the corner.
    Result info = gameHeadlessRun("identify -format '%w %h %k %[pixel:p{80,100}] %[pixel:p{2,2}]' '" + png.string() + "'");
    ASSERT_EQ(info.status, 0) << info.output;
    std::istringstream fields(info.output);
    int width = 0;
    int height = 0;
    int colours = 0;
    std::string centreLeft;
    std::string corner;
    fields >> width >> height >> colours >> centreLeft >> corner;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_GE(colours, 4) << "the frame is blank or nearly so";
    EXPECT_EQ(centreLeft, "srgba(230,50,50,1)");
    EXPECT_EQ(corner, "srgba(0,0,0,1)");
}

TEST_F(GameHeadlessTest, FramesAdvanceTheSceneDeterministically) {
    // Each run writes its frame 3 on the way to frame 40.
    auto run = [this](const std::string& name) {
        return game("--headless --frames 40 --size 200x120 --screenshot-at '" + (dir / (name + "-few.png")).string() +
                    "@3' --screenshot '" + (dir / (name + "-many.png")).string() + "'");
    };
    const Result first = run("first");
    ASSERT_EQ(first.status, 0) << first.output;
    const Result again = run("again");
    ASSERT_EQ(again.status, 0) << again.output;
    // The turning shape moved between frame 3 and frame 40; a rerun draws the same.
    EXPECT_NE(fileBytes(dir / "first-few.png"), fileBytes(dir / "first-many.png"));
    EXPECT_EQ(fileBytes(dir / "first-many.png"), fileBytes(dir / "again-many.png"));
    EXPECT_EQ(fileBytes(dir / "first-few.png"), fileBytes(dir / "again-few.png"));
}

// Frames nobody reads go to a one-pixel target unless every frame is asked
// for: a run, whose screen changes with every frame, ends on the same picture,
// and a picture taken on the way is the one a run of that many frames ends on
// (the tests that take several pictures from one run rely on it).
TEST_F(GameHeadlessTest, ARunEndsOnTheSamePictureWhetherOrNotEveryFrameIsShaded) {
    const fs::path last = dir / "last.png";
    const fs::path every = dir / "every.png";
    const fs::path onTheWay = dir / "on-the-way.png";
    const fs::path shorter = dir / "shorter.png";
    auto run = [this](int frames, const std::string& arguments, const std::string& name) {
        return gameHeadlessRun("timeout 600 '" + std::string(GAME_BINARY) + "' --headless --size 568x320 --frames " +
                               std::to_string(frames) + " --clock 1781000000 --seed 7 --click 478,36@" +
                               gamemoments::onTop(VRKLibrary::ScreenId::kLobby) + " --data-dir '" +
                               (dir / name).string() + "' " + arguments);
    };
    const Result shadedLast =
        run(330, "--screenshot-at '" + onTheWay.string() + "@200' --screenshot '" + last.string() + "'", "a");
    ASSERT_EQ(shadedLast.status, 0) << shadedLast.output;
    const Result shadedEvery = run(330, "--draw-every-frame --screenshot '" + every.string() + "'", "b");
    ASSERT_EQ(shadedEvery.status, 0) << shadedEvery.output;
    const Result endedThere = run(200, "--draw-every-frame --screenshot '" + shorter.string() + "'", "c");
    ASSERT_EQ(endedThere.status, 0) << endedThere.output;
    ASSERT_GT(fs::file_size(last), 1000u) << "the picture is blank";
    EXPECT_EQ(fileBytes(last), fileBytes(every));
    ASSERT_GT(fs::file_size(onTheWay), 1000u) << "the picture on the way is blank";
    EXPECT_NE(fileBytes(onTheWay), fileBytes(last));
    EXPECT_EQ(fileBytes(onTheWay), fileBytes(shorter));
}

TEST_F(GameHeadlessTest, BadOptionsAreRefusedWithUsageAndHelpSucceeds) {
    const char* bad[] = {"--size 0x10", "--size 100", "--size 99999x10", "--frames", "--frames -1", "--frames 3x",
                         "--bogus", "--demo nothing", "--demo-url", "--click", "--click 10,20", "--click 10@3",
                         "--click 10,20@-1", "--click x,20@3", "--click 10,20@3@4", "--click nan,1@2",
                         "--screenshot-at", "--screenshot-at x.png", "--screenshot-at x.png@0", "--screenshot-at @3",
                         "--screenshot-at x.png@2x", "--frames 5 --screenshot-at x.png@6", "--screenshot-at x.png@61"};
    for (const char* arguments : bad) {
        SCOPED_TRACE(arguments);
        Result result = game(std::string("--headless ") + arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.output.find("Usage:"), std::string::npos);
    }
    Result help = game("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--screenshot FILE", "--screenshot-at FILE@FRAME", "--click X,Y@FRAME", "--until MOMENT",
                               "--demo-url URL", "RUNNER_RESOURCES",
                               "RUNNER_DATA_DIR", "RUNNER_DEBUG_LOG", "SDL_AUDIODRIVER"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

// Saved data that cannot be kept is said once, before anything starts: no
// window, no engine lines, no screenshot, and a status that is not success.
TEST_F(GameHeadlessTest, ADataFolderThatCannotBeWrittenStopsTheGameAtOnce) {
    const fs::path file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    std::vector<fs::path> folders{file, file / "data"};
    // Root writes into any folder, whatever its mode.
    if (geteuid() != 0) {
        fs::create_directories(dir / "read-only");
        fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        folders.push_back(dir / "read-only");
    }
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        const fs::path png = dir / "shot.png";
        Result result = gameHeadlessRun("timeout 600 '" + std::string(GAME_BINARY) + "' --headless --frames 30 --data-dir '" +
                            folder.string() + "' --screenshot '" + png.string() + "'");
        EXPECT_EQ(result.status, 1) << result.output;
        const std::string said = "game: nothing can be saved in " + folder.string();
        EXPECT_NE(result.output.find(said), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find(said), result.output.rfind(said)) << "said once\n" << result.output;
        EXPECT_EQ(result.output.find("Engine: "), std::string::npos) << "the engine never started\n" << result.output;
        EXPECT_FALSE(fs::exists(png));
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
}

// A root the game cannot start from is said in one line before the window
// opens, never met as a black window that logs every file it misses.
TEST_F(GameHeadlessTest, AResourceRootThatIsNotOneStopsTheGameAtOnceAndHelpNamesTheBuildsRoot) {
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "a-file") << "not a folder";
    struct Case {
        fs::path root;
        std::string said;
    };
    const Case cases[] = {
        {dir / "no-resources", "is not there"},
        {dir / "a-file", "is a file, not a folder"},
        {dir / "empty", "was not made by the build: it has no default folder"},
        {fs::path(PROJECT_SOURCE_DIR) / "content", "was not made by the build: it has no default folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root.string());
        Result result = gameHeadlessRun("timeout 600 '" + std::string(GAME_BINARY) +
                                        "' --headless --frames 30 --resources '" + c.root.string() + "' --data-dir '" +
                                        (dir / "data").string() + "'");
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find("game: the resource root " + c.root.string() + " " + c.said), std::string::npos)
            << result.output;
        EXPECT_EQ(testsupport::occurrences(result.output, "\n"), 1u) << "one line\n" << result.output;
        EXPECT_EQ(result.output.find("Engine: "), std::string::npos) << result.output;
    }

    Result help = gameHeadlessRun("env -u RUNNER_RESOURCES '" + std::string(GAME_BINARY) + "' --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find(std::string("(default: ") + GE_RESOURCE_ROOT + ")"), std::string::npos) << help.output;
}

TEST_F(GameHeadlessTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string missing = (dir / "missing" / "x.png").string();
    for (const std::string& shot : {"--screenshot '" + missing + "'", "--screenshot-at '" + missing + "@1'"}) {
        SCOPED_TRACE(shot);
        Result result = game("--headless --frames 2 --size 64x64 " + shot);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find("Engine: could not write the screenshot"), std::string::npos) << result.output;
    }
}

// Without a display a window cannot show: the run stops at once and says
// what to do instead of running on with nothing to see.
TEST_F(GameHeadlessTest, AWindowWithoutADisplayStopsWithAMessage) {
    Result result = gameHeadlessRun("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 600 '" + std::string(GAME_BINARY) +
                        "' --data-dir '" + dir.string() + "' --frames 100000");
    EXPECT_EQ(result.status, 1) << result.output;
    for (const char* advice : {"no display", "--headless", "xvfb-run"}) {
        EXPECT_NE(result.output.find(advice), std::string::npos) << advice << "\n" << result.output;
    }
    EXPECT_EQ(result.output.find("Engine: "), std::string::npos) << "the engine never started\n" << result.output;
}

// A GL driver that cannot be opened is said once, before anything starts:
// what is missing, what to check, and the variable that points elsewhere.
TEST_F(GameHeadlessTest, AHeadlessRunWithoutAGLDriverStopsWithAMessage) {
    const fs::path png = dir / "shot.png";
    Result result = gameHeadlessRun("env __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json timeout 600 '" +
                                    std::string(GAME_BINARY) + "' --headless --frames 30 --data-dir '" + dir.string() +
                                    "' --screenshot '" + png.string() + "'");
    EXPECT_EQ(result.status, 1) << result.output;
    for (const char* advice : {"game: no GL driver could be opened", "eglGetPlatformDisplayEXT", "libegl-mesa0",
                               "/usr/share/glvnd/egl_vendor.d/", "\n  __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json"}) {
        EXPECT_NE(result.output.find(advice), std::string::npos) << advice << "\n" << result.output;
    }
    EXPECT_EQ(testsupport::occurrences(result.output, "game: "), 1u) << "said once\n" << result.output;
    EXPECT_EQ(result.output.find("Engine: "), std::string::npos) << "the engine never started\n" << result.output;
    EXPECT_FALSE(fs::exists(png));
}

// A headless run has nobody listening: with no audio driver set it takes the
// silent one, and sounds still "play" without a device or error lines.
TEST_F(GameHeadlessTest, HeadlessRunsPlaySoundOnTheSilentDriver) {
    Result result = gameHeadlessRun("env -u SDL_AUDIODRIVER timeout 600 '" + std::string(GAME_BINARY) + "' --demo screen --headless --frames 4" +
                        " --resources '" + GE_RESOURCE_ROOT + "' --data-dir '" + dir.string() +
                        "' --demo-url http://127.0.0.1:1/none --click 480,486@1");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("demo: played SoundData/click.ogg"), std::string::npos) << result.output;
    for (const char* noise : {"ALSA", "no audio", "mixer failed"}) {
        EXPECT_EQ(result.output.find(noise), std::string::npos) << noise << "\n" << result.output;
    }
}

// Push registration and interstitial lines mean nothing to a player: they
// show only when a developer asks for the debug log.
TEST_F(GameHeadlessTest, StartUpServiceLinesOnlyAtTheDebugLevel) {
    const char* developerLines[] = {"didFailToRegisterForRemoteNotificationsWithError", "didFailToLoadInterstitial",
                                    "analytics: session started", "video ads: no video service here"};
    Result plain = gameHeadlessRun("env -u RUNNER_DEBUG_LOG '" + std::string(GAME_BINARY) + "' --demo engine --headless --frames 1" +
                       " --data-dir '" + dir.string() + "'");
    ASSERT_EQ(plain.status, 0) << plain.output;
    Result debug = gameHeadlessRun("RUNNER_DEBUG_LOG=1 '" + std::string(GAME_BINARY) + "' --demo engine --headless --frames 1" +
                       " --data-dir '" + dir.string() + "'");
    ASSERT_EQ(debug.status, 0) << debug.output;
    for (const char* line : developerLines) {
        EXPECT_EQ(plain.output.find(line), std::string::npos) << line << "\n" << plain.output;
        EXPECT_NE(debug.output.find(line), std::string::npos) << line << "\n" << debug.output;
    }
}

}  // namespace
