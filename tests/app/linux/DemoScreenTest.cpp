/*
 * Runs the game binary headless in its screen demo against a local Python HTTP server and reads
 * screenshot pixels with ImageMagick's identify to tell drawn table rows from empty ones. Each
 * fixture test gets its own temporary data folder holding www/rows.txt, and SetUp starts the
 * server on it; tests skip when python3 or identify is not installed. Pixels from a run without a
 * click are the baseline for the run in which the button is clicked. Two further tests cover an
 * unreadable scene file and DemoScreenLayer::rowsOfText without running a server.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/linux/DemoScreenLayer.h"
#include "tests/app/linux/GameMoments.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Result = testsupport::CommandResult;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Serves one folder on 127.0.0.1 at a port the system picks, and stops by
// itself after a while even if the test never gets to stop it.
constexpr const char* kServerScript = R"(
import functools, http.server, sys, threading
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
threading.Timer(float(sys.argv[2]), server.shutdown).start()
server.serve_forever()
)";
// The server shuts down by itself after the same 600 seconds the shell timeout gives a game run,
// so a test that dies early leaves no server running long.
constexpr const char* kServerLifetimeSeconds = "600";
// How long start waits for each byte of the port line before giving up.
constexpr int kServerStartMilliseconds = 60000;

class RowsServer {
public:
    // The port, or 0 when the server did not come up in time.
    int start(const fs::path& folder) {
        // The pipe carries the child's standard output, where the script prints its port.
        int fds[2];
        if (pipe(fds) != 0) {
            return 0;
        }
        m_pid = fork();
        // In the child, standard output goes to the pipe's write end and both pipe ends are closed
        // before exec; exit status 127 means python3 could not be started.
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execlp("python3", "python3", "-c", kServerScript, folder.c_str(), kServerLifetimeSeconds,
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent closes its write end so that a read gets end of file when the child exits
        // without printing, instead of waiting for the timeout.
        close(fds[1]);
        std::string line;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // Reads one byte at a time until a newline, a poll timeout, end of file or an error; when
        // fork failed, m_pid is -1 and nothing is read.
        while (m_pid > 0 && poll(&ready, 1, kServerStartMilliseconds) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        close(fds[0]);
        // No output gives an empty line and so 0, which SetUp treats as a failed start.
        return line.empty() ? 0 : std::atoi(line.c_str());
    }

    // Ends the child only if fork succeeded, allowing it 30 seconds; members are destroyed after
    // TearDown, so the server outlives the folder's removal briefly.
    ~RowsServer() {
        if (m_pid > 0) {
            testsupport::endChild(m_pid, std::chrono::seconds(30));
        }
    }

private:
    // Stays -1 until start forks, and after a failed fork.
    pid_t m_pid = -1;
};

// Where the demo screen lays things out at its default 960 x 640: the button
// in the middle at 76% of the height, the table's rows 32 points high from
// the top of its area at 64% of the height. Pixel rows count from the top.
constexpr const char* kButtonClick = "480,486";
constexpr int kRowSampleX = 700;  // right of any row's text
// Row r is sampled at y = 250 + 32 r, so rows 0 to 3 at 250, 282, 314 and 346.
constexpr int kFirstRowSampleY = 250;
constexpr int kRowHeight = 32;
// One more than the three lines rows.txt holds, so the fourth sample checks that nothing is drawn
// below them.
constexpr int kRowsSampled = 4;

class DemoScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::hasProgram("python3") || !testsupport::hasProgram("identify")) {
            GTEST_SKIP() << "python3 or ImageMagick's identify is not installed";
        }
        std::string pattern = (fs::temp_directory_path() / "demo-screen-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the created
        // folder's name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "www");
        // Mixes "\n" and "\r\n" line ends; the demo is expected to show exactly three rows from
        // it.
        std::ofstream(dir / "www" / "rows.txt") << "alpha\nbeta\r\ngamma\n";
        // Only the www folder is served, not the rest of the data folder.
        port = server.start(dir / "www");
        ASSERT_GT(port, 0) << "the local HTTP server did not start";
    }
    void TearDown() override {
        // dir stays empty when SetUp skipped before creating the folder.
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }

    std::string url(const std::string& file) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/" + file;
    }

    // A headless run of the screen demo to the moment its arguments end it.
    Result game(const std::string& arguments, const fs::path& screenshot) {
        // Dummy audio lets the run work without a sound device; kHungRun frames and the shell
        // timeout both cap a run whose own arguments never end it.
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 '" + std::string(GAME_BINARY) +
                                          "' --demo screen --headless --frames " +
                                          std::to_string(gamemoments::kHungRun) + " --resources '" + GE_RESOURCE_ROOT +
                                          "' --data-dir '" + dir.string() + "' " + arguments + " --screenshot '" +
                                          screenshot.string() + "'");
    }
    // The demo's button pressed, and the run ended once its answer is in.
    Result pressTheButton(const char* at, const std::string& url, const fs::path& screenshot) {
        // The click point is passed through unchanged, so a point off the button exercises the
        // miss case with the same command.
        return game(std::string("--click ") + at + "@5 --until idle+5 --demo-url " + url, screenshot);
    }

    // The colour at the sample point of each of the first rows.
    std::vector<std::string> rowPixels(const fs::path& png) {
        std::vector<std::string> pixels;
        for (int row = 0; row < kRowsSampled; ++row) {
            const std::string point =
                std::to_string(kRowSampleX) + "," + std::to_string(kFirstRowSampleY + row * kRowHeight);
            // identify prints the pixel's colour as text; the samples are compared as strings,
            // never parsed.
            Result info = testsupport::runWithStatus("identify -format '%[pixel:p{" + point + "}]' '" + png.string() + "'");
            EXPECT_EQ(info.status, 0) << info.output;
            pixels.push_back(info.output);
        }
        return pixels;
    }

    // A run that never clicks, giving the colours of the empty table at the same sample points
    // later runs are read at.
    std::vector<std::string> emptyTablePixels() {
        const fs::path png = dir / "empty.png";
        // Four seconds without a press.
        Result result = game("--until idle+240 --demo-url " + url("rows.txt"), png);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_FALSE(contains(result.output, "demo: GET")) << "nothing is fetched without a click";
        return rowPixels(png);
    }

    fs::path dir;
    RowsServer server;
    int port = 0;
};

TEST_F(DemoScreenTest, AClickPlaysTheEffectAndFillsTheTableWithTheAnswersLines) {
    const std::vector<std::string> empty = emptyTablePixels();
    const fs::path png = dir / "rows.png";
    Result result = pressTheButton(kButtonClick, url("rows.txt"), png);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "demo: played SoundData/click.ogg")) << result.output;
    EXPECT_TRUE(contains(result.output, "answered with 3 rows")) << result.output;

    const std::vector<std::string> shown = rowPixels(png);
    // The three lines of rows.txt must each change their sample from the baseline, while the
    // fourth sample must stay as it was.
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(shown[row], empty[row]) << "row " << row << " is drawn";
    }
    EXPECT_EQ(shown[3], empty[3]) << "nothing below the third row";
}

TEST_F(DemoScreenTest, AFailedRequestShowsOneRowAndIsLogged) {
    const std::vector<std::string> empty = emptyTablePixels();
    const fs::path png = dir / "failed.png";
    Result result = pressTheButton(kButtonClick, url("missing.txt"), png);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "demo: played SoundData/click.ogg")) << result.output;
    // The logged failure carries the full URL and the 404 the server answers for a file it does
    // not have.
    EXPECT_TRUE(contains(result.output, "Engine: demo: the request for " + url("missing.txt") + " failed (status 404)"))
        << result.output;

    const std::vector<std::string> shown = rowPixels(png);
    // A failure draws one row only: the second sample stays as in the empty table.
    EXPECT_NE(shown[0], empty[0]) << "the failure row is drawn";
    EXPECT_EQ(shown[1], empty[1]) << "and it is the only one";
}

TEST_F(DemoScreenTest, AClickBesideTheButtonFetchesNothing) {
    // Same height as the button but far to its left, so only the x coordinate misses.
    Result result = pressTheButton("100,486", url("rows.txt"), dir / "miss.png");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_FALSE(contains(result.output, "demo: played")) << result.output;
    EXPECT_FALSE(contains(result.output, "demo: GET")) << result.output;
}

TEST(DemoScreenResources, AMissingOrCutSceneFileIsLoggedAndTheAppStillRuns) {
    std::string pattern = (fs::temp_directory_path() / "demo-resources-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path missing = dir / "missing";
    const fs::path cut = dir / "cut";
    // A root the build made (its last resource folder is there) that lacks the scene, or holds half of it.
    fs::create_directories(missing / "default");
    fs::create_directories(cut);
    const fs::path scene = fs::path(GE_RESOURCE_ROOT) / "default" / DemoScreenLayer::kSceneFile;
    fs::create_directories(cut / "default");
    fs::copy_file(scene, cut / "default" / DemoScreenLayer::kSceneFile);
    fs::resize_file(cut / "default" / DemoScreenLayer::kSceneFile, fs::file_size(scene) / 2);

    // Both roots run three frames with a click; each must still exit 0 and log that the scene
    // could not be read.
    for (const fs::path& resources : {missing, cut}) {
        SCOPED_TRACE(resources.filename().string());
        Result result = testsupport::runWithStatus("timeout 600 '" + std::string(GAME_BINARY) + "' --demo screen --headless --frames 3 --resources '" +
                            resources.string() + "' --data-dir '" + dir.string() + "' --click 480,486@1");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(contains(result.output, "Engine: the demo screen DemoScreen.gebi could not be read"))
            << result.output;
    }
    fs::remove_all(dir);
}

struct RowsCase {
    const char* what;
    std::string text;
    std::vector<std::string> rows;
};

TEST(DemoScreenRows, AnAnswerIsSplitIntoLines) {
    // Ten bytes over the limit, and expected to come back cut to exactly kMaxRowBytes bytes.
    const std::string longRow(DemoScreenLayer::kMaxRowBytes + 10, 'x');
    // "é" is two bytes; the cut must not leave half of it.
    const std::string accented = std::string(DemoScreenLayer::kMaxRowBytes - 1, 'a') + "\xC3\xA9" + "tail";
    const RowsCase cases[] = {
        {"empty answer", "", {}},
        {"last line without its end", "a\nb", {"a", "b"}},
        {"carriage returns dropped", "a\r\nb\r\n", {"a", "b"}},
        {"blank lines kept", "a\n\nb\n", {"a", "", "b"}},
        {"a lone line end is one blank row", "\n", {""}},
        {"long line cut", longRow, {std::string(DemoScreenLayer::kMaxRowBytes, 'x')}},
        {"cut on a character boundary", accented, {std::string(DemoScreenLayer::kMaxRowBytes - 1, 'a')}},
    };
    for (const RowsCase& c : cases) {
        EXPECT_EQ(DemoScreenLayer::rowsOfText(std::vector<char>(c.text.begin(), c.text.end())), c.rows) << c.what;
    }

    std::string many;
    // Writes kMaxRows + 5 numbered lines, 0 to kMaxRows + 4; only the first kMaxRows are kept, so
    // the last row kept is kMaxRows - 1.
    for (std::size_t i = 0; i < DemoScreenLayer::kMaxRows + 5; ++i) {
        many += std::to_string(i) + "\n";
    }
    const std::vector<std::string> rows = DemoScreenLayer::rowsOfText(std::vector<char>(many.begin(), many.end()));
    ASSERT_EQ(rows.size(), DemoScreenLayer::kMaxRows);
    EXPECT_EQ(rows.back(), std::to_string(DemoScreenLayer::kMaxRows - 1));
}

}  // namespace
