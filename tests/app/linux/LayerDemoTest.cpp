#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Result = testsupport::CommandResult;

struct Pixel {
    int x;
    int y;  // from the top, as the PNG stores it
    int r, g, b;
    int tolerance;
    const char* what;
};

// The layer demo at 320x200: a yellow-to-cyan gradient over the upper half,
// a red colour layer over the lower left quarter, the blue background beside it.
const Pixel kLayerDemoPixels[] = {
    {1, 10, 255, 255, 0, 3, "left edge of the gradient: the start colour"},
    {160, 10, 128, 255, 128, 2, "middle of the gradient: half of each"},
    {318, 90, 0, 255, 255, 3, "right edge of the gradient: the end colour"},
    {80, 150, 230, 40, 40, 0, "red colour layer"},
    {240, 150, 20, 40, 160, 0, "blue background layer"},
    {159, 199, 230, 40, 40, 0, "the red quad ends at half the width"},
    {160, 199, 20, 40, 160, 0, "the background starts right after it"},
};

class LayerDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::hasProgram("identify")) {
            GTEST_SKIP() << "ImageMagick's identify is not installed";
        }
        std::string pattern = (fs::temp_directory_path() / "layer-demo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }

    std::string gameCommand(const std::string& arguments) const {
        return std::string("'") + GAME_BINARY + "' --data-dir '" + dir.string() + "' " + arguments;
    }

    void expectLayerDemoPixels(const fs::path& png) {
        std::string format = "%w %h";
        for (const Pixel& p : kLayerDemoPixels) {
            format += " %[fx:int(255*p{" + std::to_string(p.x) + "," + std::to_string(p.y) + "}.r+0.5)]" +
                      " %[fx:int(255*p{" + std::to_string(p.x) + "," + std::to_string(p.y) + "}.g+0.5)]" +
                      " %[fx:int(255*p{" + std::to_string(p.x) + "," + std::to_string(p.y) + "}.b+0.5)]";
        }
        Result info = testsupport::runWithStatus("identify -format '" + format + "' '" + png.string() + "'");
        ASSERT_EQ(info.status, 0) << info.output;
        std::istringstream fields(info.output);
        int width = 0;
        int height = 0;
        fields >> width >> height;
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 200);
        for (const Pixel& p : kLayerDemoPixels) {
            int r = -1;
            int g = -1;
            int b = -1;
            fields >> r >> g >> b;
            EXPECT_NEAR(r, p.r, p.tolerance) << p.what;
            EXPECT_NEAR(g, p.g, p.tolerance) << p.what;
            EXPECT_NEAR(b, p.b, p.tolerance) << p.what;
        }
    }

    fs::path dir;
};

TEST_F(LayerDemoTest, HeadlessScreenshotShowsTheColourAndGradientLayers) {
    const fs::path png = dir / "layers.png";
    Result result = testsupport::runWithStatus(gameCommand("--headless --demo layers --frames 2 --size 320x200 --screenshot '" +
                                    png.string() + "'"));
    ASSERT_EQ(result.status, 0) << result.output;
    expectLayerDemoPixels(png);
}

TEST_F(LayerDemoTest, WindowedRunUnderXvfbShowsTheSameAndIsPacedAtTheRefreshRate) {
    if (!testsupport::hasProgram("xvfb-run")) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path png = dir / "window.png";
    constexpr int kRefreshes = 60;
    // The X server's own libraries keep a few allocations to the end of the
    // process; they are not ours to free, so leak checks are off for this run.
    const auto start = std::chrono::steady_clock::now();
    Result result = testsupport::runWithStatus("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' " +
                        gameCommand("--demo layers --frames " + std::to_string(kRefreshes) +
                                    " --size 320x200 --screenshot '" + png.string() + "'"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(result.status, 0) << result.output;
    expectLayerDemoPixels(png);
    // Sixty refreshes of a 60 Hz display take a second; a loop that spun would be done at once.
    EXPECT_GE(seconds, 0.9) << result.output;
}

}  // namespace
