/*
 * Picks the stage of a jelly's stat record that a player level has reached and reads that stage's
 * score or index. The choice and its level are cached, so asking again for the same level does no
 * search.
 */
#include "game/course/TWLJellyStatData.h"

#include "game/course/TWLJellyStatDataManager.h"

namespace VRKLibrary {

void TWLJellyStatData::selectLevel(int level) {
    if (level == m_selectedLevel) {
        return;
    }
    m_selectedLevel = level;
    m_selected = -1;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Stages must ascend by required level. Example: levels 0, 5 and 12 with level 7 select
        // index 1.
        if (level < stages[i].reqLevel) {
            break;
        }
        m_selected = static_cast<int>(i);
    }
}

int TWLJellyStatData::getStageAt(int level) {
    selectLevel(levelOrPlayerLevel(level));
    const Stage* stage = selectedStage();
    return stage == nullptr ? -1 : stage->stageIndex;
}

int TWLJellyStatData::getScoreAt(int level) {
    selectLevel(levelOrPlayerLevel(level));
    const Stage* stage = selectedStage();
    return stage == nullptr ? 0 : stage->score;
}

int TWLJellyStatData::getScoreByStage(int stage) const {
    for (const Stage& entry : stages) {
        if (entry.stageIndex == stage) {
            return entry.score;
        }
    }
    return 0;
}

void TWLJellyStatData::resetSelection() {
    m_selected = stages.empty() ? -1 : 0;
    m_selectedLevel = -1;
}

int TWLJellyStatData::levelOrPlayerLevel(int level) const {
    return level < 1 ? TWLJellyStatDataManager::getInstance()->getPlayerLevel() : level;
}

}  // namespace VRKLibrary
