#pragma once

#include <string>
#include <vector>

namespace VRKLibrary {

// The stat record of one jelly id: its name, its image prefix, its item value
// and up to three upgrade stages, each reached at a player level with its own
// score.
class TWLJellyStatData {
public:
    struct Stage {
        int stageIndex = 0;
        int reqLevel = 0;
        int score = 0;
    };

    // Selects the last stage, in list order, whose required level the level
    // reaches (none when even the first is above it). Nothing happens when the
    // level is the one selected already.
    void selectLevel(int level);
    // A level below 1 stands for the player's own level. -1 when no stage is reached.
    int getStageAt(int level);
    // The score of the stage reached at that level; 0 when none is.
    int getScoreAt(int level);
    // The score of the stage with that index, or 0.
    int getScoreByStage(int stage) const;

    const Stage* selectedStage() const { return m_selected < 0 ? nullptr : &stages[m_selected]; }
    int selectedLevel() const { return m_selectedLevel; }
    // Back to the first stage and no level, as after reading the record.
    void resetSelection();

    int jellyId = 0;
    std::string jellyName;
    // A bean's frame is this prefix, the stage index and ".png".
    std::string resourceKey;
    // A buff item's duration in milliseconds, an energy jelly's amount.
    int itemValue = 0;
    std::string upgradeDescription;
    // Stage 0 always; stages 1 and 2 only when their required level is above 0.
    std::vector<Stage> stages;

private:
    int levelOrPlayerLevel(int level) const;

    int m_selected = -1;
    int m_selectedLevel = -1;
};

}  // namespace VRKLibrary
