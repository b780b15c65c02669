#pragma once

#include <cstdint>
#include <memory>

#include "game/course/DataList.h"
#include "game/course/GroupDataList.h"
#include "game/course/SJellyData.h"
#include "game/course/SPlatformData.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

using PlatformDataList = DataList<std::int16_t, SPlatformData>;
using JellyDataList = DataList<std::int16_t, SJellyData>;

// The level-design tables: platform patterns, jelly layouts, groups of
// patterns and the gondola table (platform format, kept but not read). All
// four files are read once, when the manager is first asked for, and kept.
class AllToolDataManager : public VRKSingleton<AllToolDataManager> {
public:
    static constexpr const char* kJellyFileName = "JellyData.txt";
    static constexpr const char* kPlatformFileName = "PlatformData.txt";
    static constexpr const char* kGroupFileName = "GroupData.txt";
    static constexpr const char* kGondolaFileName = "GondolaData.txt";

    // What a pattern lookup answers for an id the data lacks: plain floor.
    static std::unique_ptr<SPlatformData> makeSafePattern();

    ~AllToolDataManager() override;

    const JellyDataList& jellyDataList() const { return *m_jellyDataList; }
    const PlatformDataList& platformDataList() const { return *m_platformDataList; }
    const PlatformDataList& gondolaDataList() const { return *m_gondolaDataList; }
    const GroupDataList& groupDataList() const { return *m_groupDataList; }

private:
    friend class VRKSingleton<AllToolDataManager>;
    AllToolDataManager();

    std::unique_ptr<JellyDataList> m_jellyDataList;
    std::unique_ptr<PlatformDataList> m_platformDataList;
    std::unique_ptr<PlatformDataList> m_gondolaDataList;
    std::unique_ptr<GroupDataList> m_groupDataList;
};

}  // namespace VRKLibrary
