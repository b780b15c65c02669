#pragma once

#include <string>

namespace VRKLibrary {

// What the course tables read of the current run's play data: the player's
// level as the run started with it, whether a fever is on, the run's merged
// abilities, the pet's skill and the bonus word. The run's play data
// implements it; the run screen hands it to TWLCourseServices while it builds
// a run.
class RunPlayDataSource {
public:
    static constexpr int kBonusLetterCount = 5;

    virtual ~RunPlayDataSource() = default;

    virtual int getPlayerLevel() = 0;
    virtual bool isFeverMode() = 0;
    // 0 when the run lacks the ability.
    virtual int getAbilityValue(int abilityId, int subKey) = 0;

    // The pet skill of the run: its ability id (1014 to 1018), 0 for none.
    virtual int getPetSkillAbilityId() { return 0; }
    // The skill's chance per mille, raised by the run's abilities.
    virtual int getPetSkillChance() { return 0; }
    // The item jelly that skill 1018 makes.
    virtual int getPetSkillItemJellyId() { return 0; }

    // The bonus word, letter by letter ("b", "o", "n", "u", "s").
    virtual int getBonusLetterCount() { return kBonusLetterCount; }
    // The empty text outside 0 to count - 1.
    virtual std::string getBonusLetter(int index) { return bonusWordLetter(index); }

    // The letter of the standard word "bonus"; the empty text outside 0 to 4.
    static std::string bonusWordLetter(int index) {
        static constexpr const char kWord[] = "bonus";
        return index >= 0 && index < kBonusLetterCount ? std::string(1, kWord[index]) : std::string();
    }
};

}  // namespace VRKLibrary
