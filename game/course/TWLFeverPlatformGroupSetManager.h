#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The fever sets ("FeverPlatformGroupSet.vkj"): while a fever lasts the
// course is drawn from the current set's weighted groups. A set also holds
// the fever's "TotalTime" and "PenaltyTime". Only groups that the first set
// (lowest name as text) lists can be drawn in any set.
class TWLFeverPlatformGroupSetManager : public VRKSingleton<TWLFeverPlatformGroupSetManager> {
public:
    static constexpr const char* kFileName = "FeverPlatformGroupSet.vkj";

    ~TWLFeverPlatformGroupSetManager() override;

    // Forgets the picked group, the table and the candidates.
    void reset();
    bool hasSet(int id) const;
    // The set named by id becomes current; an id without a set keeps the current one.
    void selectSet(int id);
    // The group for the next fever pattern, drawn by weight among the
    // candidates that the current set lists; the last group picked (-1 for
    // none) when nothing can be drawn, such as before any set was selected.
    int pickGroup();
    // The current set's field; -1 with no current set, 0 when it lacks the
    // field (which is then added empty).
    int getTotalTime() { return currentSetField("TotalTime"); }
    int getPenaltyTime() { return currentSetField("PenaltyTime"); }

    const std::vector<std::int16_t>& setIds() const { return m_setIds; }
    const std::vector<std::int16_t>& candidateGroupIds() const { return m_candidates; }
    int pickedGroupId() const { return m_pickedGroupId; }

private:
    friend class VRKSingleton<TWLFeverPlatformGroupSetManager>;
    TWLFeverPlatformGroupSetManager();

    void clearTable();
    void loadData();
    void buildCandidates();
    int currentSetField(const char* name);

    TableMap m_table;
    RecordMap* m_currentSet = nullptr;
    // Ascending.
    std::vector<std::int16_t> m_setIds;
    int m_pickedGroupId = -1;
    std::vector<std::int16_t> m_candidates;
};

}  // namespace VRKLibrary
