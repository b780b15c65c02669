// One frame of a run's course on the placeholder content: the runner moves
// on, the platform manager culls, lays and tests its platforms, the jelly
// manager culls its jellies and lets the runner and the pet collect, and the
// director draws the scene into a 960 x 640 headless window. A frame of the
// same director drawing an empty scene is timed in the same run, so the
// course's own share of a frame shows.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/SummaryReporter.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/platform/linux/EAGLView.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/RunPlayDataSource.h"
#include "game/course/TWLCoursePet.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLJellyManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLPlatform.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLPlatformManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKCollisionObject.h"
#include "game/foundation/VRKState.h"
#include "game/foundation/VRKStateMain.h"

using namespace VRKLibrary;

namespace {

// The headless window's size in pixels.
constexpr int kWidth = 960;
constexpr int kHeight = 640;
// One 60 Hz frame, the time step every course step uses.
constexpr float kFrame = 1.0f / 60.0f;
// The runner's forward speed; each step moves it 300 * 1/60 = 5 units.
constexpr float kSpeed = 300.0f;

// A state with no behaviour, so the runner's state machine has a current state.
class RunState : public VRKState {
public:
    RunState() : VRKState(1) {}
    void enter(VRKStateMain*) override {}
    void exit(VRKStateMain*) override {}
    void execute(VRKStateMain*, float) override {}
};

// Takes what it is told and keeps the score.
class Collector : public TWLGetJellyProtocol {
public:
    explicit Collector(VRKCollisionObject* body) : m_body(body) {}
    // Both totals only grow; nothing here resets them.
    void addJellyScore(int points) override { score += points; }
    void onJellyCollected(int) override {}
    void addJellyCoins(int, int count) override { coins += count; }
    void collectBonusLetter(int, int) override {}
    void onShieldJelly(int) override {}
    void onFeverJelly(int) override {}
    void onInvincibleJelly(int) override {}
    void onGiganticJelly(int) override {}
    void onMagnetJelly(int) override {}
    void onCoinJelly(int) override {}
    void onBearBeanJelly(int) override {}
    void onEnergyJelly(int) override {}
    VRKCollisionObject* getCollectorObject() override { return m_body; }

    long score = 0;
    long coins = 0;

private:
    VRKCollisionObject* m_body;
};

// A runner at constant speed on the ground that shrugs off every strike.
class Runner : public VRKCollisionObject, public TWLCourseRunner {
public:
    // The state machine is switched to the run state and stepped once with zero time before any
    // course code asks for it.
    Runner() : collector(this) {
        position = std::make_unique<VRKBasePosition>();
        // With GERect as origin and size, this box spans x from -18 to 18 around the runner's
        // point and rises 56 from it.
        position->collisionBox = engine::GERect(-18.0f, 0.0f, 36.0f, 56.0f);
        collidable = true;
        states.changeState(&m_run);
        states.step(0.0f);
    }
    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}

    VRKCollisionObject* getRunnerObject() override { return this; }
    TWLGetJellyProtocol* getJellyCollector() override { return &collector; }
    float getForwardSpeed() override { return kSpeed; }
    VRKStateMain* getStateMachine() override { return &states; }
    void requestState(int) override {}
    bool isImmortal() override { return false; }
    bool isInvincibleBoost() override { return false; }
    bool isGigantic() override { return false; }
    bool hasMagnet() override { return false; }
    bool isBearBeanActive() override { return false; }
    PlatformRailMover* getRiddenMover() override { return nullptr; }
    void setRiddenMover(PlatformRailMover*) override {}
    // Every obstacle is answered with no reaction, so a run never ends on a hit.
    int hitObstacle(TWLPlatform*, bool) override { return kReactionNone; }

    Collector collector;
    VRKStateMain states;

private:
    RunState m_run;
};

