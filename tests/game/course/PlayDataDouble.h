#pragma once

#include <vector>

#include "game/course/RunPlayDataSource.h"
#include "game/course/TWLAbilityMap.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"

namespace coursetest {

// Stands in for the run's play data until the run scene exists: the player's
// level (which it registers with the jelly stats, as the account layer will),
// the fever flag, the run's ability map, rebuilt from the equipment in
// play, and the pet skill. It hands itself to the course's services, as the
// run screen hands the run's play data.
class PlayDataDouble : public VRKLibrary::RunPlayDataSource {
public:
    PlayDataDouble() {
        VRKLibrary::TWLJellyStatDataManager::getInstance()->setPlayerLevelSource([this] { return level; });
        VRKLibrary::TWLCourseServices::getInstance()->setPlayDataSource(this);
    }
    ~PlayDataDouble() override {
        VRKLibrary::TWLJellyStatDataManager::getInstance()->setPlayerLevelSource(nullptr);
        // The services may have been started afresh meanwhile.
        if (auto* course = VRKLibrary::TWLCourseServices::existingInstance()) {
            course->setPlayDataSource(nullptr);
        }
    }
    PlayDataDouble(const PlayDataDouble&) = delete;
    PlayDataDouble& operator=(const PlayDataDouble&) = delete;

    int getPlayerLevel() override { return level; }
    bool isFeverMode() override { return fever; }
    int getAbilityValue(int abilityId, int subKey) override { return abilities.getValue(abilityId, subKey); }
    int getPetSkillAbilityId() override { return petSkill; }
    int getPetSkillChance() override { return petSkillChance; }
    int getPetSkillItemJellyId() override { return petSkillItem; }

    // After a revive the relief character's abilities count in full and the
    // main character keeps only its score, coin and experience bonuses.
    void applyEquipmentAbilities() {
        VRKLibrary::TWLEquipmentManager* equipment = VRKLibrary::TWLEquipmentManager::getInstance();
        abilities.clear();
        if (reviveCount >= 1 && reliefCharacterSeq >= 1) {
            abilities.mergeAll(abilitiesOf(equipment->find(reliefCharacterSeq)));
            abilities.mergeBonusesOnly(abilitiesOf(equipment->find(characterSeq)));
        } else {
            abilities.mergeAll(abilitiesOf(equipment->find(characterSeq)));
        }
        abilities.mergeAll(abilitiesOf(equipment->find(petSeq)));
        for (int boost : boostSeqs) {
            abilities.mergeAll(abilitiesOf(equipment->find(boost)));
        }
    }

    // Gives the run one ability with one value under sub-key 0.
    void setAbility(int abilityId, int value) {
        VRKLibrary::TWLAbility ability;
        ability.set(abilityId, 0, value);
        abilities.mergeAbility(&ability);
    }

    int level = 1;
    bool fever = false;
    int characterSeq = 1;
    int reliefCharacterSeq = 2;
    int petSeq = 101;
    std::vector<int> boostSeqs;
    int reviveCount = 0;
    VRKLibrary::TWLAbilityMap abilities;
    // The pet skill as the run's play data works it out: ability id, chance per mille, item.
    int petSkill = 0;
    int petSkillChance = 0;
    int petSkillItem = 0;

private:
    static const VRKLibrary::TWLAbilityMap* abilitiesOf(const VRKLibrary::TWLEquipmentData* record) {
        return record == nullptr ? nullptr : &record->abilities;
    }
};

}  // namespace coursetest
