/*
 * Forwards each run query to the registered play data source and falls back to 0, false or the
 * static bonus word when none is set, so callers may ask between runs. getPlayerLevel alone goes
 * to the jelly stat manager and ignores the play data.
 */
#include "game/course/TWLCourseServices.h"

#include "game/course/RunPlayDataSource.h"
#include "game/course/TWLJellyStatDataManager.h"

namespace VRKLibrary {

TWLCourseServices::~TWLCourseServices() = default;

int TWLCourseServices::getRunPlayerLevel() {
    return m_playData != nullptr ? m_playData->getPlayerLevel() : 0;
}

bool TWLCourseServices::isFeverMode() {
    return m_playData != nullptr && m_playData->isFeverMode();
}

int TWLCourseServices::getAbilityValue(int abilityId, int subKey) {
    return m_playData != nullptr ? m_playData->getAbilityValue(abilityId, subKey) : 0;
}

int TWLCourseServices::getPetSkillAbilityId() {
    return m_playData != nullptr ? m_playData->getPetSkillAbilityId() : 0;
}

int TWLCourseServices::getPetSkillChance() {
    return m_playData != nullptr ? m_playData->getPetSkillChance() : 0;
}

int TWLCourseServices::getPetSkillItemJellyId() {
    return m_playData != nullptr ? m_playData->getPetSkillItemJellyId() : 0;
}

int TWLCourseServices::getBonusLetterCount() {
    if (m_playData != nullptr) {
        return m_playData->getBonusLetterCount();
    }
    // Without play data, the count and letters come from RunPlayDataSource's own constant and
    // static lookup, so the word is still spelled out.
    return RunPlayDataSource::kBonusLetterCount;
}

std::string TWLCourseServices::getBonusLetter(int index) {
    if (m_playData != nullptr) {
        return m_playData->getBonusLetter(index);
    }
    return RunPlayDataSource::bonusWordLetter(index);
}

int TWLCourseServices::getPlayerLevel() {
    return TWLJellyStatDataManager::getInstance()->getPlayerLevel();
}

}  // namespace VRKLibrary