class Pet : public VRKCollisionObject, public TWLCoursePet {
public:
    Pet() : collector(this) {
        position = std::make_unique<VRKBasePosition>();
        // With GERect as origin and size, this box is centred on the pet's point.
        position->collisionBox = engine::GERect(-12.0f, -12.0f, 24.0f, 24.0f);
        collidable = true;
    }
    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}
    VRKCollisionObject* getPetObject() override { return this; }
    TWLGetJellyProtocol* getJellyCollector() override { return &collector; }
    bool isMagnetAura() override { return false; }
    bool isMagnetMode() override { return false; }
    void resetMovement(TWLJellyObject*) override {}

    Collector collector;
};

class PlayData : public RunPlayDataSource {
public:
    // Matches the level that loadContent gives the jelly stat manager.
    int getPlayerLevel() override { return 10; }
    bool isFeverMode() override { return false; }
    int getAbilityValue(int, int) override { return 0; }
};

// The director drawing into the headless window at the game's 2x set-up,
// with a scene to fill.
class Stage {
public:
    Stage() {
        engine::EAGLView* view = bench::headlessGameView<kWidth, kHeight>();
        // Nothing can be timed without a current GL context, so the process exits.
        if (view == nullptr || !view->makeCurrent()) {
            std::fprintf(stderr, "no headless GL view\n");
            std::exit(1);
        }
        director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        // The frame size is set before the view goes to the director.
        glView->setFrameSize(kWidth, kHeight);
        director->setOpenGLView(glView);
        TWLAppConfig::setEnableRetinaDisplay(false, false, true);
        director->setProjection(engine::GEDirector::kProjection2D);
        // The director's clock reads m_now, so each drawFrame advances time by exactly one frame
        // step, independent of the wall clock. The lambda holds `this`, so ~Stage clears it first.
        director->setTimeSource([this](engine::GETimeValue* value) { *value = m_now; });
        scene = engine::GEScene::create();
        // One main loop pass runs the scene before any benchmark loop starts.
        director->runWithScene(scene);
        director->mainLoop();
    }
    ~Stage() {
        director->setTimeSource({});
        director->purgeDirector();
        engine::GEPoolManager::sharedPoolManager()->pop();
    }
    void drawFrame() {
        // Advances by one 60 Hz frame with carry. At 990000 us it becomes 1006667, so 6667 us and
        // one more second.
        m_now.tv_usec += 16667;
        if (m_now.tv_usec >= 1000000) {
            m_now.tv_usec -= 1000000;
            m_now.tv_sec += 1;
        }
        director->mainLoop();
    }

    engine::GEDirector* director = nullptr;
    engine::GEScene* scene = nullptr;

private:
    // Starts at 1000 s and 0 us.
    engine::GETimeValue m_now{1000, 0};
};

// The shipped tables and sheets, loaded once as the start-up loads them (with
// the GL view current, for the sheets' textures).
void loadContent() {
    // Static, so only the first benchmark to run loads content, with its own Stage's view current.
    // Later benchmarks reuse the singletons' data.
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    bench::useBuiltResources();
    // Static, so the pointer handed to the course services stays valid after return.
    static PlayData play;
    TWLCourseServices::getInstance()->setPlayDataSource(&play);
    TWLJellyStatDataManager::getInstance()->setPlayerLevelSource([] { return 10; });
    AllToolDataManager::getInstance();
    TWLStageDataManager::getInstance()->loadData(0);
    TWLPlatformGroupSetManager::getInstance()->loadData(0);
    TWLJellyTypeSetManager::getInstance()->loadData(0);
    TWLInnerSystemConfig::getInstance()->loadData(false);
    TWLJellyStatDataManager::getInstance()->loadData(0);
    TWLFeverPlatformGroupSetManager::getInstance();
    TWLThemeManager::getInstance()->loadData(0);
}

