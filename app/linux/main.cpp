#include <cstdio>

#include "GEPoolManager.h"
#include "GEScheduler.h"

// Placeholder entry point until the director and the window exist: runs the
// scheduler for one simulated second so the engine core is exercised.
int main() {
    auto* scheduler = new engine::GEScheduler();
    for (int frame = 0; frame < 60; ++frame) {
        scheduler->update(1.0f / 60.0f);
        engine::GEPoolManager::sharedPoolManager()->pop();
    }
    scheduler->release();
    engine::GEPoolManager::purgePoolManager();
    std::printf("Engine: core ready, no window yet\n");
    return 0;
}
