#pragma once

#include <string>
#include <vector>

#include "game/run/GameEventTarget.h"

namespace runtest {

// The run screen as far as the popups and the application's state reach it:
// whether a run goes on and is paused, with every pause and stop written down.
class ScriptedRunScreen : public VRKLibrary::GameEventTarget {
public:
    bool isRunning() override { return running; }
    bool isPaused() override { return paused; }
    void pause() override {
        calls.emplace_back("pause run");
        paused = true;
    }
    void stopRun() override {
        calls.emplace_back("stop run");
        running = false;
    }

    bool running = false;
    bool paused = false;
    std::vector<std::string> calls;
};

}  // namespace runtest
