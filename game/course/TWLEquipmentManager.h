#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/course/TWLEquipmentData.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The equipment table: characters, pets and boosts by id, each with up to two
// abilities, for the shop, the lobby, the result screens and the run.
class TWLEquipmentManager : public VRKSingleton<TWLEquipmentManager> {
public:
    static constexpr const char* kFileName = "EquipmentData.vkj";
    // The other edition's table.
    static constexpr const char* kOtherEditionFileName = "EquipmentDataFenwhistle.vkj";

    ~TWLEquipmentManager() override;

    // Reads the table unless one is held and reload is not 1. A record that
    // lacks a required field is reported in one line and keeps empty texts
    // and 0 for what it lacks.
    void loadData(int reload);
    void clear();

    // Null for id 0 and for ids without a record; valid until the next reload.
    const TWLEquipmentData* find(int id) const;
    // The record's resource key; "" without a record.
    std::string getEquipmentName(int id) const;
    // Appends, in ascending id, every record that a player of that level unlocks.
    void collectIdsForLevel(int level, std::vector<int>& ids) const;

private:
    friend class VRKSingleton<TWLEquipmentManager>;
    TWLEquipmentManager() = default;

    static void fillRecord(TWLEquipmentData& record, int id, const std::string& key, const RecordMap& fields,
                           const char* fileName);

    std::unique_ptr<TableMap> m_table;
    std::map<int, std::unique_ptr<TWLEquipmentData>> m_records;
};

}  // namespace VRKLibrary
