/*
 * Loads the equipment table into a raw table map, then builds one TWLEquipmentData per key.
 * loadData must run before find, getEquipmentName or collectIdsForLevel return anything. A reload
 * clears both maps first, and fillRecord reads every field through RequiredFields, reporting any
 * that are missing once per record after all reads.
 */
#include "game/course/TWLEquipmentManager.h"

#include "game/course/DataTableText.h"
#include "game/foundation/TWLAppConfig.h"

namespace VRKLibrary {

namespace {

constexpr int kAbilitySlots = 2;

}  // namespace

TWLEquipmentManager::~TWLEquipmentManager() { clear(); }

void TWLEquipmentManager::loadData(int reload) {
    // Only reload 1 forces a reload; any other value keeps an existing table, and a first call
    // always loads.
    if (m_table && reload != 1) {
        return;
    }
    clear();
    m_table = std::make_unique<TableMap>();
    const char* fileName =
        TWLAppConfig::getEdition() == TWLAppConfig::kEditionOther ? kOtherEditionFileName : kFileName;
    VRKJsonManager::getInstance()->loadDataFile(fileName, *m_table);
    for (const auto& [key, fields] : *m_table) {
        const int id = dataTextToInt(key);
        // Keys that convert to the same id share one record; the key later in the table's order
        // overwrites the earlier one's fields.
        std::unique_ptr<TWLEquipmentData>& record = m_records[id];
        if (!record) {
            record = std::make_unique<TWLEquipmentData>();
        }
        fillRecord(*record, id, key, fields, fileName);
    }
}

void TWLEquipmentManager::fillRecord(TWLEquipmentData& record, int id, const std::string& key,
                                     const RecordMap& fields, const char* fileName) {
    RequiredFields required(fields);
    record.id = id;
    record.name = required.text("EquipmentName");
    // For example, id 205 gives group 3 and id 17 gives group 1.
    record.idGroup = id / 100 + 1;
    record.resourceKey = required.text("ResourceKeyString");
    record.requiredLevel = required.integer("RequiredLevel");
    record.purchaseType = required.integer("PurchaseType");
    for (int n = 1; n <= kAbilitySlots; ++n) {
        const std::string suffix = std::to_string(n);
        const int abilityId = required.integer("Id_" + suffix);
        // An id of 0 or below marks an empty slot and adds no ability.
        if (abilityId > 0) {
            TWLAbility ability;
            ability.set(abilityId, required.integer("SubKey_" + suffix), required.integer("Value_" + suffix));
            // Two slots of one ability combine by that ability's rule.
            record.abilities.mergeAbility(&ability);
        }
    }
    record.briefDescription = required.text("BriefDescription");
    record.unlockedDescription = required.text("UnlockedDescription");
    record.detailDescription = required.text("DetailDescription");
    required.reportMissing(fileName, key);
}

void TWLEquipmentManager::clear() {
    m_table.reset();
    m_records.clear();
}

const TWLEquipmentData* TWLEquipmentManager::find(int id) const {
    // 0 is never looked up, so no record answers for an unset id.
    if (id == 0) {
        return nullptr;
    }
    const auto found = m_records.find(id);
    return found == m_records.end() ? nullptr : found->second.get();
}

std::string TWLEquipmentManager::getEquipmentName(int id) const {
    const TWLEquipmentData* record = find(id);
    // The resource key, and an empty string for an unknown id.
    return record == nullptr ? std::string() : record->resourceKey;
}

void TWLEquipmentManager::collectIdsForLevel(int level, std::vector<int>& ids) const {
    for (const auto& [id, record] : m_records) {
        if (record->requiredLevel == level) {
            // Appends in ascending id without clearing ids, so repeated calls accumulate.
            ids.push_back(id);
        }
    }
}

}  // namespace VRKLibrary
