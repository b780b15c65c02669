/*
 * Holds the fever sets: each set, named by a number, maps group ids to draw weights and also
 * carries the fever's timing fields. Construction clears the state, loads the table, keeps the set
 * ids sorted for `hasSet`, and builds the candidate groups once from the first set. A caller picks
 * a set with `selectSet`, then draws with `pickGroup`, which reads only the current set.
 * `m_currentSet` points into `m_table`, so `clearTable` resets it along with the table.
 */
#include "game/course/TWLFeverPlatformGroupSetManager.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/DataTableText.h"

namespace VRKLibrary {

TWLFeverPlatformGroupSetManager::TWLFeverPlatformGroupSetManager() {
    reset();
    reset();
    loadData();
    buildCandidates();
}

TWLFeverPlatformGroupSetManager::~TWLFeverPlatformGroupSetManager() { clearTable(); }

void TWLFeverPlatformGroupSetManager::reset() {
    m_pickedGroupId = -1;
    clearTable();
    m_candidates.clear();
}

void TWLFeverPlatformGroupSetManager::clearTable() {
    m_currentSet = nullptr;
    m_setIds.clear();
    m_table.clear();
}

void TWLFeverPlatformGroupSetManager::loadData() {
    clearTable();
    // The table is cleared first, so a load that fills nothing leaves no sets and no current set.
    VRKJsonManager::getInstance()->loadDataFile(kFileName, m_table);
    std::string listed;
    // The table iterates by name as text, so "10" comes before "9"; the ids are sorted numerically
    // below so that `hasSet` can stop early.
    for (const auto& [name, set] : m_table) {
        const auto id = static_cast<std::int16_t>(dataTextToInt(name));
        m_setIds.push_back(id);
        listed += " " + std::to_string(id);
    }
    std::sort(m_setIds.begin(), m_setIds.end());
    if (!m_table.empty()) {
        engine::GELogDebug("fever sets:%s", listed.c_str());
    }
}

void TWLFeverPlatformGroupSetManager::buildCandidates() {
    // Candidates are built at most once; `reset` empties them so that the next call builds them
    // again.
    if (!m_candidates.empty()) {
        return;
    }
    const GroupDataList& groups = AllToolDataManager::getInstance()->groupDataList();
    if (m_table.empty()) {
        engine::GELog("%s holds no set: no fever group can be drawn", kFileName);
        return;
    }
    // Candidates come only from the first set in text order, so a group that only later sets list
    // is never drawn.
    const RecordMap& firstSet = m_table.begin()->second;
    for (const auto& [groupId, group] : groups.records()) {
        if (findField(firstSet, std::to_string(groupId)) != nullptr) {
            m_candidates.push_back(groupId);
        }
    }
}

bool TWLFeverPlatformGroupSetManager::hasSet(int id) const {
    for (std::int16_t setId : m_setIds) {
        if (setId == id) {
            return true;
        }
        // `m_setIds` is ascending, so once an id is larger than the one asked for, no later id can
        // match.
        if (setId > id) {
            return false;
        }
    }
    return false;
}

void TWLFeverPlatformGroupSetManager::selectSet(int id) {
    const auto found = m_table.find(std::to_string(id));
    if (found != m_table.end()) {
        m_currentSet = &found->second;
    }
}

int TWLFeverPlatformGroupSetManager::pickGroup() {
    if (m_currentSet == nullptr) {
        return m_pickedGroupId;
    }
    // Weights are walked in text order of the group names; the total is kept
    // wide so that large weights in the data cannot overflow it.
    std::map<std::string, int> weights;
    long long total = 0;
    for (std::int16_t groupId : m_candidates) {
        const std::string name = std::to_string(groupId);
        if (const std::string* text = findField(*m_currentSet, name)) {
            const int weight = dataTextToInt(*text);
            weights[name] = weight;
            total += weight;
        }
    }
    // Example: candidates 2 and 10 with weights 5 and 3 give a total of 8 and are walked as "10"
    // then "2". A draw of 4 becomes 1 after "10" and -4 after "2", so group 2 is picked. When the
    // total is 0, no weight makes the draw negative, so the last pick stays.
    long long draw = total >= 1 ? std::rand() % total : 0;
    for (const auto& [name, weight] : weights) {
        draw -= weight;
        if (draw < 0) {
            m_pickedGroupId = dataTextToInt(name);
            break;
        }
    }
    return m_pickedGroupId;
}

int TWLFeverPlatformGroupSetManager::currentSetField(const char* name) {
    if (m_currentSet == nullptr) {
        return -1;
    }
    // `operator[]` adds the field when it is missing, which is why this method is not const.
    return dataTextToInt((*m_currentSet)[name]);
}

}  // namespace VRKLibrary
