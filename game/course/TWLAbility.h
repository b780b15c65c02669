#pragma once

#include <map>

namespace VRKLibrary {

// One ability of a piece of equipment or of a run: a numbered effect (ids
// 1001 and up) with values keyed by sub-key. Two records of the same ability
// merge by a rule fixed per id: per-mille factors multiply, some abilities
// keep the strongest value, the rest add up.
class TWLAbility {
public:
    enum class MergeRule { PerMilleProduct, Maximum, Sum };

    static MergeRule ruleFor(int abilityId);

    // Empties the values and stores value under subKey unless it is 0.
    void set(int abilityId, int subKey, int value);
    // Takes over other's id when this record is empty; records of different
    // ids do not merge. Values of 0 in other are skipped.
    void merge(const TWLAbility* other);

    // The value of the smallest sub-key whose value is not 0, else 0.
    int getMainValue() const;
    // That sub-key, else 0.
    int getFirstSubKey() const;
    bool hasValue() const { return getMainValue() != 0; }
    // The value under subKey; an absent sub-key is added with 0.
    int valueAt(int subKey);

    // 0 for an empty record.
    int abilityId = 0;
    std::map<int, int> values;
};

}  // namespace VRKLibrary