// The course of a run in the stage's scene, a few seconds in.
class Course {
public:
    explicit Course(Stage& stage) {
        TWLThemeManager::getInstance()->startNormal();
        TWLStageDataManager::getInstance()->startStage();
        // The platform manager is set up with the current theme, which startNormal has just
        // chosen.
        platforms.setupForRun(TWLThemeManager::getInstance()->getCurrentTheme());
        platforms.runner = &runner;
        platforms.layoutX = -200.0f;
        // Jellies keep pointers to runner, pet and platforms, so those members must outlive it;
        // the destructor resets it before the platforms' objects are removed.
        jellies = std::make_unique<TWLJellyManager>(&runner, &pet, &platforms);
        platforms.resetGroupSet();
        world = engine::GENode::create();
        world->addChild(platforms.getNode());
        world->addChild(jellies->getNode());
        stage.scene->addChild(world);
        // The first step runs before floorsOnly is cleared. The next 300 steps (5 s at 60 frames)
        // run with it false, so timing starts a few seconds into the course.
        step();
        platforms.floorsOnly = false;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            step();
        }
    }
    ~Course() {
        // The world leaves the scene first, then jellies and platform objects are torn down.
        world->removeFromParent(true);
        jellies.reset();
        platforms.removeAllObjects();
    }

    // The course's part of a frame, as the run screen steps it.
    void step() {
        // The pet trails 40 units behind the runner at height 80. The world is shifted so the
        // runner stays at screen x 120: with the runner at x 1000, the world sits at -880.
        runner.position->point.x += kSpeed * kFrame;
        pet.position->point = engine::GEPoint(runner.position->point.x - 40.0f, 80.0f);
        world->setPosition(120.0f - runner.position->point.x, 60.0f);
        // The update order is stage data, then fixed updates for platforms and jellies, then frame
        // updates for both.
        TWLStageDataManager::getInstance()->update(kFrame);
        platforms.fixedUpdate(kFrame);
        jellies->fixedUpdate(kFrame);
        platforms.frameUpdate(kFrame);
        jellies->frameUpdate(kFrame);
    }

    Runner runner;
    Pet pet;
    TWLPlatformManager platforms;
    std::unique_ptr<TWLJellyManager> jellies;
    engine::GENode* world = nullptr;
};

// The baseline: the same Stage drawing an empty scene, to subtract from BM_CourseFrame.
void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    loadContent();
    for (auto _ : state) {
        stage.drawFrame();
    }
}

// Steps the course without drawing. The counters record the object counts left after the last
// step.
void BM_CourseUpdate(benchmark::State& state) {
    Stage stage;
    loadContent();
    Course course(stage);
    for (auto _ : state) {
        course.step();
    }
    state.counters["platforms"] = static_cast<double>(course.platforms.objects.size());
    state.counters["jellies"] = static_cast<double>(course.jellies->getJellyCount());
}

// Steps and draws each frame, which is the full course frame.
void BM_CourseFrame(benchmark::State& state) {
    Stage stage;
    loadContent();
    Course course(stage);
    for (auto _ : state) {
        course.step();
        stage.drawFrame();
    }
    state.counters["platforms"] = static_cast<double>(course.platforms.objects.size());
    state.counters["jellies"] = static_cast<double>(course.jellies->getJellyCount());
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CourseUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CourseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The reporter gathers CPU microseconds per benchmark name for the summary below.
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& cpu = reporter.cpuMicroseconds;
    // Prints only when all three benchmarks ran, for example not under a filter that skips one.
    // The course's share is course frame minus empty frame: with 900 us empty and 1400 us course
    // frame, it is 500 us.
    if (cpu.count("BM_EmptyFrame") != 0 && cpu.count("BM_CourseFrame") != 0 && cpu.count("BM_CourseUpdate") != 0) {
        const double empty = cpu.at("BM_EmptyFrame");
        const double frame = cpu.at("BM_CourseFrame");
        std::printf("\nCPU time per frame: empty scene %.1f us, course frame %.1f us (update, collisions and "
                    "culling %.1f us); the course's share %.1f us of the 16667 us a frame has\n",
                    empty, frame, cpu.at("BM_CourseUpdate"), frame - empty);
    }
    benchmark::Shutdown();
    return 0;
}
