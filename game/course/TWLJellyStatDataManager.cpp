/*
 * Loads the jelly stat table into one owned record per jelly id, filled field by field by
 * readRecord, and answers lookups by id and questions about which stages a player level reaches.
 * Records live in m_records until the next reload or clear destroys them, so pointers from find do
 * not outlive a reload.
 */
#include "game/course/TWLJellyStatDataManager.h"

#include "game/course/DataTableText.h"

namespace VRKLibrary {

namespace {

constexpr int kStageCount = 3;

}  // namespace

TWLJellyStatDataManager::~TWLJellyStatDataManager() { clear(); }

void TWLJellyStatDataManager::loadData(int reload) {
    if (m_table && reload != 1) {
        return;
    }
    clear();
    m_table = std::make_unique<TableMap>();
    VRKJsonManager::getInstance()->loadDataFile(kFileName, *m_table);
    for (const auto& [key, fields] : *m_table) {
        const int id = dataTextToInt(key);
        // Keys that convert to the same id share one record, and the later key's fields overwrite
        // the earlier ones.
        std::unique_ptr<TWLJellyStatData>& record = m_records[id];
        if (!record) {
            record = std::make_unique<TWLJellyStatData>();
        }
        readRecord(*record, id, key, fields);
    }
}

void TWLJellyStatDataManager::readRecord(TWLJellyStatData& record, int id, const std::string& key,
                                         const RecordMap& fields) {
    RequiredFields required(fields);
    record.jellyId = id;
    record.jellyName = required.text("JellyName");
    record.resourceKey = required.text("ResourceKeyString");
    record.itemValue = required.integer("ItemValue");
    record.stages.clear();
    for (int i = 0; i < kStageCount; ++i) {
        const std::string suffix = std::to_string(i);
        const int reqLevel = required.integer("ReqLevel_" + suffix);
        const int score = required.integer("Score_" + suffix);
        // Example: ReqLevel_0 0, ReqLevel_1 0 and ReqLevel_2 10 keep stages 0 and 2, so stage
        // indices need not be consecutive.
        if (reqLevel > 0 || i == 0) {
            record.stages.push_back({i, reqLevel, score});
        }
    }
    record.upgradeDescription = required.text("UnlockedDescription");
    // The selection is reset after the stages are rebuilt, so the cached index never points into
    // the old list.
    record.resetSelection();
    required.reportMissing(kFileName, key);
}

void TWLJellyStatDataManager::clear() {
    m_table.reset();
    m_records.clear();
}

TWLJellyStatData* TWLJellyStatDataManager::find(int jellyId) {
    if (jellyId == 0) {
        return nullptr;
    }
    const auto found = m_records.find(jellyId);
    return found == m_records.end() ? nullptr : found->second.get();
}

bool TWLJellyStatDataManager::hasUpgradeAt(int jellyId, int level) {
    const TWLJellyStatData* record = find(jellyId);
    if (record == nullptr) {
        return false;
    }
    for (const TWLJellyStatData::Stage& stage : record->stages) {
        // A stage with required level 0 is the starting stage, not an upgrade.
        if (stage.reqLevel != 0 && stage.reqLevel <= level) {
            return true;
        }
    }
    return false;
}

void TWLJellyStatDataManager::collectUnlocksAt(int level, std::vector<int>& jellyIds) const {
    for (const auto& [id, record] : m_records) {
        for (const TWLJellyStatData::Stage& stage : record->stages) {
            if (stage.reqLevel == level) {
                jellyIds.push_back(id);
                // The break appends a jelly once, even when two of its stages start at the same
                // level.
                break;
            }
        }
    }
}

void TWLJellyStatDataManager::selectLevelForAll(int level) {
    for (auto& [id, record] : m_records) {
        record->selectLevel(level);
    }
}

}  // namespace VRKLibrary
