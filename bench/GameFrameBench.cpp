// The game as a player runs it: the `game` program, headless, from its title
// through the offline start-up to the lobby, and into a run by a press on
// Play. What a frame of the lobby and of a run costs is told apart from the
// start-up by playing the same script to two lengths and taking the
// difference, so the figures hold every thread the program has (the software
// GL driver draws on threads of its own) and nothing of the program is
// changed for the measurement. With --baseline the same script plays the
// game of another build (the code before a change) in the same rounds,
// interleaved, under the same conditions: glibc's default allocator, as a
// player has it, and the driver threads today's game gives a view of that
// size.
//
//   game_frame_bench --game PROGRAM [--baseline PROGRAM] [--rounds N]
//
// Each play starts with a data directory of its own. The lobby's plays begin
// as a new offline player's first start; a run's plays begin with the
// tutorial switched off in the settings, so the run is not held by its tips,
// and before any timing a screenshot at the end of each run's window shows
// that the runner is running. A game that takes a seed and a clock plays the
// same course from the same moment in every play, so its run frames are the
// same frames from one play to the next.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchWorker.h"
#include "engine/platform/linux/DecodedImage.h"
#include "engine/platform/linux/PngCodec.h"
#include "engine/platform/linux/SoftwareRasterizerThreads.h"

extern char** environ;

