// One director frame (scheduler, scene switch, the visit of every node and
// their transforms) with no GL view, in nanoseconds per node.
//
//   director_frame_bench [--rounds N] [--baseline PROGRAM]
//
// --baseline runs the same workloads in another build of this program (the
// engine before a change) side by side with this one, in interleaved rounds,
// and prints how this build's frame compares.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchWorker.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"

using namespace engine;

namespace {

// A scene of `count` nodes: rows of ten children under a chain of parents,
// so visits go a few levels deep as screens do.
GEScene* buildNodeRows(int count) {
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

struct Workload {
    const char* name;
    int nodes;
    // Every node changes before each frame.
    bool moving;
    std::function<GEScene*(int nodes)> build;
};

// The run screen's frame joins this table (with a builder that makes the
// screen from the game's own classes) once the game has that screen.
const std::vector<Workload>& workloads() {
    static const std::vector<Workload> table = {
        {"node rows, still", 1000, false, buildNodeRows},
        {"node rows, still", 10000, false, buildNodeRows},
        {"node rows, moving", 1000, true, buildNodeRows},
        {"node rows, moving", 10000, true, buildNodeRows},
    };
    return table;
}

// A worker: builds workload `index` and runs director frames on request.
int runWorker(int index) {
    const auto& table = workloads();
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        return 2;
    }
    const Workload& workload = table[static_cast<std::size_t>(index)];
    GEDirector* director = GEDirector::sharedDirector();
    GETimeValue now{0, 0};
    director->setTimeSource([&now](GETimeValue* value) { *value = now; });
    GEScene* scene = workload.build(workload.nodes);
    GEArray* nodes = scene->getAllDescendants();
    nodes->retain();
    director->runWithScene(scene);
    director->mainLoop();

    float angle = 0.0f;
    const int code = bench::serve([&](const std::string& command) -> std::string {
        std::istringstream words(command);
        std::string verb;
        int frames = 1;
        words >> verb >> frames;
        if (verb != "run") {
            return "unknown";
        }
        const double start = bench::cpuNow().process;
        for (int i = 0; i < frames; ++i) {
            if (workload.moving) {
                angle += 1.0f;
                for (GEObject* object : *nodes) {
                    static_cast<GENode*>(object)->setRotation(angle);
                }
            }
            now.tv_usec = (now.tv_usec + 16667) % 1000000;
            director->mainLoop();
        }
        const double nanoseconds = (bench::cpuNow().process - start) * 1000.0 / frames;
        return std::to_string(nanoseconds / workload.nodes);
    });

    nodes->release();
    director->purgeDirector();
    director->setTimeSource(nullptr);
    GEPoolManager::sharedPoolManager()->pop();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--worker") == 0) {
        return runWorker(std::atoi(argv[2]));
    }
    bench::RoundsOptions options;
    if (!bench::readRoundsOptions(argc, argv, &options)) {
        return 2;
    }
    const std::string self = bench::selfPath();
    std::printf("Director frame, process CPU nanoseconds per node (no GL: the worker has one thread): median of %d "
                "interleaved rounds (quartiles)\nEvery worker runs with %s.\n",
                options.rounds, bench::mallocSettings());
    std::printf("%-26s %8s %25s", "workload", "nodes", "now");
    std::printf(options.baseline.empty() ? "\n" : " %25s %8s\n", "before", "now/before");
    const auto& table = workloads();
    for (std::size_t index = 0; index < table.size(); ++index) {
        const Workload& workload = table[index];
        std::vector<std::unique_ptr<bench::Worker>> workers;
        const std::vector<std::string> arguments = {"--worker", std::to_string(index)};
        constexpr auto kMalloc = bench::Worker::Malloc::kTuned;
        workers.push_back(bench::Worker::start(self, arguments, false, kMalloc));
        if (!options.baseline.empty()) {
            workers.push_back(bench::Worker::start(options.baseline, arguments, false, kMalloc));
        }
        // Runs of about ten milliseconds each.
        const int frames = std::max(1, 10000000 / (workload.nodes * 40));
        std::vector<std::vector<double>> times(workers.size());
        for (auto& worker : workers) {
            worker->ask("run " + std::to_string(frames));
        }
        for (int round = 0; round < options.rounds; ++round) {
            for (std::size_t k = 0; k < workers.size(); ++k) {
                const std::size_t i = (k + static_cast<std::size_t>(round)) % workers.size();
                times[i].push_back(std::atof(workers[i]->ask("run " + std::to_string(frames)).c_str()));
            }
        }
        const bench::Summary now = bench::summarise(times[0]);
        char nowText[64];
        std::snprintf(nowText, sizeof nowText, "%.1f (%.1f-%.1f)", now.median, now.lowQuartile, now.highQuartile);
        if (workers.size() == 1) {
            std::printf("%-26s %8d %25s\n", workload.name, workload.nodes, nowText);
            continue;
        }
        const bench::Summary before = bench::summarise(times[1]);
        char beforeText[64];
        std::snprintf(beforeText, sizeof beforeText, "%.1f (%.1f-%.1f)", before.median, before.lowQuartile,
                      before.highQuartile);
        std::printf("%-26s %8d %25s %25s %8.2f\n", workload.name, workload.nodes, nowText, beforeText,
                    now.median / before.median);
    }
    return 0;
}
