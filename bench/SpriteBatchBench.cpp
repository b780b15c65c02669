// The engine's batched sprites beside the same work done by a minimal
// hand-written GL ES 2.0 loop and by the 2-D libraries a Linux game developer
// would pick instead, over moving sprites in a fill-bound and a CPU-bound case.
//
//   sprite_batch_bench [--rounds N] [--baseline PROGRAM]
//
// --baseline adds the engine as another build of this program draws it (the
// engine before a change), run side by side with this one. The peers that
// need a window system (SDL2, SFML, Allegro 5, LÖVE) run only where DISPLAY is
// set (bench/run starts Xvfb for them). LÖVE runs bench/love/ as a game that
// answers the same worker commands.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchWorker.h"
#include "bench/SpriteContender.h"

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kCalibrationFrames = 10;
constexpr double kRoundMicroseconds = 100000;
constexpr int kLeastFramesPerRound = 10;
constexpr int kMostFramesPerRound = 1000;
// Each contender's rounds run in up to this many processes, at least this
// many rounds in each.
constexpr int kMostProcesses = 4;
constexpr int kLeastRoundsPerProcess = 3;

struct NamedCase {
    SpriteCase scene;
    const char* kind;
};

const NamedCase kCases[] = {
    {{1000, 16, 960, 640}, "fill-bound"},
    {{10000, 16, 960, 640}, "fill-bound"},
    {{1000, 2, 64, 64}, "CPU-bound"},
    {{10000, 2, 64, 64}, "CPU-bound"},
};

struct ContenderKind {
    const char* name;
    const char* label;
    bool needsDisplay;
    bool isPeer;
    // A program of its own found on the PATH, started with the benchmark's
    // folder for it; null: a worker of this program.
    const char* program = nullptr;
    const char* folder = nullptr;
    // Under the tuned malloc settings, where every other contender has
    // glibc's defaults: a comparison of what the allocator costs.
    bool tunedMalloc = false;
};

const ContenderKind kKinds[] = {
    {"engine", "engine", false, false},
    {"engine", "engine, tuned malloc", false, false, nullptr, nullptr, true},
    {"engine", "engine before", false, false},
    {"hand-written", "hand-written GL ES 2.0 loop", false, false},
    {"sdl2-gl", "SDL2 renderer (GL)", true, true},
    {"sdl2-gles2", "SDL2 renderer (GL ES 2)", true, true},
    {"sfml", "SFML vertex array", true, true},
    {"allegro", "Allegro 5 held bitmaps", true, true},
    {"love", "LÖVE sprite batch", true, true, "love", GE_BENCH_LOVE_GAME},
};

std::unique_ptr<SpriteContender> makeContender(const std::string& name) {
    if (name == "engine") {
        return makeEngineContender();
    }
    if (name == "hand-written") {
        return makeHandWrittenContender();
    }
    if (name == "sdl2-gl") {
        return makeSDLContender("opengl");
    }
    if (name == "sdl2-gles2") {
        return makeSDLContender("opengles2");
    }
    if (name == "sfml") {
        return makeSFMLContender();
    }
    if (name == "allegro") {
        return makeAllegroContender();
    }
    return nullptr;
}

// FNV-1a over the picture, all four channels or red, green and blue only:
// the peers blend the alpha channel their own way, which a window never shows.
unsigned long long pictureHash(const std::vector<unsigned char>& pixels, bool withAlpha) {
    unsigned long long hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (!withAlpha && i % 4 == 3) {
            continue;
        }
        hash = (hash ^ pixels[i]) * 1099511628211ULL;
    }
    return hash;
}

// The processors this process may run on. The engine counts them too, but
// this program is also built over the baseline's engine, which may not.
int usableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return CPU_COUNT(&allowed);
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The program of that name on the PATH, or empty.
std::string findOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

