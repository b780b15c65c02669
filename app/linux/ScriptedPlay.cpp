/*
 * Turns the command line's clicks, frame shots and end into steps sorted by moment order, then
 * follows the frame loop: touchesBefore is called before each frame, mayReadFrame decides whether
 * that frame will be read, and afterFrame takes the game state once it is drawn. Moment steps come
 * one at a time, from firstWaiting onward. The came, held and cameAfter fields carry that progress
 * between calls.
 */
#include "app/linux/ScriptedPlay.h"

#include <algorithm>

#include "engine/platform/GELog.h"

ScriptedPlay::ScriptedPlay(const CommandLineOptions& options) {
    for (const CommandLineOptions::Click& click : options.clicks) {
        Step step;
        step.kind = Kind::kTouch;
        step.at = click.at;
        step.touch = Touch{click.x, click.y};
        m_steps.push_back(step);
    }
    for (const CommandLineOptions::FrameShot& shot : options.frameShots) {
        Step step;
        step.kind = Kind::kPicture;
        step.at = shot.at;
        step.file = shot.file;
        m_steps.push_back(step);
    }
    if (options.hasUntil) {
        Step step;
        step.kind = Kind::kEnd;
        step.at = options.until;
        m_steps.push_back(step);
    }
    // Steps with equal order keep their insertion order: touches, then pictures, then the end.
    std::stable_sort(m_steps.begin(), m_steps.end(),
                     [](const Step& a, const Step& b) { return a.at.order < b.at.order; });
}

std::vector<ScriptedPlay::Touch> ScriptedPlay::touchesBefore(int frameIndex) {
    std::vector<Touch> touches;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step& step = m_steps[i];
        if (step.kind != Kind::kTouch) {
            continue;
        }
        // A frame-counted touch goes only before exactly that frame index.
        if (step.at.isFrame()) {
            if (step.at.frame == frameIndex) {
                step.came = true;
                touches.push_back(step.touch);
            }
            continue;
        }
        if (!step.came) {
            continue;
        }
        // A moment's touch goes before the frame after it came, and again
        // every so many frames for as long as the next step has not come.
        const int since = frameIndex - step.cameAfter;
        // E.g. a touch that came after frame 12 with every 30 goes before frames 12, 42, 72 and so
        // on, until step i+1 has come.
        if (since == 0 || (step.at.every > 0 && since > 0 && since % step.at.every == 0 && !nextCame(i))) {
            touches.push_back(step.touch);
        }
    }
    return touches;
}

bool ScriptedPlay::mayReadFrame(int frameIndex) const {
    for (const Step& step : m_steps) {
        // Pictures come at framesDrawn, which counts from 1, so frame index i is drawn as frame i
        // + 1.
        if (step.kind == Kind::kPicture && step.at.isFrame() && step.at.frame == frameIndex + 1) {
            return true;
        }
    }
    // The waiting moment that one more frame of its state brings, and those
    // after it that would come with it.
    const std::size_t first = firstWaiting();
    for (std::size_t i = first; i < m_steps.size() && !m_steps[i].at.isFrame(); ++i) {
        const Step& step = m_steps[i];
        // The first waiting step comes next frame only if held already reaches after (after 2,
        // held 2: held becomes 3 > 2); later steps start from 0, so they need after 0.
        if (step.at.after > (i == first ? step.held : 0)) {
            return false;
        }
        // A touch needs no reading, so the walk goes on to whatever comes with it.
        if (step.kind != Kind::kTouch) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ScriptedPlay::afterFrame(int framesDrawn, const GameState& state) {
    std::vector<std::string> files;
    for (Step& step : m_steps) {
        if (step.kind == Kind::kPicture && step.at.isFrame() && step.at.frame == framesDrawn) {
            step.came = true;
            files.push_back(step.file);
        }
    }
    // Each step that comes moves firstWaiting on, so several moments may come after one frame; a
    // waiting frame-counted step stops the walk.
    for (std::size_t i = firstWaiting(); i < m_steps.size() && !m_steps[i].at.isFrame(); i = firstWaiting()) {
        Step& step = m_steps[i];
        // held counts consecutive frames: any frame where the moment fails resets it, so after 2
        // needs three holding frames in a row.
        step.held = holds(step.at, state) ? step.held + 1 : 0;
        if (step.held <= step.at.after) {
            break;
        }
        step.came = true;
        step.cameAfter = framesDrawn;
        engine::GELog("scripted moment %s came after frame %d", step.at.text.c_str(), framesDrawn);
        if (step.kind == Kind::kPicture) {
            files.push_back(step.file);
        } else if (step.kind == Kind::kEnd) {
            m_ended = true;
        }
    }
    return files;
}

std::vector<std::string> ScriptedPlay::missedMoments() const {
    std::vector<std::string> missed;
    for (const Step& step : m_steps) {
        // Frame-counted steps are never reported.
        if (step.came || step.at.isFrame()) {
            continue;
        }
        switch (step.kind) {
            case Kind::kTouch:
                missed.push_back("the touch at " + step.at.text);
                break;
            case Kind::kPicture:
                missed.push_back("the picture " + step.file + " at " + step.at.text);
                break;
            case Kind::kEnd:
                missed.push_back("the end at " + step.at.text);
                break;
        }
    }
    return missed;
}

// kTop needs the screen to be last in shownScreens, as the list is bottom first; kShown needs it
// anywhere in the list; kIdle needs no awaited answer; kFrame never holds here.
bool ScriptedPlay::holds(const CommandLineOptions::Moment& moment, const GameState& state) {
    using MomentKind = CommandLineOptions::Moment::Kind;
    switch (moment.kind) {
        case MomentKind::kTop:
            return !state.shownScreens.empty() && state.shownScreens.back() == moment.screen;
        case MomentKind::kShown:
            return std::find(state.shownScreens.begin(), state.shownScreens.end(), moment.screen) !=
                   state.shownScreens.end();
        case MomentKind::kIdle:
            return !state.awaitingAnswer;
        case MomentKind::kFrame:
            break;
    }
    return false;
}

std::size_t ScriptedPlay::firstWaiting() const {
    const auto waiting = std::find_if(m_steps.begin(), m_steps.end(), [](const Step& step) { return !step.came; });
    return static_cast<std::size_t>(waiting - m_steps.begin());
}

bool ScriptedPlay::nextCame(std::size_t step) const {
    return step + 1 < m_steps.size() && m_steps[step + 1].came;
}
