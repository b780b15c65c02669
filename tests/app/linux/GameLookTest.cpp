#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/DecodedImage.h"
#include "engine/platform/linux/PngCodec.h"
#include "tests/app/linux/GameMoments.h"
#include "tests/support/TestSupport.h"

namespace {

using Result = testsupport::CommandResult;
using gamemoments::onTop;
using gamemoments::pauseUntilThePopup;
using gamemoments::untilLobby;
using VRKLibrary::ScreenId;

// The two screens a player meets most: the wide phone (568 x 320 points, one
// pixel each) and the default window (960 x 640 pixels showing 480 x 320
// design points).
struct Screen {
    const char* size;
    int designWidth;
    int scale;
};
constexpr Screen kScreens[] = {{"568x320", 568, 1}, {"960x640", 960 / 2, 2}};

struct Colour {
    int r = -1;
    int g = -1;
    int b = -1;
};

// A screenshot of the game headless, read back by design points from the top left.
class Shot {
public:
    Shot(const std::string& file, int scale) : m_scale(scale) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        m_read = engine::PngCodec::decode(bytes.data(), bytes.size(), m_image);
    }
    bool read() const { return m_read; }
    Colour at(float x, float y) const {
        const auto px = static_cast<unsigned int>(x * static_cast<float>(m_scale));
        const auto py = static_cast<unsigned int>(y * static_cast<float>(m_scale));
        if (px >= m_image.width || py >= m_image.height) {
            return Colour{};
        }
        const std::size_t at = (static_cast<std::size_t>(py) * m_image.width + px) * 4;
        return Colour{m_image.pixels[at], m_image.pixels[at + 1], m_image.pixels[at + 2]};
    }
    // Pixels of the design rectangle whose every channel is above 200: text, not panels.
    int lightPixels(float left, float top, float width, float height) const {
        return countPixels(left, top, width, height, [this](std::size_t at) {
            return m_image.pixels[at] > 200 && m_image.pixels[at + 1] > 200 && m_image.pixels[at + 2] > 200;
        });
    }
    // Pixels of the design rectangle that differ from the other shot's (of the same size).
    int differingPixels(const Shot& other, float left, float top, float width, float height) const {
        return countPixels(left, top, width, height, [this, &other](std::size_t at) {
            return at + 3 >= other.m_image.pixels.size() ||
                   !std::equal(&m_image.pixels[at], &m_image.pixels[at] + 3, &other.m_image.pixels[at]);
        });
    }

private:
    // The pixels of the design rectangle for whose offset the test holds.
    template <typename Test>
    int countPixels(float left, float top, float width, float height, Test test) const {
        const auto pixel = [this](float design) {
            return static_cast<unsigned int>(design * static_cast<float>(m_scale));
        };
        const unsigned int right = std::min(pixel(left + width), m_image.width);
        const unsigned int bottom = std::min(pixel(top + height), m_image.height);
        int count = 0;
        for (unsigned int y = pixel(top); y < bottom; ++y) {
            for (unsigned int x = pixel(left); x < right; ++x) {
                count += test((static_cast<std::size_t>(y) * m_image.width + x) * 4) ? 1 : 0;
            }
        }
        return count;
    }

    engine::DecodedImage m_image;
    int m_scale;
    bool m_read = false;
};