// A worker: sets its contender up for the case on the command line, then
// runs frames on request.
int runWorker(int argc, char** argv) {
    if (argc < 7) {
        return 2;
    }
    const std::string name = argv[2];
    const SpriteCase scene{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    std::unique_ptr<SpriteContender> contender = makeContender(name);
    const bool ready = contender != nullptr && contender->setUp(scene);
    return bench::serve([&](const std::string& command) -> std::string {
        std::istringstream words(command);
        std::string verb;
        words >> verb;
        if (verb == "setup") {
            return contender == nullptr ? "absent" : (ready ? "ok" : "failed");
        }
        if (!ready) {
            return "failed";
        }
        if (verb == "run") {
            int first = 0;
            int frames = 1;
            words >> first >> frames;
            const bench::CpuTimes start = bench::cpuNow();
            for (int i = 0; i < frames; ++i) {
                contender->frame(first + i);
            }
            const bench::CpuTimes spent = bench::cpuNow() - start;
            return std::to_string(spent.wall / frames) + " " + std::to_string(spent.process / frames) + " " +
                   std::to_string(spent.thread / frames);
        }
        if (verb == "picture") {
            int frame = 0;
            words >> frame;
            contender->frame(frame);
            const std::vector<unsigned char> pixels = contender->picture();
            return std::to_string(pictureHash(pixels, true)) + " " + std::to_string(pictureHash(pixels, false));
        }
        if (verb == "memory") {
            return std::to_string(contender->heapPerSprite());
        }
        return "unknown";
    });
}

struct Running {
    const ContenderKind* kind = nullptr;
    std::unique_ptr<bench::Worker> worker;
    std::string label;
    unsigned long long pictureRGBA = 0;
    unsigned long long pictureRGB = 0;
    std::vector<double> wall;
    std::vector<double> process;
    std::vector<double> thread;
};

struct CaseResult {
    std::string title;
    double engine = 0;
    double engineBefore = 0;
    double handWritten = 0;
    double fastestPeer = 0;
    std::string fastestPeerName;
    // The engine's process CPU under the tuned settings over that under the
    // defaults, round by round.
    std::vector<double> tunedOverDefault;
};

// Starts the kind's worker for the case and sets it up; false, having said
// why, when it cannot run here.
bool startWorker(Running* entry, const SpriteCase& scene, const std::string& self, const std::string& baseline) {
    const ContenderKind& kind = *entry->kind;
    std::vector<std::string> arguments = {"--worker", kind.name, std::to_string(scene.count),
                                          std::to_string(scene.size), std::to_string(scene.width),
                                          std::to_string(scene.height)};
    std::string program = std::strcmp(kind.label, "engine before") == 0 ? baseline : self;
    if (kind.program != nullptr) {
        program = findOnPath(kind.program);
        if (program.empty()) {
            std::printf("  %-30s skipped: no %s on the PATH\n", kind.label, kind.program);
            return false;
        }
        arguments.insert(arguments.begin(), kind.folder);
    }
    entry->worker.reset();
    entry->worker = bench::Worker::start(program, arguments, kind.needsDisplay,
                                         kind.tunedMalloc ? bench::Worker::Malloc::kTuned
                                                          : bench::Worker::Malloc::kDefaults);
    const std::string state = entry->worker != nullptr ? entry->worker->ask("setup") : "failed";
    if (state != "ok") {
        std::printf("  %-30s skipped: %s\n", kind.label,
                    state == "absent" ? "not in this build" : "it could not set up here");
        entry->worker.reset();
        return false;
    }
    // Shaders compile and the driver settles in a warm-up that is not counted.
    entry->worker->ask("run 0 " + std::to_string(kWarmUpFrames));
    return true;
}

CaseResult runCase(const NamedCase& named, int rounds, const std::string& self, const std::string& baseline,
                   bool haveDisplay) {
    const SpriteCase& scene = named.scene;
    CaseResult result;
    char title[128];
    std::snprintf(title, sizeof title, "%d sprites %dx%d in %dx%d (%s)", scene.count, scene.size, scene.size,
                  scene.width, scene.height, named.kind);
    result.title = title;
    std::printf("\n%s\n", title);

    std::vector<Running> running;
    for (const ContenderKind& kind : kKinds) {
        const bool before = std::strcmp(kind.label, "engine before") == 0;
        if (before && baseline.empty()) {
            continue;
        }
        if (kind.needsDisplay && !haveDisplay) {
            std::printf("  %-30s skipped: no DISPLAY (run it under Xvfb, as bench/run does)\n", kind.label);
            continue;
        }
        Running entry;
        entry.kind = &kind;
        entry.label = kind.label;
        if (!startWorker(&entry, scene, self, baseline)) {
            continue;
        }
        // A frame's picture depends on its number alone, not on what ran before.
        std::istringstream hashes(entry.worker->ask("picture 7"));
        hashes >> entry.pictureRGBA >> entry.pictureRGB;
        running.push_back(std::move(entry));
    }
    if (running.empty()) {
        return result;
    }

    // A timed run of each sets the frames of a round, enough for the slowest
    // to spend a tenth of a second of process CPU in one, so every contender
    // still sees the same moments of the machine's load.
    double slowest = 1;
    for (Running& entry : running) {
        std::istringstream spent(entry.worker->ask("run " + std::to_string(kWarmUpFrames) + " " +
                                                   std::to_string(kCalibrationFrames)));
        double wall = 0;
        double process = 0;
        spent >> wall >> process;
        slowest = std::max(slowest, process);
    }
    // The ratios are of process CPU time (every thread); wall time waits on
    // the driver's threads too, and the main thread's alone hides them.
    const int frames = std::clamp(static_cast<int>(kRoundMicroseconds / slowest), kLeastFramesPerRound,
                                  kMostFramesPerRound);
    // The rounds are spread over a few processes of each contender, each
    // started afresh: where a process's memory lands decides a tenth of what
    // a frame of many sprites costs, the same for all its rounds.
    const int processes = std::clamp(rounds / kLeastRoundsPerProcess, 1, kMostProcesses);
    int started = 1;
    for (int round = 0; round < rounds; ++round) {
        if (round * processes / rounds == started) {
            ++started;
            for (Running& entry : running) {
                if (entry.worker != nullptr && !startWorker(&entry, scene, self, baseline)) {
                    std::printf("  %-30s stops after %d rounds\n", entry.label.c_str(), round);
                }
            }
        }
        for (std::size_t k = 0; k < running.size(); ++k) {
            Running& entry = running[(k + static_cast<std::size_t>(round)) % running.size()];
            if (entry.worker == nullptr) {
                continue;
            }
            const int first = kWarmUpFrames + kCalibrationFrames + round * frames;
            const std::string command = "run " + std::to_string(first) + " " + std::to_string(frames);
            std::istringstream spent(entry.worker->ask(command));
            double wall = 0;
            double process = 0;
            double thread = 0;
            spent >> wall >> process >> thread;
            entry.wall.push_back(wall);
            entry.process.push_back(process);
            entry.thread.push_back(thread);
        }
    }

    const Running* handWritten = nullptr;
    const Running* engine = nullptr;
    const Running* tunedEngine = nullptr;
    for (const Running& entry : running) {
        if (std::strcmp(entry.kind->name, "hand-written") == 0) {
            handWritten = &entry;
        }
        if (std::strcmp(entry.kind->label, "engine") == 0) {
            engine = &entry;
        }
        if (entry.kind->tunedMalloc) {
            tunedEngine = &entry;
        }
    }
    // A worker that stopped leaves the rounds after it; those before pair up.
    if (engine != nullptr && tunedEngine != nullptr) {
        const std::size_t paired = std::min(engine->process.size(), tunedEngine->process.size());
        for (std::size_t r = 0; r < paired; ++r) {
            if (engine->process[r] > 0) {
                result.tunedOverDefault.push_back(tunedEngine->process[r] / engine->process[r]);
            }
        }
    }
    const double reference = handWritten != nullptr ? bench::summarise(handWritten->process).median : 0;
    std::printf("  %d rounds of %d frames each, over %d processes of each contender; medians of the rounds, "
                "microseconds per frame\n",
                rounds, frames, processes);
    std::printf("  %-30s %10s %23s %10s %10s %10s  %s\n", "", "process", "process quartiles", "main", "wall",
                "/ hand", "picture");
    for (const Running& entry : running) {
        const bench::Summary summary = bench::summarise(entry.process);
        std::string picture = "-";
        if (handWritten != nullptr && &entry != handWritten) {
            const bool exact = std::strcmp(entry.kind->name, "engine") == 0;
            const bool same = exact ? entry.pictureRGBA == handWritten->pictureRGBA
                                    : entry.pictureRGB == handWritten->pictureRGB;
            picture = same ? "same as the hand-written loop" : (exact ? "DIFFERS" : "differs");
        }
        char ratio[32] = "-";
        if (reference > 0) {
            std::snprintf(ratio, sizeof ratio, "%.2f", summary.median / reference);
        }
        std::printf("  %-30s %10.1f %11.1f-%-11.1f %10.1f %10.1f %10s  %s\n", entry.label.c_str(), summary.median,
                    summary.lowQuartile, summary.highQuartile, bench::summarise(entry.thread).median,
                    bench::summarise(entry.wall).median, ratio, picture.c_str());
        if (entry.kind->isPeer &&
            (result.fastestPeerName.empty() || summary.median < result.fastestPeer)) {
            result.fastestPeer = summary.median;
            result.fastestPeerName = entry.label;
        }
        if (std::strcmp(entry.kind->label, "engine") == 0) {
            result.engine = summary.median;
        }
        if (std::strcmp(entry.kind->label, "engine before") == 0) {
            result.engineBefore = summary.median;
        }
        if (&entry == handWritten) {
            result.handWritten = summary.median;
        }
    }
    if (!result.tunedOverDefault.empty()) {
        const bench::Summary ratio = bench::summarise(result.tunedOverDefault);
        std::printf("  the engine's process CPU under tuned malloc / under glibc's defaults, round by round: "
                    "%.2f (%.2f-%.2f)\n",
                    ratio.median, ratio.lowQuartile, ratio.highQuartile);
    }
    for (Running& entry : running) {
        if (std::strcmp(entry.kind->name, "engine") == 0 && !entry.kind->tunedMalloc && entry.worker != nullptr) {
            std::printf("  %-30s %.0f bytes of heap per batched sprite before the first draw\n", entry.label.c_str(),
                        std::atof(entry.worker->ask("memory").c_str()));
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--worker") == 0) {
        return runWorker(argc, argv);
    }
    bench::RoundsOptions options;
    if (!bench::readRoundsOptions(argc, argv, &options)) {
        return 2;
    }
    const std::string self = bench::selfPath();
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr;
    // Every contender under the same software rasterizer: the engine would
    // shade a small view on its drawing thread, where the peers get the
    // driver's default of a thread per processor. That is a thread per
    // processor this process may run on: a bench pinned to a few cores gets
    // as many.
    ::setenv("LP_NUM_THREADS", std::to_string(usableProcessors()).c_str(), 0);
    std::printf("Batched sprites, every one moved every frame, until the driver is done: CPU time of the whole "
                "process (every thread), of its main thread, and wall time.\nEvery worker runs under glibc's "
                "default allocator, as a player has it (but the tuned row: %s),\nand LP_NUM_THREADS=%s.\n",
                bench::mallocSettings(), std::getenv("LP_NUM_THREADS"));
    std::vector<CaseResult> results;
    for (const NamedCase& named : kCases) {
        results.push_back(runCase(named, options.rounds, self, options.baseline, haveDisplay));
    }
    std::printf("\n");
    for (const CaseResult& result : results) {
        if (result.engine > 0 && result.fastestPeer > 0) {
            std::printf("engine / fastest peer, %s: %.2f (%s)\n", result.title.c_str(),
                        result.engine / result.fastestPeer, result.fastestPeerName.c_str());
            // For bench/run's closing table, with the baseline's engine beside it.
            std::printf("summary\tsprites: %s, engine / fastest peer (%s), process CPU\t%.2f",
                        result.title.c_str(), result.fastestPeerName.c_str(), result.engine / result.fastestPeer);
            if (result.engineBefore > 0) {
                std::printf(" (before %.2f)", result.engineBefore / result.fastestPeer);
            }
            std::printf("\t< 1\n");
        }
        if (result.engine > 0 && result.handWritten > 0) {
            std::printf("summary\tsprites: %s, engine / hand-written loop, process CPU\t%.2f", result.title.c_str(),
                        result.engine / result.handWritten);
            if (result.engineBefore > 0) {
                std::printf(" (before %.2f)", result.engineBefore / result.handWritten);
            }
            std::printf("\t<= 1.1\n");
        }
        if (!result.tunedOverDefault.empty()) {
            std::printf("summary\tsprites: %s, engine under tuned malloc / the default allocator, process CPU "
                        "(median of the rounds)\t%.2f\t-\n",
                        result.title.c_str(), bench::summarise(result.tunedOverDefault).median);
        }
    }
    return 0;
}
