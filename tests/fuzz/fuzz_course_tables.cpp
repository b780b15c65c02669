// The stage, platform group set, jelly type set and theme tables come shipped
// or downloaded: whatever they hold, a run must go on through its sections,
// draw groups and jellies and keep its theme clock without a crash or an
// arithmetic fault, whatever the player's level and abilities. The input is
// the four tables in that order, separated by lines of "%%".
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/RunPlayDataSource.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"

using namespace VRKLibrary;

namespace {

constexpr const char* kTables[] = {TWLStageDataManager::kFileName, TWLPlatformGroupSetManager::kFileName,
                                   TWLJellyTypeSetManager::kFileName, TWLThemeManager::kFileName};

std::string g_folder;

// A run of any level with any abilities, in and out of fever.
class FuzzedRun : public RunPlayDataSource {
public:
    int getPlayerLevel() override { return level; }
    bool isFeverMode() override { return fever; }
    int getAbilityValue(int, int) override { return ability; }

    int level = 0;
    bool fever = false;
    int ability = 0;
};

std::vector<std::string> splitTables(const std::string& input) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < std::size(kTables)) {
        const std::size_t end = input.find("\n%%\n", start);
        if (end == std::string::npos) {
            break;
        }
        parts.push_back(input.substr(start, end - start));
        start = end + 4;
    }
    parts.push_back(input.substr(std::min(start, input.size())));
    parts.resize(std::size(kTables));
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every data fault is logged; the lines only slow the fuzzer down.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    g_folder = fuzzfixtures::scratchFolder("runner-fuzz-course-XXXXXX");
    if (g_folder.empty()) {
        std::abort();
    }
    fuzzfixtures::useAsBundle(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> tables = splitTables(std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::ofstream file(g_folder + "/default/" + kTables[i], std::ios::binary | std::ios::trunc);
        file.write(tables[i].data(), static_cast<std::streamsize>(tables[i].size()));
    }
    engine::GEPoolManager::sharedPoolManager()->push();
    FuzzedRun run;
    TWLStageDataManager* stage = TWLStageDataManager::getInstance();
    TWLPlatformGroupSetManager* groups = TWLPlatformGroupSetManager::getInstance();
    TWLJellyTypeSetManager* jellies = TWLJellyTypeSetManager::getInstance();
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    TWLCourseServices::getInstance()->setPlayDataSource(&run);
    stage->loadData(1);
    groups->loadData(1);
    jellies->loadData(1);
    themes->loadData(1);

    const struct {
        int level;
        int ability;
    } runs[] = {{1, 0}, {7, 500}, {-5, -1000}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const auto& r : runs) {
        run.level = r.level;
        run.ability = r.ability;
        std::srand(static_cast<unsigned int>(size));
        groups->startRun();
        themes->startNormal();
        for (int frame = 0; frame < 40; ++frame) {
            run.fever = frame % 10 == 9;
            groups->pickGroup();
            groups->getSpeedRate();
            jellies->chooseJellyId();
            jellies->chooseItemJellyId();
            const float dt = frame % 3 == 0 ? 30.0f : 0.5f;
            stage->update(dt);
            if (themes->update(dt, run.fever) && themes->getCurrentTheme() == nullptr) {
                std::abort();
            }
        }
    }
    TWLCourseServices::getInstance()->setPlayDataSource(nullptr);
    themes->clear();
    engine::GEPoolManager::sharedPoolManager()->pop();
    engine::GESpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}
