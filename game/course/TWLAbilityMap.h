#pragma once

#include <map>

#include "game/course/TWLAbility.h"

namespace VRKLibrary {

// Abilities by id, merged by each id's rule: one per equipment record, and
// the run's own, merged from the character, the pet and the boosts in play.
class TWLAbilityMap {
public:
    // Null when the ability is absent.
    TWLAbility* find(int abilityId);
    const TWLAbility* find(int abilityId) const;
    // 0 when the ability is absent; otherwise its value under subKey.
    int getValue(int abilityId, int subKey);
    // Present with a value that is not 0.
    bool hasAbility(int abilityId) const;

    // The record under the ability's id (made empty when absent) merges it.
    void mergeAbility(const TWLAbility* ability);
    // Every ability of other, in ascending id.
    void mergeAll(const TWLAbilityMap* other);
    // Only the score, coin and experience bonuses (1004, 1005, 1006): what the
    // main character keeps after a revive brought in the relief character.
    void mergeBonusesOnly(const TWLAbilityMap* other);

    void clear() { m_abilities.clear(); }
    const std::map<int, TWLAbility>& abilities() const { return m_abilities; }

private:
    std::map<int, TWLAbility> m_abilities;
};

}  // namespace VRKLibrary
