#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/course/TWLJellyStatData.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The jelly stat table "JellyStatData.vkj", by jelly id: scores by upgrade
// stage, item values, names and which jellies unlock at a player level.
class TWLJellyStatDataManager : public VRKSingleton<TWLJellyStatDataManager> {
public:
    static constexpr const char* kFileName = "JellyStatData.vkj";

    ~TWLJellyStatDataManager() override;

    // Reads the table unless one is held and reload is not 1. A record that
    // lacks a required field is reported in one line and keeps empty texts
    // and 0 for what it lacks.
    void loadData(int reload);
    void clear();

    // Null for id 0 and ids without a record.
    TWLJellyStatData* find(int jellyId);
    // The jelly has a stage with a required level that is not 0 and at most level.
    bool hasUpgradeAt(int jellyId, int level);
    // Appends, in ascending id, every jelly with a stage that starts exactly at level.
    void collectUnlocksAt(int level, std::vector<int>& jellyIds) const;
    void selectLevelForAll(int level);

    // The player's level, which the account layer registers once it holds a
    // player (0 without a player).
    void setPlayerLevelSource(std::function<int()> source) { m_playerLevel = std::move(source); }
    int getPlayerLevel() const { return m_playerLevel ? m_playerLevel() : 0; }

private:
    friend class VRKSingleton<TWLJellyStatDataManager>;
    TWLJellyStatDataManager() = default;

    static void readRecord(TWLJellyStatData& record, int id, const std::string& key, const RecordMap& fields);

    std::unique_ptr<TableMap> m_table;
    std::map<int, std::unique_ptr<TWLJellyStatData>> m_records;
    std::function<int()> m_playerLevel;
};

}  // namespace VRKLibrary
