/*
 * Chooses the jelly id for each new jelly from the current stage's jelly type set. chooseJellyId
 * reads the table if none is held, looks up the set the stage data names, rolls a kind (coin,
 * item, letter or bean) with chances raised by the run's abilities, and turns that kind into an
 * id; chooseItemJellyId skips the roll. The last set, kind and id stay in members, and
 * m_currentSet points into the owned table.
 */
#include "game/course/TWLJellyTypeSetManager.h"

#include <climits>
#include <cstdlib>
#include <list>

#include "game/course/DataTableText.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/foundation/VRKProbabilityHelper.h"

namespace VRKLibrary {

namespace {

constexpr int kPerMille = 1000;
constexpr int kCoinAbility = 1009;
constexpr int kLetterAbility = 1010;
constexpr int kItemAbility = 1011;
constexpr int kBearBeanAbility = 1008;

constexpr int kFirstItemJelly = 401;
// The item weights' fields, for the jellies 401 to 407 in order.
constexpr const char* kItemFields[] = {"Item_Shield",   "Item_FeverCombo", "Item_InvincibleBoost",
                                       "Item_GiganticGinger", "Item_Magnetic", "Item_MakeCoin",
                                       "Item_MakeBearBean"};
constexpr const char* kRequiredFields[] = {"CoinJellyProb", "ItemJellyProb", "AlphabetJellyProb"};

constexpr int kLetterJelly = 551;
constexpr int kCoinJelly = 552;
constexpr int kBearBean = 503;
constexpr int kEvenBean = 502;
constexpr int kOddBean = 501;

}  // namespace

TWLJellyTypeSetManager::~TWLJellyTypeSetManager() {
    m_currentSetId.clear();
    m_currentSet = nullptr;
    m_kind = kKindNone;
    m_jellyId = -1;
}

void TWLJellyTypeSetManager::loadData(int reload) {
    if (m_table && reload != 1) {
        return;
    }
    // This pointer is cleared before the table is replaced, because it points into the old table's
    // entries.
    m_currentSet = nullptr;
    m_table = std::make_unique<TableMap>();
    VRKJsonManager::getInstance()->loadDataFile(kFileName, *m_table);
    for (const auto& [key, set] : *m_table) {
        RequiredFields required(set);
        // Reading the fields here only records which ones are missing, for reportMissing; the
        // values are read again at each choice.
        for (const char* name : kRequiredFields) {
            required.text(name);
        }
        required.reportMissing(kFileName, key);
    }
}

int TWLJellyTypeSetManager::chooseJellyId() {
    loadData(0);
    selectCurrentSet();
    rollKind();
    applyKind();
    return m_jellyId;
}

int TWLJellyTypeSetManager::chooseItemJellyId() {
    loadData(0);
    selectCurrentSet();
    m_kind = kKindItem;
    applyKind();
    return m_jellyId;
}

void TWLJellyTypeSetManager::selectCurrentSet() {
    // The set is looked up on every choice, so a change of stage takes effect at once; an unknown
    // set id leaves no set.
    m_currentSetId = TWLStageDataManager::getInstance()->getJellyTypeSetId();
    const auto found = m_table->find(m_currentSetId);
    m_currentSet = found != m_table->end() ? &found->second : nullptr;
}

int TWLJellyTypeSetManager::setValue(const char* name) const {
    if (m_currentSet == nullptr) {
        return 0;
    }
    const std::string* text = findField(*m_currentSet, name);
    return text != nullptr ? dataTextToInt(*text) : 0;
}

int TWLJellyTypeSetManager::raisedChance(int chance, int abilityId) const {
    const int ability = TWLCourseServices::getInstance()->getAbilityValue(abilityId, 0);
    // Wide, then kept in range: data and abilities may be large.
    const long long raised = static_cast<long long>(chance) + static_cast<long long>(chance) * ability / kPerMille;
    if (raised > INT_MAX) {
        return INT_MAX;
    }
    return raised < INT_MIN ? INT_MIN : static_cast<int>(raised);
}

bool TWLJellyTypeSetManager::draw(int perMille) const {
    return VRKProbabilityHelper::getInstance()->chance(kPerMille, perMille);
}

void TWLJellyTypeSetManager::rollKind() {
    if (m_currentSet == nullptr) {
        m_kind = kKindBean;
    } else if (draw(raisedChance(setValue("CoinJellyProb"), kCoinAbility))) {
        m_kind = kKindCoin;
    } else if (draw(raisedChance(setValue("ItemJellyProb"), kItemAbility))) {
        m_kind = kKindItem;
    } else if (draw(raisedChance(setValue("AlphabetJellyProb"), kLetterAbility))) {
        m_kind = kKindLetter;
    } else {
        m_kind = kKindBean;
    }
}

void TWLJellyTypeSetManager::applyKind() {
    switch (m_kind) {
        case kKindCoin:
            m_jellyId = kCoinJelly;
            break;
        case kKindItem:
            m_jellyId = pickItemJelly();
            break;
        case kKindLetter:
            // The letter itself is drawn when the jelly is made.
            m_jellyId = kLetterJelly;
            break;
        default:
            m_jellyId = pickBeanJelly();
            break;
    }
}

int TWLJellyTypeSetManager::pickItemJelly() {
    TWLJellyStatDataManager* stats = TWLJellyStatDataManager::getInstance();
    const int level = stats->getPlayerLevel();
    std::list<int> weights;
    int jellyId = kFirstItemJelly;
    for (const char* field : kItemFields) {
        // A weight counts only when the set names the field and the player level has reached an
        // upgrade of that item; otherwise it is 0.
        const bool offered = m_currentSet != nullptr && findField(*m_currentSet, field) != nullptr &&
                             stats->hasUpgradeAt(jellyId, level);
        weights.push_back(offered ? setValue(field) : 0);
        ++jellyId;
    }
    const int index = VRKProbabilityHelper::getInstance()->pickWeighted(weights, 0);
    // List positions follow kItemFields, so index i is jelly 401 + i; a negative index falls back
    // to a bean.
    return index >= 0 ? kFirstItemJelly + index : pickBeanJelly();
}

int TWLJellyTypeSetManager::pickBeanJelly() {
    if (draw(raisedChance(setValue("BearBeanProb"), kBearBeanAbility))) {
        return kBearBean;
    }
    // When the bear-bean draw fails, the parity of rand picks one of the two plain beans.
    return std::rand() % 2 == 0 ? kEvenBean : kOddBean;
}

}  // namespace VRKLibrary
