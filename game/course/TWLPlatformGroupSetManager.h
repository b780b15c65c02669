#pragma once

#include <memory>
#include <set>
#include <string>

#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The platform group sets ("PlatformGroupSet.vkj"): each set weighs groups of
// platform patterns (fields named by group ids 1000 to 8999) and may set the
// world's speed rate ("speed", in thousandths). The stage section in force
// names the set for every pattern drawn outside fever.
class TWLPlatformGroupSetManager : public VRKSingleton<TWLPlatformGroupSetManager> {
public:
    static constexpr const char* kFileName = "PlatformGroupSet.vkj";
    static constexpr int kFirstGroupId = 1000;
    static constexpr int kLastGroupId = 8999;

    ~TWLPlatformGroupSetManager() override;

    // Reads the table unless one is held and reload is not 1.
    void loadData(int reload);
    void clear();

    // A new run: no group drawn yet, and fresh stage sections.
    void startRun();
    void reset() { m_currentGroupId = -1; }

    // The group for the next pattern, drawn by weight from the set that the
    // stage section names; the previous group (-1 at the start of a run) when
    // the set has nothing to draw or no set has ever been named.
    int pickGroup();
    // The current set's speed multiplier; an ability raises only the part
    // above normal speed.
    float getSpeedRate();

    const std::string& getCurrentSetId() const { return m_currentSetId; }
    int getCurrentGroupId() const { return m_currentGroupId; }
    bool hasCurrentSet() const { return m_currentSet != nullptr; }

private:
    friend class VRKSingleton<TWLPlatformGroupSetManager>;
    TWLPlatformGroupSetManager() = default;

    void selectCurrentSet();

    std::unique_ptr<TableMap> m_table;
    // Points into the table, which stays until clear.
    const RecordMap* m_currentSet = nullptr;
    int m_currentGroupId = -1;
    std::string m_currentSetId;
    // Set ids the table lacks, each reported once.
    std::set<std::string> m_reportedSetIds;
};

}  // namespace VRKLibrary
