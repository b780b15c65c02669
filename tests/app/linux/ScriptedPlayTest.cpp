#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/linux/CommandLineOptions.h"
#include "app/linux/ScriptedPlay.h"

namespace {

using GameState = ScriptedPlay::GameState;

CommandLineOptions optionsOf(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"game", "--headless", "--frames", "1000"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    CommandLineOptions options;
    std::string error;
    EXPECT_TRUE(options.parse(static_cast<int>(argv.size()), argv.data(), &error)) << error;
    return options;
}

GameState showing(std::vector<int> screens, bool awaitingAnswer = false) {
    GameState state;
    state.shownScreens = std::move(screens);
    state.awaitingAnswer = awaitingAnswer;
    return state;
}

// A play of the frames, each frame's state given: what happens at each, as
// "T<frame index>" for a touch before that frame and "P<frames drawn>:<file>"
// for a picture, "E<frames drawn>" for the end.
std::vector<std::string> play(ScriptedPlay& script, const std::vector<GameState>& frames) {
    std::vector<std::string> happened;
    for (int index = 0; index < static_cast<int>(frames.size()) && !script.hasEnded(); ++index) {
        for (const ScriptedPlay::Touch& touch : script.touchesBefore(index)) {
            happened.push_back("T" + std::to_string(index) + "@" + std::to_string(static_cast<int>(touch.x)));
        }
        for (const std::string& file : script.afterFrame(index + 1, frames[static_cast<std::size_t>(index)])) {
            happened.push_back("P" + std::to_string(index + 1) + ":" + file);
        }
        if (script.hasEnded()) {
            happened.push_back("E" + std::to_string(index + 1));
        }
    }
    return happened;
}

std::vector<GameState> repeat(const GameState& state, int count) {
    return std::vector<GameState>(static_cast<std::size_t>(count), state);
}
std::vector<GameState> operator+(std::vector<GameState> first, const std::vector<GameState>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(ScriptedPlayTest, TouchesAndPicturesAtFrameCountsComeThenInAnyOrder) {
    ScriptedPlay script(optionsOf({"--screenshot-at", "b.png@4", "--click", "7,1@2", "--screenshot-at", "a.png@1"}));
    EXPECT_EQ(play(script, repeat(showing({31}), 5)), (std::vector<std::string>{"P1:a.png", "T2@7", "P4:b.png"}));
    EXPECT_TRUE(script.missedMoments().empty());
}

// A moment of the game comes once its state has held for the frames asked
// more, in a row: a touch goes before the next frame, a picture is of the frame.
TEST(ScriptedPlayTest, AMomentOfTheGameComesOnceItsStateHeldTheFramesAsked) {
    ScriptedPlay script(optionsOf({"--click", "5,1@top:49+2", "--screenshot-at", "popup.png@shown:31"}));
    const std::vector<GameState> frames = repeat(showing({30}), 3) + repeat(showing({31, 49}), 1) +
                                          repeat(showing({31}), 1) + repeat(showing({31, 49}), 4);
    // 49 on top after frame 4, then from frame 6: three frames in a row by
    // frame 8; the picture, waited for from then, is of that frame.
    EXPECT_EQ(play(script, frames), (std::vector<std::string>{"P8:popup.png", "T8@5"}));
}

// Each moment is waited for once every step before it came, a frame count's
// too: the lobby of the second visit, the quiet after the touch.
TEST(ScriptedPlayTest, MomentsComeInTheOrderGiven) {
    ScriptedPlay visits(optionsOf({"--click", "1,1@top:17", "--until", "top:31"}));
    EXPECT_EQ(play(visits, repeat(showing({31}), 2) + repeat(showing({17}), 2) + repeat(showing({31}), 3)),
              (std::vector<std::string>{"T3@1", "E5"}));

    // Quiet before the touch does not count: the end comes after the answer.
    ScriptedPlay answer(optionsOf({"--click", "2,1@3", "--until", "idle+1"}));
    EXPECT_EQ(play(answer, repeat(showing({}), 3) + repeat(showing({}, true), 2) + repeat(showing({}), 4)),
              (std::vector<std::string>{"T3@2", "E7"}));
}

// A touch that comes again every few frames stops once the next moment came.
TEST(ScriptedPlayTest, ARepeatedTouchComesUntilTheNextMoment) {
    ScriptedPlay script(optionsOf({"--click", "8,1@shown:7+1/3", "--click", "9,1@top:9"}));
    EXPECT_EQ(play(script, repeat(showing({7, 8}), 8) + repeat(showing({7, 8, 9}), 5)),
              (std::vector<std::string>{"T2@8", "T5@8", "T8@8", "T9@9"}));
}

// The frames that may be read: a frame count's picture, the frame that one
// more frame of its state brings a picture or the end with.
TEST(ScriptedPlayTest, OnlyTheFramesThatMayBringAPictureOrTheEndAreRead) {
    ScriptedPlay script(optionsOf({"--screenshot-at", "a.png@2", "--click", "1,1@top:5", "--until", "top:5+1"}));
    std::vector<bool> read;
    for (int index = 0; index < 5 && !script.hasEnded(); ++index) {
        script.touchesBefore(index);
        read.push_back(script.mayReadFrame(index));
        script.afterFrame(index + 1, showing({index < 2 ? 4 : 5}));
    }
    // The picture after frame 2; the end after 4, 5 on top from frame 3.
    EXPECT_EQ(read, (std::vector<bool>{false, true, false, true}));
}

TEST(ScriptedPlayTest, TheMomentsThatNeverCameAreTold) {
    ScriptedPlay script(optionsOf({"--click", "3,4@top:49+20", "--screenshot-at", "x.png@idle", "--until", "top:31"}));
    play(script, repeat(showing({49}), 5));
    EXPECT_EQ(script.missedMoments(),
              (std::vector<std::string>{"the touch at top:49+20", "the picture x.png at idle", "the end at top:31"}));
}

TEST(CommandLineOptionsTest, MomentsAreReadOrRefused) {
    using Kind = CommandLineOptions::Moment::Kind;
    struct Case {
        const char* click;
        Kind kind;
        int screen;
        int after;
        int every;
    };
    const Case read[] = {{"1,2@30", Kind::kFrame, -1, 0, 0},
                         {"1,2@top:49", Kind::kTop, 49, 0, 0},
                         {"1,2@shown:7+200/10", Kind::kShown, 7, 200, 10},
                         {"1,2@idle+5", Kind::kIdle, -1, 5, 0}};
    for (const Case& c : read) {
        const CommandLineOptions options = optionsOf({"--click", c.click});
        ASSERT_EQ(options.clicks.size(), 1u) << c.click;
        const CommandLineOptions::Moment& at = options.clicks[0].at;
        EXPECT_EQ(at.kind, c.kind) << c.click;
        EXPECT_EQ(at.screen, c.screen) << c.click;
        EXPECT_EQ(at.after, c.after) << c.click;
        EXPECT_EQ(at.every, c.every) << c.click;
    }
    const std::vector<std::vector<std::string>> refused = {
        {"--click", "1,2@top:71"},          {"--click", "1,2@top:"},        {"--click", "1,2@top:5+"},
        {"--click", "1,2@+3"},              {"--click", "1,2@bottom:3"},    {"--click", "1,2@idle/0"},
        {"--screenshot-at", "a.png@top:5/3"}, {"--until", "300"},          {"--until", "shown:7/2"},
        {"--screen-tour", "dir", "--until", "idle"}};
    for (const std::vector<std::string>& arguments : refused) {
        std::vector<const char*> argv{"game", "--headless"};
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        CommandLineOptions options;
        std::string error;
        EXPECT_FALSE(options.parse(static_cast<int>(argv.size()), argv.data(), &error)) << arguments[1];
        EXPECT_FALSE(error.empty()) << arguments[1];
    }
}

}  // namespace
