#pragma once

#include <string>
#include <vector>

#include "app/linux/CommandLineOptions.h"

// The touches, pictures and end of a scripted play, as the command line
// gives them, told frame by frame. Those at a frame count come then; those at
// a moment of the game wait for it, in the order the command line gives
// them, each once everything before it came, however many frames the game
// takes to get there: a script never guesses how long a start-up, a server's
// answer or a screen's entrance lasts.
class ScriptedPlay {
public:
    // What the game shows and awaits after a frame.
    struct GameState {
        // Bottom first.
        std::vector<int> shownScreens;
        bool awaitingAnswer = false;
    };
    struct Touch {
        float x = 0.0f;
        float y = 0.0f;
    };

    ScriptedPlay() = default;
    explicit ScriptedPlay(const CommandLineOptions& options);

    // The touches before the frame of that index (from 0) is drawn.
    std::vector<Touch> touchesBefore(int frameIndex);
    // Whether the frame of that index may be read once it is drawn: a
    // picture or the end may come with it.
    bool mayReadFrame(int frameIndex) const;
    // Told after each frame (framesDrawn from 1) what the game shows: the
    // files the picture of this frame is to be written to.
    std::vector<std::string> afterFrame(int framesDrawn, const GameState& state);
    // The end's moment has come: the frame just drawn is the run's last.
    bool hasEnded() const { return m_ended; }
    // The moments of the game that never came, as the command line gave them.
    std::vector<std::string> missedMoments() const;

private:
    enum class Kind { kTouch, kPicture, kEnd };
    struct Step {
        Kind kind = Kind::kTouch;
        CommandLineOptions::Moment at;
        Touch touch;
        std::string file;
        bool came = false;
        // A moment of the game: the frames in a row it has held, and the
        // frame after which it came (a touch goes before the next one).
        int held = 0;
        int cameAfter = -1;
    };

    static bool holds(const CommandLineOptions::Moment& moment, const GameState& state);
    // The first step whose moment has not come, or the end of the list.
    std::size_t firstWaiting() const;
    bool nextCame(std::size_t step) const;

    // In the command line's order.
    std::vector<Step> m_steps;
    bool m_ended = false;
};