bool near(const Colour& actual, const Colour& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string describe(const Colour& colour) {
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}

// The panels' dark body ("ui_panel" without its see-through) and the red of the offline tag.
constexpr Colour kSolidPanel{43, 34, 51};
constexpr Colour kDanger{230, 57, 70};

// Design points of the lobby (from the bottom left, as --click takes them):
// the ranking board's settings button, then the settings' Help button.
constexpr const char* kSettings = "30,30";
constexpr const char* kHelp = "85,46";

// The offline start-up's lobby and the screens a player opens from it, each
// checked by the pixels of its last frame at both screen sizes.
class GameLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_shared = std::make_unique<testsupport::TemporaryFolder>(); }
    static void TearDownTestSuite() {
        s_settingsThenHelp.clear();
        s_shared.reset();
    }

    // Each home a data folder of its own per screen size, fresh in its
    // folder; the script the play's touches, pictures and end, the last
    // frame's picture written to png.
    static Result play(const testsupport::TemporaryFolder& folder, const Screen& screen, const std::string& script,
                       const std::string& png, const std::string& environment = "", const std::string& home = "data") {
        return testsupport::runWithStatus(environment + " SDL_AUDIODRIVER=dummy timeout 600 " +
                                          testsupport::quoted(GAME_BINARY) + " --headless --size " + screen.size +
                                          " --frames " + std::to_string(gamemoments::kHungRun) +
                                          " --seed 7 --resources " + testsupport::quoted(GE_RESOURCE_ROOT) +
                                          " --data-dir " + testsupport::quoted(folder.file(home + "-" + screen.size)) +
                                          " " + script + " --screenshot " + testsupport::quoted(png));
    }
    Result play(const Screen& screen, const std::string& script, const std::string& png,
                const std::string& environment = "", const std::string& home = "data") {
        return play(data, screen, script, png, environment, home);
    }

    // The settings opened from the lobby (settingsShot, once its card has
    // turned), then its Help (helpShot, once up): one play a size serves the
    // tests of both.
    static const Result& settingsThenHelp(const Screen& screen) {
        auto found = s_settingsThenHelp.find(screen.size);
        if (found == s_settingsThenHelp.end()) {
            const std::string script =
                std::string("--click ") + kSettings + "@" + onTop(ScreenId::kLobby) + " --screenshot-at " +
                testsupport::quoted(settingsShot(screen) + "@" + onTop(ScreenId::kLobby, 40)) + " --click " + kHelp +
                "@" + onTop(ScreenId::kLobby, 0) + " --until " + onTop(ScreenId::kHelp);
            found = s_settingsThenHelp.emplace(screen.size, play(*s_shared, screen, script, helpShot(screen))).first;
        }
        return found->second;
    }
    static std::string settingsShot(const Screen& screen) {
        return s_shared->file(std::string("settings-") + screen.size + ".png");
    }
    static std::string helpShot(const Screen& screen) {
        return s_shared->file(std::string("help-") + screen.size + ".png");
    }

    testsupport::TemporaryFolder data;

private:
    static std::unique_ptr<testsupport::TemporaryFolder> s_shared;
    static std::map<std::string, Result> s_settingsThenHelp;
};

std::unique_ptr<testsupport::TemporaryFolder> GameLookTest::s_shared;
std::map<std::string, Result> GameLookTest::s_settingsThenHelp;

TEST_F(GameLookTest, TheOfflineStatBarHasNoEmptyBoxesItsTagStaysInTheBarAndTheSettingsPanelIsOpaque) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.size);
        const Result& run = settingsThenHelp(screen);
        ASSERT_EQ(run.status, 0) << run.output;
        const Shot shot(settingsShot(screen), screen.scale);
        ASSERT_TRUE(shot.read());
        // The stat bar along the top, 34 points high: the tag beside the hearts, nothing cut by the edge.
        EXPECT_TRUE(near(shot.at(250, 17), kDanger, 24)) << describe(shot.at(250, 17));
        const Colour edge = shot.at(152, 1);
        EXPECT_LT(edge.r - edge.b, 60) << "nothing red at the top edge over the hearts: " << describe(edge);
        // No coin or gem box without its number: the sky shows where they stand online.
        for (const float fromRight : {160.0f, 58.0f}) {
            const Colour box = shot.at(static_cast<float>(screen.designWidth) - fromRight, 17);
            EXPECT_GT(box.r + box.g + box.b, 3 * 140) << fromRight << ": " << describe(box);
        }
        // The settings panel's left margin, from under its title to its foot: its own colour, no hills through it.
        for (float y = 90; y <= 270; y += 15) {
            EXPECT_TRUE(near(shot.at(14, y), kSolidPanel, 8)) << y << ": " << describe(shot.at(14, y));
        }
    }
}

TEST_F(GameLookTest, HelpShowsItsTextOverThePanel) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.size);
        const Result& run = settingsThenHelp(screen);
        ASSERT_EQ(run.status, 0) << run.output;
        const Shot shot(helpShot(screen), screen.scale);
        ASSERT_TRUE(shot.read());
        // The scrolling area, 312 x 176 points in the middle of the view:
        // white lines of text, and nothing light of the lobby behind the
        // opaque popup.
        const float left = static_cast<float>(screen.designWidth) / 2.0f - 156.0f;
        const int light = shot.lightPixels(left, 88, 312, 176);
        EXPECT_GT(light, 1000 * screen.scale * screen.scale) << "the help's text is drawn over its panel";
    }
}

