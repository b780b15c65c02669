/*
 * Keeps one ability as a map from sub key to value and merges abilities of the same id by a rule
 * the id selects. Ids in the first table multiply as per-mille factors, ids in the second keep the
 * larger value, and all others add. set replaces the ability outright, merge folds another one
 * into it, and the getters read the first nonzero entry the map yields.
 */
#include "game/course/TWLAbility.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace VRKLibrary {

namespace {

constexpr int kPerMilleProductIds[] = {1004, 1005, 1024, 1025, 1026, 1035, 1037, 1039, 1040};
constexpr int kMaximumIds[] = {1020, 1027, 1028, 1029, 1030, 1031, 1032, 1033,
                               1034, 1036, 1038, 1041, 1042, 1043, 1045};

// Products and sums are computed wide and kept inside the int range, so that
// data with large values cannot overflow.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

TWLAbility::MergeRule TWLAbility::ruleFor(int abilityId) {
    if (std::find(std::begin(kPerMilleProductIds), std::end(kPerMilleProductIds), abilityId) !=
        std::end(kPerMilleProductIds)) {
        return MergeRule::PerMilleProduct;
    }
    if (std::find(std::begin(kMaximumIds), std::end(kMaximumIds), abilityId) != std::end(kMaximumIds)) {
        return MergeRule::Maximum;
    }
    // Ids in neither table, 0 included, are summed.
    return MergeRule::Sum;
}

void TWLAbility::set(int newAbilityId, int subKey, int value) {
    values.clear();
    abilityId = newAbilityId;
    // A zero value is not stored, so set with 0 leaves the ability empty under its new id.
    if (value != 0) {
        values[subKey] = value;
    }
}

void TWLAbility::merge(const TWLAbility* other) {
    if (other == nullptr) {
        return;
    }
    // An empty ability (id 0) takes the other's id. Two different ids are not merged, so merging
    // an id-0 ability into a nonzero one changes nothing.
    if (abilityId == 0 && other->abilityId != 0) {
        values.clear();
        abilityId = other->abilityId;
    } else if (abilityId != other->abilityId) {
        return;
    }
    const MergeRule rule = ruleFor(abilityId);
    for (const auto& [subKey, value] : other->values) {
        // Zero values in the other ability are skipped, so they add no keys and reset no factors.
        if (value == 0) {
            continue;
        }
        const int current = valueAt(subKey);
        switch (rule) {
            case MergeRule::PerMilleProduct:
                // 0 counts as no factor yet; the division truncates toward zero.
                values[subKey] = current == 0 ? value
                                              : clampToInt(static_cast<std::int64_t>(value) * current / 1000);
                break;
            case MergeRule::Maximum:
                values[subKey] = std::max(current, value);
                break;
            case MergeRule::Sum:
                // For example, INT_MAX + 5 stays at INT_MAX.
                values[subKey] = clampToInt(static_cast<std::int64_t>(current) + value);
                break;
        }
    }
}

int TWLAbility::getMainValue() const {
    for (const auto& [subKey, value] : values) {
        if (value != 0) {
            return value;
        }
    }
    return 0;
}

int TWLAbility::getFirstSubKey() const {
    for (const auto& [subKey, value] : values) {
        if (value != 0) {
            return subKey;
        }
    }
    return 0;
}

// operator[] inserts a zero entry for a missing sub key; the getters skip zeros.
int TWLAbility::valueAt(int subKey) { return values[subKey]; }

}  // namespace VRKLibrary
