#include <benchmark/benchmark.h>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"

using namespace engine;

namespace {

// A scene of `count` nodes: rows of ten children under a chain of parents,
// so visits go a few levels deep as screens do.
GEScene* buildScene(int count) {
    GEScene* scene = GEScene::create();
    GENode* row = nullptr;
    for (int i = 0; i < count; ++i) {
        GENode* node = GENode::create();
        node->setContentSize(GESize(10, 10));
        node->setAnchorPoint(GEPoint(0.5f, 0.5f));
        node->setPosition(static_cast<float>(i % 10), static_cast<float>(i / 10));
        node->setRotation(static_cast<float>(i % 360));
        if (i % 10 == 0) {
            scene->addChild(node, i % 3 - 1);
            row = node;
        } else {
            row->addChild(node, i % 5);
        }
    }
    return scene;
}

// One frame of the director with no GL view: scheduler, scene switch, visit
// and the transforms. With `moving`, every node changed since the last frame.
void directorFrame(benchmark::State& state, bool moving) {
    GEDirector* director = GEDirector::sharedDirector();
    GETimeValue now{0, 0};
    director->setTimeSource([&now](GETimeValue* value) { *value = now; });
    GEScene* scene = buildScene(static_cast<int>(state.range(0)));
    GEArray* nodes = scene->getAllDescendants();
    nodes->retain();
    director->runWithScene(scene);
    director->mainLoop();

    float angle = 0.0f;
    for (auto _ : state) {
        if (moving) {
            angle += 1.0f;
            for (GEObject* object : *nodes) {
                static_cast<GENode*>(object)->setRotation(angle);
            }
        }
        now.tv_usec = (now.tv_usec + 16667) % 1000000;
        director->mainLoop();
    }
    state.SetLabel("time per frame");
    state.counters["nodes"] = static_cast<double>(state.range(0));

    nodes->release();
    director->purgeDirector();
    director->setTimeSource(nullptr);
    GEPoolManager::sharedPoolManager()->pop();
}

void BM_DirectorFrameStill(benchmark::State& state) { directorFrame(state, false); }
void BM_DirectorFrameMoving(benchmark::State& state) { directorFrame(state, true); }

BENCHMARK(BM_DirectorFrameStill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectorFrameMoving)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
