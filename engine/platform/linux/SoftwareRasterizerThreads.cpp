#include "engine/platform/linux/SoftwareRasterizerThreads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine {

namespace {
// Up to this many pixels, one thread shades the heaviest frames (a run at
// 568x320) in well under half a 60 Hz frame; a larger view gets a thread
// for each such share.
constexpr long kPixelsPerThread = 256L * 1024L;
constexpr const char* kThreadsSetting = "LP_NUM_THREADS";
}  // namespace

int usableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return CPU_COUNT(&allowed);
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int rasterizerThreadsForView(int widthInPixels, int heightInPixels, int processors) {
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        return -1;
    }
    const long pixels = static_cast<long>(widthInPixels) * static_cast<long>(heightInPixels);
    if (pixels <= kPixelsPerThread) {
        return 0;
    }
    const long shares = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
    // More threads than processors only take turns.
    return static_cast<int>(std::min<long>(shares, std::max(processors, 1)));
}

void chooseRasterizerThreads(int widthInPixels, int heightInPixels) {
    const int threads = rasterizerThreadsForView(widthInPixels, heightInPixels, usableProcessors());
    if (threads >= 0) {
        // A value the environment already holds stays.
        ::setenv(kThreadsSetting, std::to_string(threads).c_str(), 0);
    }
}

}  // namespace engine
