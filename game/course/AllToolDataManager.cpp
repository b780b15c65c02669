/*
 * Builds the four level-design tables when the singleton is first created: each list reads its
 * file, and the platform and gondola lists each get their own plain-floor pattern as the answer
 * for ids they lack.
 */
#include "game/course/AllToolDataManager.h"

namespace VRKLibrary {

std::unique_ptr<SPlatformData> AllToolDataManager::makeSafePattern() {
    auto pattern = std::make_unique<SPlatformData>();
    pattern->id = 0;
    pattern->allJellies = 1;
    // Every one of the kColumnCount columns holds '1', under id 0, the same id pickFromGroup
    // answers when no entry wins.
    pattern->layout = std::string(SPlatformData::kColumnCount, '1');
    return pattern;
}

AllToolDataManager::AllToolDataManager()
    : m_jellyDataList(std::make_unique<JellyDataList>()),
      m_platformDataList(std::make_unique<PlatformDataList>()),
      m_gondolaDataList(std::make_unique<PlatformDataList>()) {
    m_jellyDataList->loadFromFile(kJellyFileName);
    m_platformDataList->loadFromFile(kPlatformFileName);
    m_platformDataList->setFallback(makeSafePattern());
    m_groupDataList = std::make_unique<GroupDataList>(kGroupFileName);
    m_gondolaDataList->loadFromFile(kGondolaFileName);
    // A second pattern is made because setFallback takes ownership of the one it is given.
    m_gondolaDataList->setFallback(makeSafePattern());
}

AllToolDataManager::~AllToolDataManager() {
    m_jellyDataList.reset();
    m_platformDataList.reset();
    m_groupDataList.reset();
    m_gondolaDataList.reset();
}

}  // namespace VRKLibrary