namespace {

// Frames of the script: the lobby is up by frame 150 at both sizes; a press
// on Play at frame 200 spends a life and the run is under way by 400, and
// lasts well past 600.
constexpr int kPlayFrame = 200;
constexpr int kLobbyFrom = 200;
constexpr int kRunFrom = 400;
constexpr int kMeasuredFrames = 180;

// The runner is running when this share of the view's pixels changes
// between two frames this far apart at the window's end. A tip standing
// still changes a few thousandths (its pointing hand); a run moves tenths.
constexpr int kRunningCheckFrames = 2;
constexpr double kRunningShare = 0.02;

// The settings of a player who switched the tutorial off: the global
// setting and the offline player's own flag (the offline server makes every
// offline player member 1).
constexpr const char* kTutorialOffSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<userDefaultRoot><ExistSettingData>true</ExistSettingData><BGMSetting>true</BGMSetting>"
    "<EffectSetting>true</EffectSetting><TutorialSetting>false</TutorialSetting>"
    "<T_TTRLOOFST_1>0</T_TTRLOOFST_1></userDefaultRoot>\n";

// What glibc's allocator is told in the play of a scene that asks for it.
const char* const kTunedMalloc[][2] = {
    {"MALLOC_MMAP_THRESHOLD_", "268435456"},
    {"MALLOC_TRIM_THRESHOLD_", "1073741824"},
    {"MALLOC_TOP_PAD_", "16777216"},
};

struct Scene {
    const char* name;
    int width;
    int height;
    // Where Play is, in design points, or null for the lobby alone.
    const char* play;
    int from;
    // The goal, whole-process CPU per frame in microseconds (0: none).
    double goal;
    // Played under large-block malloc settings in place of glibc's
    // defaults, by today's game only: they must not change what a frame costs.
    bool tunedMalloc = false;
};

const Scene kScenes[] = {
    {"lobby 568x320", 568, 320, nullptr, kLobbyFrom, 1500},
    {"run 568x320", 568, 320, "478,36", kRunFrom, 2500},
    // Right after the same run under the defaults, so the two see the same
    // moments of the machine's load.
    {"run 568x320, tuned malloc", 568, 320, "478,36", kRunFrom, 0, true},
    {"lobby 960x640", 960, 640, nullptr, kLobbyFrom, 0},
    {"run 960x640", 960, 640, "390,36", kRunFrom, 10000},
};
constexpr std::size_t kSceneCount = sizeof kScenes / sizeof kScenes[0];
constexpr std::size_t kDefaultMallocRun = 1;
constexpr std::size_t kTunedMallocRun = 2;
// Plays of one frame per round, for the start-up's figure.
constexpr int kStartUpPlays = 3;

// What one play of the game cost, in microseconds; the times to lines of its
// output, from its start.
struct Play {
    bool ok = false;
    double process = 0;
    double mainThread = 0;
    double wall = 0;
    double firstFrame = -1;
    double lobby = -1;
    // Draw calls of the last frame, as the game says (-1: it does not).
    double draws = -1;
};

// User and system CPU of one thread of a process that has exited but is not
// reaped yet, from /proc: the scheduler's nanoseconds where the kernel keeps
// them, else clock ticks (10 ms each, too coarse for a thread that does little).
double threadMicroseconds(pid_t pid) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
    std::ifstream schedule(task + "/schedstat");
    unsigned long long nanoseconds = 0;
    if (schedule >> nanoseconds) {
        return static_cast<double>(nanoseconds) / 1e3;
    }
    std::ifstream file(task + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's name (which may hold blanks) in brackets.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int i = 3; i <= 13 && fields >> field; ++i) {
    }
    fields >> user >> system;
    return static_cast<double>(user + system) * 1e6 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A data directory of its own for one play, removed with it.
class DataDirectory {
public:
    // With tutorialOff the settings already hold the tutorial switched off.
    explicit DataDirectory(bool tutorialOff) {
        char pattern[] = "/tmp/game-frame-bench-XXXXXX";
        if (const char* made = ::mkdtemp(pattern)) {
            m_root = made;
        }
        if (!m_root.empty() && tutorialOff && ::mkdir(path().c_str(), 0700) == 0) {
            std::ofstream(path() + "/UserDefault.xml") << kTutorialOffSettings;
        }
    }
    ~DataDirectory() {
        if (m_root.empty()) {
            return;
        }
        pid_t pid = 0;
        const char* argv[] = {"rm", "-rf", "--", m_root.c_str(), nullptr};
        if (::posix_spawnp(&pid, "rm", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    std::string path() const { return m_root + "/data"; }
    // A file beside the data directory, for the play's screenshot.
    std::string scratch(const char* name) const { return m_root + "/" + name; }

private:
    std::string m_root;
};

// This process's environment with the given variables set (a value) or
// removed (none), for a program it starts.
class Environment {
public:
    void set(const std::string& name, std::optional<std::string> value) {
        m_changes.emplace_back(name, std::move(value));
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> result;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            const bool changed = std::any_of(m_changes.begin(), m_changes.end(),
                                             [&name](const auto& change) { return change.first == name; });
            if (!changed) {
                result.push_back(text);
            }
        }
        for (const auto& [name, value] : m_changes) {
            if (value) {
                result.push_back(name + "=" + *value);
            }
        }
        return result;
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_changes;
};

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program with its output and errors on a pipe, whose reading end
// goes to readEnd; the child's pid, or -1 when it could not be started.
pid_t spawnReading(std::vector<std::string> arguments, const Environment& environment, int* readEnd) {
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<std::string> entries = environment.entries();
    std::vector<char*> envp = pointersTo(entries);
    int output[2];
    if (::pipe(output) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return -1;
    }
    *readEnd = output[0];
    return pid;
}

// The program's help text (empty when it cannot be started).
std::string helpText(const std::string& game) {
    int output = -1;
    const pid_t pid = spawnReading({game, "--help"}, Environment(), &output);
    if (pid < 0) {
        return std::string();
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(output, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

// What a game's help says it can be asked.
struct Options {
    // Shades only the frames it reads back unless asked to shade them all.
    bool drawEveryFrame = false;
    // Takes --seed and --clock.
    bool repeatable = false;
};

// The environment every play of the scene gets: the driver threads today's
// game gives a view of that size (an older game decides otherwise by itself)
// and glibc's allocator as the scene asks.
Environment sceneEnvironment(const Scene& scene) {
    Environment environment;
    const int threads = engine::rasterizerThreadsForView(scene.width, scene.height, engine::usableProcessors());
    environment.set("LP_NUM_THREADS",
                    threads >= 0 ? std::optional<std::string>(std::to_string(threads)) : std::nullopt);
    for (const auto& setting : kTunedMalloc) {
        environment.set(setting[0], scene.tunedMalloc ? std::optional<std::string>(setting[1]) : std::nullopt);
    }
    return environment;
}

// Plays the game for `frames` frames with the scene's script and measures it;
// with a screenshot path it writes the last frame there.
Play play(const std::string& game, const Options& options, const Scene& scene, int frames,
          const std::string& screenshot = std::string()) {
    Play result;
    const DataDirectory data(scene.play != nullptr);
    std::vector<std::string> arguments = {game, "--headless", "--frames", std::to_string(frames), "--size",
                                          std::to_string(scene.width) + "x" + std::to_string(scene.height),
                                          "--data-dir", data.path()};
    if (options.drawEveryFrame) {
        arguments.push_back("--draw-every-frame");
    }
    if (options.repeatable) {
        for (const char* argument : {"--seed", "1", "--clock", "1800000000"}) {
            arguments.push_back(argument);
        }
    }
    if (scene.play != nullptr) {
        arguments.push_back("--click");
        arguments.push_back(std::string(scene.play) + "@" + std::to_string(kPlayFrame));
    }
    if (!screenshot.empty()) {
        arguments.push_back("--screenshot");
        arguments.push_back(screenshot);
    }
    const double start = bench::nowMicroseconds();
    int output = -1;
    const pid_t pid = spawnReading(std::move(arguments), sceneEnvironment(scene), &output);
    if (pid < 0) {
        return result;
    }
    // The game says when its first frame is drawn (a developer's line); the
    // lobby's data tables are loaded the frame before the lobby shows.
    std::FILE* lines = ::fdopen(output, "r");
    char line[4096];
    while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr) {
        const double now = bench::nowMicroseconds() - start;
        if (result.firstFrame < 0 && std::strstr(line, "the first frame is drawn") != nullptr) {
            result.firstFrame = now;
        }
        if (result.lobby < 0 && std::strstr(line, "the game's data tables are loaded") != nullptr) {
            result.lobby = now;
        }
        unsigned long draws = 0;
        if (const char* said = std::strstr(line, "the last frame made ")) {
            if (std::sscanf(said, "the last frame made %lu draw calls", &draws) == 1) {
                result.draws = static_cast<double>(draws);
            }
        }
    }
    if (lines != nullptr) {
        std::fclose(lines);
    }
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == 0) {
        result.mainThread = threadMicroseconds(pid);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.wall = bench::nowMicroseconds() - start;
    result.process = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::optional<engine::DecodedImage> readPicture(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    engine::DecodedImage image;
    if (bytes.empty() || !engine::PngCodec::decode(bytes.data(), bytes.size(), image)) {
        return std::nullopt;
    }
    return image;
}

// The share of pixels whose colour differs between two pictures of one size
// by more than rounding would; below zero when they cannot be compared.
double changedShare(const engine::DecodedImage& a, const engine::DecodedImage& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size() || a.pixels.empty()) {
        return -1;
    }
    constexpr int kTolerance = 8;
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a.pixels[i + c]) - static_cast<int>(b.pixels[i + c])) > kTolerance) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(a.pixels.size() / 4);
}

// Whether the runner is running at the end of the scene's window, from the
// screenshots of two plays that end that far apart; says what it found.
bool runnerRunsAtWindowEnd(const std::string& game, const Options& options, const Scene& scene,
                           const std::string& label) {
    const int last = scene.from + kMeasuredFrames;
    const DataDirectory pictures(false);
    const std::string before = pictures.scratch("before.png");
    const std::string after = pictures.scratch("after.png");
    const bool played = play(game, options, scene, last - kRunningCheckFrames, before).ok &&
                        play(game, options, scene, last, after).ok;
    const std::optional<engine::DecodedImage> first = played ? readPicture(before) : std::nullopt;
    const std::optional<engine::DecodedImage> second = played ? readPicture(after) : std::nullopt;
    const double share = first && second ? changedShare(*first, *second) : -1;
    if (share < 0) {
        std::printf("  %s, %s: no screenshots of frames %d and %d to compare\n", label.c_str(), scene.name,
                    last - kRunningCheckFrames, last);
        return false;
    }
    const bool running = share >= kRunningShare;
    std::printf("  %s, %s: %.1f%% of the pixels change from frame %d to %d: %s\n", label.c_str(), scene.name,
                share * 100, last - kRunningCheckFrames, last,
                running ? "the runner runs" : "THE RUN STANDS STILL (a tip, a pause or its end)");
    return running;
}

struct Contender {
    std::string label;
    std::string game;
    Options options;
    // Per scene: the per-frame figures of each round.
    std::vector<std::vector<double>> process;
    std::vector<std::vector<double>> mainThread;
    std::vector<std::vector<double>> wall;
    std::vector<std::vector<double>> draws;
    std::vector<double> firstFrame;
    std::vector<double> lobby;
    // Process CPU of a play of one frame, start to exit.
    std::vector<double> oneFrame;
    // Per round, a run frame under tuned malloc settings over one under the
    // default allocator.
    std::vector<double> tunedOverDefault;
};

Contender contenderOf(const char* label, const char* game) {
    Contender contender;
    contender.label = label;
    contender.game = game;
    return contender;
}

double median(const std::vector<double>& values) { return bench::summarise(values).median; }

// For bench/run's closing table: what, today (with the baseline and the
// ratio where there is one), the goal.
void printSummary(const std::string& what, double today, double before, const std::string& goal,
                  const char* format = "%.0f") {
    char value[64];
    std::snprintf(value, sizeof value, format, today);
    std::printf("summary\t%s\t%s", what.c_str(), value);
    if (before > 0) {
        std::snprintf(value, sizeof value, format, before);
        std::printf(" (before %s, %.2fx)", value, today / before);
    }
    std::printf("\t%s\n", goal.empty() ? "-" : goal.c_str());
}

std::string atMost(double goal) {
    return goal > 0 ? "<= " + std::to_string(static_cast<long>(goal)) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    std::vector<Contender> contenders;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--game") == 0 && hasValue) {
            contenders.insert(contenders.begin(), contenderOf("today", argv[++i]));
        } else if (std::strcmp(argv[i], "--baseline") == 0 && hasValue) {
            contenders.push_back(contenderOf("before", argv[++i]));
        } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s --game PROGRAM [--baseline PROGRAM] [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (contenders.empty() || contenders.front().label != "today") {
        std::fprintf(stderr, "%s: --game names the game to measure\n", argv[0]);
        return 2;
    }
    ::unsetenv("DISPLAY");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("RUNNER_DEBUG_LOG", "1", 1);
    for (Contender& contender : contenders) {
        const std::string help = helpText(contender.game);
        const auto lists = [&help](const char* option) { return help.find(option) != std::string::npos; };
        contender.options.drawEveryFrame = lists("--draw-every-frame");
        contender.options.repeatable = lists("--seed") && lists("--clock");
        contender.process.resize(kSceneCount);
        contender.mainThread.resize(kSceneCount);
        contender.wall.resize(kSceneCount);
        contender.draws.resize(kSceneCount);
    }
    std::printf("The game, headless, a frame of the lobby and of a run: CPU time of the whole process (every "
                "thread) and of its main thread,\nand the wall-clock time, as the difference between plays %d "
                "frames apart, medians of %d rounds, interleaved.\nEvery play runs under glibc's default "
                "allocator (but the tuned row: %s=%s and the like) and the driver threads\ntoday's game gives "
                "its view (LP_NUM_THREADS=0 up to 512x512 pixels, a thread per 512x512 beyond); a run's plays start with the tutorial "
                "off.\n",
                kMeasuredFrames, rounds, kTunedMalloc[0][0], kTunedMalloc[0][1]);
    for (const Contender& contender : contenders) {
        if (!contender.options.repeatable) {
            std::printf("  %s: the game takes no seed, so its runs cross different stretches of course.\n",
                        contender.label.c_str());
        }
    }

    // A window that is not a run measures nothing the table claims.
    std::printf("\nThe runner at the end of each run's window, by screenshots:\n");
    bool running = true;
    for (const Scene& scene : kScenes) {
        for (const Contender& contender : contenders) {
            if (scene.play != nullptr && !scene.tunedMalloc) {
                running = runnerRunsAtWindowEnd(contender.game, contender.options, scene, contender.label) &&
                          running;
            }
        }
    }
    if (!running) {
        std::fprintf(stderr, "%s: a run's window does not show a running runner; its figures would mean "
                             "nothing\n", argv[0]);
        return 1;
    }

    for (int round = 0; round < rounds; ++round) {
        // Today's run frame under the default allocator in this round.
        double defaultMallocFrame = 0;
        for (std::size_t s = 0; s < kSceneCount; ++s) {
            const Scene& scene = kScenes[s];
            for (std::size_t k = 0; k < contenders.size(); ++k) {
                Contender& contender = contenders[(k + static_cast<std::size_t>(round)) % contenders.size()];
                if (scene.tunedMalloc && &contender != &contenders.front()) {
                    continue;
                }
                const Play shorter = play(contender.game, contender.options, scene, scene.from);
                const Play longer = play(contender.game, contender.options, scene, scene.from + kMeasuredFrames);
                if (!shorter.ok || !longer.ok) {
                    // A play that ends early (or crashes) loses its round,
                    // not the whole table.
                    std::printf("  %s: the game %s did not play %s to its end (round %d)\n",
                                contender.label.c_str(), contender.game.c_str(), scene.name, round + 1);
                    continue;
                }
                const double process = (longer.process - shorter.process) / kMeasuredFrames;
                contender.process[s].push_back(process);
                if (&contender == &contenders.front() && s == kDefaultMallocRun) {
                    defaultMallocFrame = process;
                }
                if (s == kTunedMallocRun && defaultMallocFrame > 0) {
                    contender.tunedOverDefault.push_back(process / defaultMallocFrame);
                }
                contender.mainThread[s].push_back((longer.mainThread - shorter.mainThread) / kMeasuredFrames);
                contender.wall[s].push_back((longer.wall - shorter.wall) / kMeasuredFrames);
                if (longer.draws >= 0) {
                    contender.draws[s].push_back(longer.draws);
                }
                for (const Play* each : {&shorter, &longer}) {
                    if (each->firstFrame >= 0) {
                        contender.firstFrame.push_back(each->firstFrame);
                    }
                    if (each->lobby >= 0 && scene.play == nullptr) {
                        contender.lobby.push_back(each->lobby);
                    }
                }
                for (int i = 0; s == 0 && i < kStartUpPlays; ++i) {
                    const Play start = play(contender.game, contender.options, scene, 1);
                    if (start.ok) {
                        contender.oneFrame.push_back(start.process);
                    }
                }
            }
        }
    }

    std::printf("\n  %-26s %-8s %14s %14s %12s %11s %11s\n", "", "", "process us", "main us", "process/main",
                "wall us", "draw calls");
    bool tooShort = false;
    for (std::size_t s = 0; s < kSceneCount; ++s) {
        for (const Contender& contender : contenders) {
            if (contender.process[s].empty()) {
                continue;
            }
            const double process = median(contender.process[s]);
            const double mainThread = median(contender.mainThread[s]);
            // The main thread's share of a frame can drown in the spread of
            // its start-up: then there is no figure to show.
            char mainText[32] = "too short";
            char ratioText[32] = "-";
            if (mainThread > 0) {
                std::snprintf(mainText, sizeof mainText, "%.0f", mainThread);
                std::snprintf(ratioText, sizeof ratioText, "%.1f", process / mainThread);
            } else {
                tooShort = true;
            }
            // A game that does not say how many draw calls it made shows "-".
            const std::string draws =
                contender.draws[s].empty() ? std::string("-") : std::to_string(std::lround(median(contender.draws[s])));
            std::printf("  %-26s %-8s %14.0f %14s %12s %11.0f %11s\n", kScenes[s].name, contender.label.c_str(),
                        process, mainText, ratioText, median(contender.wall[s]), draws.c_str());
        }
    }
    if (tooShort) {
        std::printf("  (too short: over %d frames the main thread's CPU differs by less than its spread from one "
                    "start-up to the next)\n",
                    kMeasuredFrames);
    }
    // A headless game holds its frames while the offline server answers; a
    // build that waits out the server's second in real time counts it here.
    std::printf("\n  Start-up, medians: process CPU of a play of one frame, start to exit; milliseconds from the "
                "program's start to its first frame and\n  to the lobby's data tables (a build that waits out "
                "the offline server's second an answer in real time counts those waits):\n");
    const auto milliseconds = [](const std::vector<double>& values) {
        return values.empty() ? std::string("-") : std::to_string(static_cast<long>(median(values) / 1000.0));
    };
    for (const Contender& contender : contenders) {
        // A game that does not say when its first frame is drawn shows "-".
        std::printf("  %-8s one frame %8s ms CPU   first frame %8s   lobby %8s\n", contender.label.c_str(),
                    milliseconds(contender.oneFrame).c_str(), milliseconds(contender.firstFrame).c_str(),
                    milliseconds(contender.lobby).c_str());
    }

    const Contender& today = contenders.front();
    const Contender* before = contenders.size() > 1 ? &contenders[1] : nullptr;
    for (std::size_t s = 0; s < kSceneCount; ++s) {
        if (today.process[s].empty() || kScenes[s].tunedMalloc) {
            continue;
        }
        const double beforeProcess =
            before != nullptr && !before->process[s].empty() ? median(before->process[s]) : 0.0;
        printSummary(std::string("game: ") + kScenes[s].name + ", us of process CPU per frame",
                     median(today.process[s]), beforeProcess, atMost(kScenes[s].goal));
        if (!today.draws[s].empty()) {
            const double beforeDraws =
                before != nullptr && !before->draws[s].empty() ? median(before->draws[s]) : 0.0;
            printSummary(std::string("game: ") + kScenes[s].name + ", draw calls per frame",
                         median(today.draws[s]), beforeDraws, std::string());
        }
    }
    if (!today.tunedOverDefault.empty()) {
        printSummary("game: run 568x320, process CPU per frame under tuned malloc settings / the default allocator "
                     "(median of the rounds)",
                     median(today.tunedOverDefault), 0, "0.95 to 1.05", "%.2f");
    }
    const auto startUp = [&](const char* what, std::vector<double> Contender::*times, const std::string& goal) {
        if (!(today.*times).empty()) {
            const double beforeTime =
                before != nullptr && !((*before).*times).empty() ? median((*before).*times) / 1000.0 : 0.0;
            printSummary(what, median(today.*times) / 1000.0, beforeTime, goal);
        }
    };
    startUp("game: start-up, ms of process CPU of a play of one frame", &Contender::oneFrame,
            before != nullptr ? "<= before" : "");
    startUp("game: start-up to the first frame, ms", &Contender::firstFrame, "");
    startUp("game: start-up to the lobby's data tables, ms", &Contender::lobby, "");
    return 0;
}
