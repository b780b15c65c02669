#include "game/course/TWLLevelContentsDataManager.h"

#include <algorithm>

#include "game/course/DataTableText.h"

namespace VRKLibrary {

void TWLLevelContentsDataManager::loadData() {
    VRKJsonManager::getInstance()->loadDataFile(kFileName, m_table);
    m_loaded = true;
}

void TWLLevelContentsDataManager::loadData(bool reload) {
    if (m_loaded && !reload) {
        return;
    }
    loadData();
}

int TWLLevelContentsDataManager::field(int level, const char* name) {
    const RecordMap& record = m_table[std::to_string(level)];
    const std::string* text = findField(record, name);
    return text == nullptr ? 0 : dataTextToInt(*text);
}

int TWLLevelContentsDataManager::getMaxLevel() {
    if (m_maxLevel != -1) {
        return m_maxLevel;
    }
    int highest = 0;
    for (const auto& [key, record] : m_table) {
        highest = std::max(highest, dataTextToInt(key));
    }
    m_maxLevel = highest;
    return m_maxLevel;
}

}  // namespace VRKLibrary
