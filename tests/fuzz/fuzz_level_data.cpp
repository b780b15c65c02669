// The level-design files come shipped or downloaded, and may be cut short or
// corrupt: every input must load without over-reading, and what loads must
// keep the promises the platform and jelly managers rely on (12 columns, at
// most 25 jelly slots, a code per height, a jelly layout to draw from). The
// same bytes are read as each of the three record kinds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/course/AllToolDataManager.h"
#include "game/course/DataList.h"
#include "game/course/GroupDataList.h"

using VRKLibrary::GroupDataList;
using VRKLibrary::JellyDataList;
using VRKLibrary::PlatformDataList;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every dropped record is logged; the lines only slow the fuzzer down.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlatformDataList patterns;
    patterns.setFallback(VRKLibrary::AllToolDataManager::makeSafePattern());
    patterns.loadFromBytes(data, size, "PlatformData.txt");
    JellyDataList jellies;
    jellies.loadFromBytes(data, size, "JellyData.txt");
    GroupDataList groups;
    groups.loadFromBytes(data, size, "GroupData.txt");

    for (const auto& [id, pattern] : patterns.records()) {
        if (pattern->id != id || pattern->layout.size() != VRKLibrary::SPlatformData::kColumnCount ||
            (pattern->allJellies == 0 && pattern->jellyIds.empty())) {
            std::abort();
        }
        for (std::int16_t jellyId : pattern->jellyIds) {
            jellies.at(jellyId);
        }
    }
    for (const auto& [id, layout] : jellies.records()) {
        if (layout->id != id || layout->heights.size() > VRKLibrary::SJellyData::kMaxSlots ||
            layout->codes.size() < layout->heights.size()) {
            std::abort();
        }
    }
    for (const auto& [id, group] : groups.records()) {
        const int patternId = groups.pickFromGroup(id);
        if (patterns.at(static_cast<std::int16_t>(patternId)) == nullptr) {
            std::abort();
        }
    }
    return 0;
}
