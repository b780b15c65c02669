#include "engine/platform/linux/SoftwareRasterizerThreads.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {
// Up to this many pixels, one thread shades the heaviest frames (a run at
// 568x320) in well under half a 60 Hz frame.
constexpr long kMostPixelsOnDrawingThread = 256L * 1024L;
constexpr const char* kThreadsSetting = "LP_NUM_THREADS";
}  // namespace

int rasterizerThreadsForView(int widthInPixels, int heightInPixels) {
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        return -1;
    }
    const long pixels = static_cast<long>(widthInPixels) * static_cast<long>(heightInPixels);
    return pixels <= kMostPixelsOnDrawingThread ? 0 : -1;
}

void chooseRasterizerThreads(int widthInPixels, int heightInPixels) {
    const int threads = rasterizerThreadsForView(widthInPixels, heightInPixels);
    if (threads >= 0) {
        // A value the environment already holds stays.
        ::setenv(kThreadsSetting, std::to_string(threads).c_str(), 0);
    }
}

}  // namespace engine