TEST_F(GameLookTest, TheResultPagesSeparatorsRunBetweenItsRows) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.size);
        // Play (the character panel's, from the right), then pause until the
        // popup is up, and its Quit twice: the run ends on the result page.
        const float middle = static_cast<float>(screen.designWidth) / 2.0f;
        const std::string quit = " --click " + std::to_string(static_cast<int>(middle) + 61) + ",120@";
        const std::string script = "--click " + std::to_string(screen.designWidth - 90) + ",36@" +
                                   onTop(ScreenId::kLobby) + pauseUntilThePopup() + quit + onTop(ScreenId::kPause) +
                                   quit + onTop(ScreenId::kQuitConfirm) + " --until " + onTop(ScreenId::kResult, 60);
        const std::string png = data.file(std::string("result-") + screen.size + ".png");
        const Result run = play(screen, script, png);
        ASSERT_EQ(run.status, 0) << run.output;
        const Shot shot(png, screen.scale);
        ASSERT_TRUE(shot.read());
        // The panel, 236 points high, its top 29 points below the view's: the
        // line under the bonus lines lies 190 points into it, none through
        // "Bonus combos" (172 points in), in the empty middle of the rows.
        const float x = middle + 20.0f;
        const Colour panel = shot.at(x, 29 + 166);
        EXPECT_TRUE(near(shot.at(x, 29 + 176), panel, 4)) << describe(shot.at(x, 29 + 176)) << " " << describe(panel);
        const Colour line = shot.at(x, 29 + 190);
        EXPECT_GT(line.r + line.g + line.b, panel.r + panel.g + panel.b + 30) << describe(line);
    }
}

TEST_F(GameLookTest, TheOtherEditionsTitleAndLobbyHaveTheirPictures) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.size);
        const std::string png = data.file(std::string("edition-") + screen.size + ".png");
        // The messenger login's Messenger button, then its Guest button, then the lobby.
        const std::string login = onTop(ScreenId::kMessengerLogin);
        const std::string script = "--click " + std::to_string(screen.designWidth / 2 - 85) + ",115@" + login +
                                   " --click " + std::to_string(screen.designWidth / 2 + 85) + ",115@" + login +
                                   untilLobby();
        const Result run = play(screen, script, png, "RUNNER_EDITION=2");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("cannot read the property list"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("could not be read"), std::string::npos) << run.output;
        // With no messenger platform here the button says so (headless, in the log).
        EXPECT_NE(run.output.find("message box: Messenger: No messenger app is connected"), std::string::npos)
            << run.output;
        const Shot shot(png, screen.scale);
        ASSERT_TRUE(shot.read());
        // The lobby's sky, not black, at the stat bar's right end.
        const Colour sky = shot.at(static_cast<float>(screen.designWidth) - 10, 25);
        EXPECT_GT(sky.b, 150) << describe(sky);
        EXPECT_TRUE(near(shot.at(250, 17), kDanger, 24)) << "the offline stat bar: " << describe(shot.at(250, 17));

        // The guest's row on the ranking board (picture, level, name and score)
        // as this edition's offline player has it on a fresh device; the row
        // is laid out alike at both sizes, so the phone's is compared alone.
        if (&screen != &kScreens[0]) {
            continue;
        }
        const std::string ours = data.file(std::string("edition-one-") + screen.size + ".png");
        const Result first = play(screen, untilLobby(), ours, "", "edition-one");
        ASSERT_EQ(first.status, 0) << first.output;
        const Shot reference(ours, screen.scale);
        ASSERT_TRUE(reference.read());
        const Colour avatar = reference.at(76, 183);
        EXPECT_LT(avatar.r + avatar.g + avatar.b, 3 * 200) << "the row's picture is drawn: " << describe(avatar);
        EXPECT_EQ(shot.differingPixels(reference, 50, 160, 100, 46), 0);
    }
}

}  // namespace
