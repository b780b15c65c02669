/*
 * Keeps one ability record per id and folds other records into it. Every merge path goes through
 * the map's operator[], which makes an empty record for a new id, so that merge takes over the
 * incoming id and later merges combine by that id's rule. Lookups return null or 0 without
 * inserting an ability.
 */
#include "game/course/TWLAbilityMap.h"

namespace VRKLibrary {

namespace {

constexpr int kBonusAbilityIds[] = {1004, 1005, 1006};

}  // namespace

TWLAbility* TWLAbilityMap::find(int abilityId) {
    const auto found = m_abilities.find(abilityId);
    return found == m_abilities.end() ? nullptr : &found->second;
}

const TWLAbility* TWLAbilityMap::find(int abilityId) const {
    const auto found = m_abilities.find(abilityId);
    return found == m_abilities.end() ? nullptr : &found->second;
}

int TWLAbilityMap::getValue(int abilityId, int subKey) {
    TWLAbility* ability = find(abilityId);
    // valueAt is non-const and inserts an absent sub-key with 0, so this can grow the found
    // record; an absent ability is still not inserted.
    return ability == nullptr ? 0 : ability->valueAt(subKey);
}

bool TWLAbilityMap::hasAbility(int abilityId) const {
    const TWLAbility* ability = find(abilityId);
    return ability != nullptr && ability->hasValue();
}

void TWLAbilityMap::mergeAbility(const TWLAbility* ability) {
    if (ability == nullptr) {
        return;
    }
    // Keyed by the incoming record's own id, so an empty record with id 0 lands under key 0.
    m_abilities[ability->abilityId].merge(ability);
}

void TWLAbilityMap::mergeAll(const TWLAbilityMap* other) {
    if (other == nullptr) {
        return;
    }
    for (const auto& [abilityId, ability] : other->m_abilities) {
        m_abilities[abilityId].merge(&ability);
    }
}

void TWLAbilityMap::mergeBonusesOnly(const TWLAbilityMap* other) {
    if (other == nullptr) {
        return;
    }
    for (int abilityId : kBonusAbilityIds) {
        if (const TWLAbility* ability = other->find(abilityId)) {
            m_abilities[abilityId].merge(ability);
        }
    }
}

}  // namespace VRKLibrary
