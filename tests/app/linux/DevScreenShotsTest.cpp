#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "engine/platform/linux/DecodedImage.h"
#include "engine/platform/linux/PngCodec.h"

namespace {

constexpr int kScreenCount = 71;

// Lines the engine and the game log when a sprite frame, a picture or a sound is missing.
const char* const kMissingMarks[] = {
    "no sprite frame named", "has no frame",         "cannot load effect", "cannot load music",
    "cannot load the",       "no frame ",            "is missing",         "could not be loaded",
    "is unreadable or empty",
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The log of each screen of a tour: the lines after its "screen tour: screen N" line.
std::vector<std::string> logsByScreen(const std::string& log) {
    const std::string marker = "screen tour: screen ";
    std::vector<std::string> logs(kScreenCount);
    int current = -1;
    for (const std::string& line : linesOf(log)) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) {
            current = std::stoi(line.substr(at + marker.size()));
        } else if (current >= 0 && current < kScreenCount) {
            logs[static_cast<std::size_t>(current)] += line + "\n";
        }
    }
    return logs;
}

std::string missingLines(const std::string& log) {
    std::string found;
    for (const std::string& line : linesOf(log)) {
        for (const char* mark : kMissingMarks) {
            if (line.find(mark) != std::string::npos) {
                found += line + "\n";
                break;
            }
        }
    }
    return found;
}

bool hasTwoColours(const engine::DecodedImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.pixels.size() && colours.size() < 2; i += 4) {
        colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 |
                       static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
    }
    return colours.size() > 1;
}

// Every screen of the registry as `--start-screen ID` shows it, a few frames
// in, toured in one headless process: a frame with something on it, and no
// picture or sound that could not be found.
TEST(DevScreenShotsTest, EveryScreenIdDrawsSomethingAndFindsItsPicturesAndSounds) {
    testsupport::TemporaryFolder data;
    const std::string shots = data.file("shots");
    const std::string home = data.file("home");
    std::filesystem::create_directories(shots);
    std::filesystem::create_directories(home);
    const testsupport::CommandResult run = testsupport::runWithStatus(
        "SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
        " --headless --frames 30 --size 568x320 --resources " + testsupport::quoted(GE_RESOURCE_ROOT) +
        " --data-dir " + testsupport::quoted(home) + " --screen-tour " + testsupport::quoted(shots));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> logs = logsByScreen(run.output);

    for (int id = 0; id < kScreenCount; ++id) {
        SCOPED_TRACE("--start-screen " + std::to_string(id));
        std::ifstream in(shots + "/screen-" + std::to_string(id) + ".png", std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::DecodedImage image;
        ASSERT_TRUE(!bytes.empty() && engine::PngCodec::decode(bytes.data(), bytes.size(), image));
        EXPECT_EQ(image.width, 568u);
        EXPECT_TRUE(hasTwoColours(image)) << "a black or single-colour frame";
        EXPECT_EQ(missingLines(logs[static_cast<std::size_t>(id)]), "");
    }
}

}  // namespace
