#pragma once

#include <string>
#include <vector>

#include "tests/engine/core/HandDrivenDirector.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/game/foundation/GameTestDoubles.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEActionManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/foundation/VRKState.h"

namespace gametest {

// A screen that logs its life and its steps: "build", "release",
// "fixed 0.0166", "frame". States it is given to request are asked for in
// its buildUI, as a screen sets itself going.
class RecordingScreen : public VRKLibrary::VRKEventTarget {
public:
    RecordingScreen(Log* log, float interval) : VRKEventTarget(interval), m_log(log) {}

    void buildUI() override {
        m_log->push_back("build");
        for (VRKLibrary::VRKState* state : statesOnBuild) {
            changeState(state);
        }
    }
    void releaseUI() override {
        m_log->push_back("release");
        releaseAllObjects();
    }
    void onFixedUpdate(float dt) override { m_log->push_back("fixed " + std::to_string(dt).substr(0, 6)); }
    void onFrameUpdate(float) override { m_log->push_back("frame"); }

    std::vector<VRKLibrary::VRKState*> statesOnBuild;

private:
    Log* m_log;
};

// The director with its own scheduler and a clock that moves only when a
// frame is run, so every frame takes exactly the time the test gives it.
class SteppedDirector {
public:
    SteppedDirector() {
        director = engine::GEDirector::sharedDirector();
        enginetest::driveDirectorByHand(director, &m_clock);
    }
    ~SteppedDirector() { enginetest::endHandDrivenDirector(director); }
    SteppedDirector(const SteppedDirector&) = delete;
    SteppedDirector& operator=(const SteppedDirector&) = delete;

    // The director draws into the headless view, as the screens' own tests need.
    void drawIntoHeadlessView() {
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
        director->setOpenGLView(glView);
    }

    // One frame that took the given number of microseconds.
    void frame(long microseconds) {
        m_clock.tv_usec += microseconds;
        m_clock.tv_sec += m_clock.tv_usec / 1000000;
        m_clock.tv_usec %= 1000000;
        director->mainLoop();
    }

    engine::GEDirector* director = nullptr;

private:
    engine::GETimeValue m_clock{1000, 0};
};

constexpr long kSixtieth = 16667;
constexpr long kThirtieth = 33333;

}  // namespace gametest
