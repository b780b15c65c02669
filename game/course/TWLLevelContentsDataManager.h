#pragma once

#include <string>

#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// What each player level brings ("LevelContents.vkj"): the experience that
// reaches it, its score bonus in thousandths and the gems and coins given for
// reaching it.
class TWLLevelContentsDataManager : public VRKSingleton<TWLLevelContentsDataManager> {
public:
    static constexpr const char* kFileName = "LevelContents.vkj";

    // Adds the file's levels to the table; the cached highest level stays.
    void loadData();
    // The same, unless a load was made already and reload is false.
    void loadData(bool reload);

    // A level without a record reads 0; asking never adds a level.
    int getExp(int level) { return field(level, "Exp"); }
    int getBonusScore(int level) { return field(level, "BonusScore"); }
    int getRewardGem(int level) { return field(level, "Reward_Gem"); }
    int getRewardCoin(int level) { return field(level, "Reward_Coin"); }

    // The highest level of the table (0 for none), computed on the first call only.
    int getMaxLevel();

private:
    friend class VRKSingleton<TWLLevelContentsDataManager>;
    TWLLevelContentsDataManager() = default;

    int field(int level, const char* name);

    TableMap m_table;
    int m_maxLevel = -1;
    bool m_loaded = false;
};

}  // namespace VRKLibrary
