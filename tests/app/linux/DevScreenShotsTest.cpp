#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"
#include "engine/platform/linux/DecodedImage.h"
#include "engine/platform/linux/PngCodec.h"

namespace {

// What a developer gets from `--start-screen ID`: a frame with something on
// it, and a log without a picture or a sound that could not be found.
struct ScreenShot {
    int id = 0;
    testsupport::CommandResult run;
    engine::DecodedImage image;
    bool decoded = false;
};

// Lines the engine and the game log when a sprite frame, a picture or a sound is missing.
const char* const kMissingMarks[] = {
    "no sprite frame named", "has no frame",      "cannot load effect", "cannot load music",
    "cannot load the",       "no frame ",         "is missing",         "could not be loaded",
    "is unreadable or empty",
};

std::string missingLines(const std::string& log) {
    std::string found;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) {
            end = log.size();
        }
        const std::string line = log.substr(start, end - start);
        for (const char* mark : kMissingMarks) {
            if (line.find(mark) != std::string::npos) {
                found += line + "\n";
                break;
            }
        }
        start = end + 1;
    }
    return found;
}

std::size_t distinctColours(const engine::DecodedImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 |
                       static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
        if (colours.size() > 1) {
            break;
        }
    }
    return colours.size();
}

// Every screen of the registry opened on its own, headless, a few frames in.
// The processes run side by side, each with a data directory of its own.
TEST(DevScreenShotsTest, EveryScreenIdDrawsSomethingAndFindsItsPicturesAndSounds) {
    constexpr int kScreenCount = 71;
    constexpr int kFrames = 40;
    testsupport::TemporaryFolder data;
    std::vector<ScreenShot> shots(kScreenCount);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int id = next++; id < kScreenCount; id = next++) {
            ScreenShot& shot = shots[static_cast<std::size_t>(id)];
            shot.id = id;
            const std::string folder = data.file("screen" + std::to_string(id));
            std::filesystem::create_directories(folder);
            const std::string png = folder + "/shot.png";
            shot.run = testsupport::runWithStatus(
                "SDL_AUDIODRIVER=dummy timeout 120 " + testsupport::quoted(GAME_BINARY) + " --headless --frames " +
                std::to_string(kFrames) + " --size 568x320 --start-screen " + std::to_string(id) + " --resources " +
                testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " + testsupport::quoted(folder) +
                " --screenshot " + testsupport::quoted(png));
            std::ifstream in(png, std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            shot.decoded = !bytes.empty() && engine::PngCodec::decode(bytes.data(), bytes.size(), shot.image);
        }
    };
    const unsigned int workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned int i = 0; i < workers; ++i) {
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    for (const ScreenShot& shot : shots) {
        SCOPED_TRACE("--start-screen " + std::to_string(shot.id));
        EXPECT_EQ(shot.run.status, 0) << shot.run.output;
        ASSERT_TRUE(shot.decoded) << shot.run.output;
        EXPECT_GT(distinctColours(shot.image), 1u) << "a black or single-colour frame";
        EXPECT_EQ(missingLines(shot.run.output), "");
    }
}

}  // namespace
