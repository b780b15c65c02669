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
    // Looked up without inserting: an empty record would count as a level
    // and let the level-up go past the table's last level.
    const auto found = m_table.find(std::to_string(level));
    if (found == m_table.end()) {
        return 0;
    }
    const std::string* text = findField(found->second, name);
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
