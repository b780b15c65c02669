#pragma once

#include <vector>

#include "game/course/TWLAbilityMap.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"

namespace coursetest {

// Stands in for the run's play data until the run scene exists: the player's
// level (which it registers with the jelly stats, as the account layer will)
// and the run's ability map, rebuilt from the equipment in play.
class PlayDataDouble {
public:
    PlayDataDouble() {
        VRKLibrary::TWLJellyStatDataManager::getInstance()->setPlayerLevelSource([this] { return level; });
    }
    ~PlayDataDouble() { VRKLibrary::TWLJellyStatDataManager::getInstance()->setPlayerLevelSource(nullptr); }
    PlayDataDouble(const PlayDataDouble&) = delete;
    PlayDataDouble& operator=(const PlayDataDouble&) = delete;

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

    int level = 1;
    int characterSeq = 1;
    int reliefCharacterSeq = 2;
    int petSeq = 101;
    std::vector<int> boostSeqs;
    int reviveCount = 0;
    VRKLibrary::TWLAbilityMap abilities;

private:
    static const VRKLibrary::TWLAbilityMap* abilitiesOf(const VRKLibrary::TWLEquipmentData* record) {
        return record == nullptr ? nullptr : &record->abilities;
    }
};

}  // namespace coursetest
