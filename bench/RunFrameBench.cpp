// One frame of the run screen on the placeholder content: the run screen and
// its HUD as the loading overlay shows them (runner, pet, course, jellies,
// backgrounds, effects, HUD), a few seconds into a run whose runner cannot
// crash, in a 960 x 640 headless window. Timed are the run's update alone
// (the run screen's fixed step and frame, the HUD's step), the update with
// the scene walk but without any GL call, and the whole director frame. Each
// shows the CPU time of the main thread (Google Benchmark's "CPU") and of
// the whole process ("process_us": the software GL driver draws on threads
// of its own), and the draw calls of a frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorker.h"
#include "bench/HeadlessGame.h"
#include "bench/SummaryReporter.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "game/account/loadAllDataManagers.h"
#include "game/app/installEventTargetFactories.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/run/GameEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/registerGameNodeLoaders.h"

using namespace VRKLibrary;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRunId = 7;
constexpr int kHudId = 8;

void walk(engine::GENode* node);

// The game's screens at the 2x set-up with a run and its HUD shown, a few
// seconds in; the clock is stepped by hand.
class RunStage {
public:
    RunStage() {
        engine::EAGLView* view = bench::headlessGameView<kWidth, kHeight>();
        if (view == nullptr || !view->makeCurrent()) {
            std::fprintf(stderr, "no headless GL view\n");
            std::exit(1);
        }
        loadContent();
        director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(kWidth, kHeight);
        glView->setDesignResolutionSize(480, 320, engine::kResolutionExactFit);
        director->setOpenGLView(glView);
        director->setProjection(engine::GEDirector::kProjection2D);
        director->setTimeSource([this](engine::GETimeValue* value) { *value = m_now; });
        VRKDebugConfig::getInstance()->immortal = true;
        TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
        play->resetValues();
        play->setEndRule(TWLMainGamePlayDataManager::kEndRuleEnergy);
        TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
        screens->clearTargets();
        screens->pushTarget(kRunId);
        screens->pushTarget(kHudId);
        screens->runTargets(true);
        for (int frame = 0; frame < 5 * 60; ++frame) {
            drawFrame();
        }
        run = dynamic_cast<GameEventTarget*>(screens->getTarget(kRunId));
        hud = dynamic_cast<MainGameHudEventTarget*>(screens->getTarget(kHudId));
        if (run == nullptr || hud == nullptr || run->getCharacter() == nullptr) {
            std::fprintf(stderr, "the run did not start\n");
            std::exit(1);
        }
    }

    static void loadContent() {
        static bool loaded = false;
        if (loaded) {
            return;
        }
        loaded = true;
        bench::useBuiltResources();
        TWLAppConfig::setEnableRetinaDisplay(false, false, true);
        registerGameNodeLoaders();
        loadAllDataManagers();
        TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
        screens->setTargetFactories(eventTargetFactories());
        screens->registerAllTargets();
    }

    void drawFrame() {
        advanceClock();
        director->mainLoop();
    }
    // The run's own work of a frame, as the scheduler calls it.
    void update() {
        run->fixedUpdate(kFrame);
        run->frameUpdate(kFrame);
        hud->fixedUpdate(kFrame);
    }
    // The update, then the walk over the scene that drawing makes, without GL.
    void updateAndWalk() {
        update();
        walk(run);
        walk(hud);
    }

    engine::GEDirector* director = nullptr;
    GameEventTarget* run = nullptr;
    MainGameHudEventTarget* hud = nullptr;

private:
    void advanceClock() {
        m_now.tv_usec += 16667;
        if (m_now.tv_usec >= 1000000) {
            m_now.tv_usec -= 1000000;
            m_now.tv_sec += 1;
        }
    }

    engine::GETimeValue m_now{1000, 0};
};

// What visit() does for every visible node (its children sorted, its
// transform applied) and what a batch node does to its sprites' quads before
// it draws them, without a single GL call.
void walk(engine::GENode* node) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    engine::matrixPush();
    node->sortAllChildren();
    node->applyTransform();
    engine::GEArray* children = node->getChildren();
    const bool batch = dynamic_cast<engine::GESpriteBatchNode*>(node) != nullptr;
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<engine::GENode*>(children->objectAtIndex(i));
        if (batch) {
            static_cast<engine::GESprite*>(child)->updateTransform();
        } else {
            walk(child);
        }
    }
    engine::matrixPop();
}

RunStage& stage() {
    static RunStage shared;
    return shared;
}

// Runs `step` once per iteration and adds the process's CPU time and the
// draw calls per iteration; the driver finishes its work inside the count.
template <typename Step>
void measure(benchmark::State& state, Step step) {
    engine::resetNumberOfDraws();
    const bench::CpuTimes start = bench::cpuNow();
    for (auto _ : state) {
        step();
    }
    glFinish();
    const bench::CpuTimes spent = bench::cpuNow() - start;
    state.counters["process_us"] = benchmark::Counter(spent.process, benchmark::Counter::kAvgIterations);
    state.counters["draws"] =
        benchmark::Counter(static_cast<double>(engine::getNumberOfDraws()), benchmark::Counter::kAvgIterations);
}

void BM_RunUpdate(benchmark::State& state) {
    RunStage& run = stage();
    measure(state, [&run] { run.update(); });
}

void BM_RunUpdateAndWalk(benchmark::State& state) {
    RunStage& run = stage();
    measure(state, [&run] { run.updateAndWalk(); });
}

void BM_RunFrame(benchmark::State& state) {
    RunStage& run = stage();
    measure(state, [&run] { run.drawFrame(); });
}

BENCHMARK(BM_RunUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunUpdateAndWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& cpu = reporter.cpuMicroseconds;
    const auto& process = reporter.processMicroseconds;
    const char* names[] = {"BM_RunUpdate", "BM_RunUpdateAndWalk", "BM_RunFrame"};
    bool complete = true;
    for (const char* name : names) {
        complete = complete && cpu.count(name) != 0 && process.count(name) != 0;
    }
    if (complete) {
        std::printf("\nCPU time per run frame, main thread / whole process: update %.1f / %.1f us, update and "
                    "scene walk %.1f / %.1f us (goal: under 1000 us), whole frame with drawing %.1f / %.1f us\n",
                    cpu.at(names[0]), process.at(names[0]), cpu.at(names[1]), process.at(names[1]),
                    cpu.at(names[2]), process.at(names[2]));
    }
    benchmark::Shutdown();
    return 0;
}
