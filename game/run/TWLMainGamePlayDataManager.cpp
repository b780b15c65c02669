/*
 * Holds one run's play data and the choices it starts from, and drives the run from start to
 * result. resetValues clears both the base choices and the run values. startRun resets the run
 * values and merges the abilities of the equipped items, and during the run score, coins, energy
 * and time are added. finishRun computes the final rewards, saves a checkpoint and credits the
 * local user. Values live in typed slots reached through setInt, setFloat, setBool, setBits and
 * setText. The answers to the before-play and after-play server calls come back through
 * onHttpResponse, which manages the run's life key and its restore checkpoint.
 */
#include "game/run/TWLMainGamePlayDataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <locale>
#include <sstream>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLFacebookOpenGraphManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

namespace {

// There are three magic-item slots, numbered 0 to 2; the slot accessors check the index against 3
// before they use this table.
constexpr EMainGamePlayData kMagicItemSlots[] = {MGPD_MAGIC_ITEM1_SEQ, MGPD_MAGIC_ITEM2_SEQ, MGPD_MAGIC_ITEM3_SEQ};
constexpr const char* kBonusLetters[] = {"b", "o", "n", "u", "s"};
// This mask has the low kBonusLetterCount bits set, one bit per letter: 3 letters would give 0b111
// = 7.
constexpr int kAllBonusLetters = (1 << TWLMainGamePlayDataManager::kBonusLetterCount) - 1;

// Ability ids the run reads.
constexpr int kAbilityCoinBonus = 1004;
constexpr int kAbilityExpBonus = 1005;
constexpr int kPlayDataAbilityScoreBonus = 1006;
constexpr int kAbilityFeverTime = 1007;
constexpr int kAbilityPetSkillChanceBonus = 1012;
constexpr int kAbilityFirstPetSkill = 1014;
constexpr int kAbilityLastPetSkill = 1018;
constexpr int kAbilityPetValue = 1020;
constexpr int kAbilityTripleJump = 1021;
constexpr int kAbilityDrainRate = 1024;
constexpr int kAbilityCrashDamageScale = 1025;
constexpr int kAbilityRevive = 1032;
constexpr int kAbilityReviveAfterDeath = 1033;
constexpr int kAbilityEnergyRescue = 1034;
constexpr int kAbilityLowEnergyDrainSlowDown = 1037;
constexpr int kAbilityFeverTimeMillis = 1099;

// Seconds of run time the experience starts from.
constexpr float kBaseRunExp = 60.0f;

// Clamps a 64-bit sum or product to the int range, so callers that widen first never wrap: INT_MAX
// + 1 stays INT_MAX.
int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// A reward truncated to an int; what does not fit an int is the nearest int.
int truncated(float value) {
    // NaN is the only value that is not equal to itself; it becomes 0.
    if (!(value == value)) {
        return 0;
    }
    // The compare is done in floats: INT_MAX turns into 2^31 as a float, and a value that large
    // would overflow the cast.
    if (value >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// A failed lookup is passed on as null, and the record is never dereferenced.
const TWLAbilityMap* abilitiesOf(const TWLEquipmentData* record) {
    return record == nullptr ? nullptr : &record->abilities;
}

void putText(engine::GEDictionary* params, const char* name, const std::string& value) {
    params->setObject(engine::GEString::create(value), name);
}

// A float as the default stream writes it: at most six significant digits.
std::string streamText(float value) {
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot whatever the global locale is, so 12.5 is
    // written "12.5".
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// A text parameter the request was sent with; "" when it has none.
std::string sentParam(VRKHttpRequest* request, const char* name) {
    // Only game-server requests carry params. Any other request, a missing key or a value that is
    // not a string gives the empty string.
    auto* gameRequest = dynamic_cast<VRKHttpGameServerRequest*>(request);
    engine::GEDictionary* params = gameRequest != nullptr ? gameRequest->getParams() : nullptr;
    auto* value = params != nullptr ? dynamic_cast<engine::GEString*>(params->objectForKey(name)) : nullptr;
    return value != nullptr ? std::string(value->getCString()) : std::string();
}

}  // namespace

TWLMainGamePlayDataManager::TWLMainGamePlayDataManager() {
    resetValues();
}

TWLMainGamePlayDataManager::~TWLMainGamePlayDataManager() = default;

// Choices.

void TWLMainGamePlayDataManager::setEquipmentFromUser(const TWLSocialUser& user) {
    setInt(MGPD_CHARACTER_SEQ, user.getLastUsedCharacterSeq());
    // The relief character starts as the same last-used character.
    setInt(MGPD_RELIEF_CHARACTER_SEQ, user.getLastUsedCharacterSeq());
    setInt(MGPD_PET_SEQ, user.getLastUsedPetSeq());
    for (int slot = 0; slot < 3; ++slot) {
        setInt(kMagicItemSlots[slot], user.getLastUsedMagicItemSeq(slot));
    }
}

void TWLMainGamePlayDataManager::setMagicItemSeq(int slot, int seq) {
    if (slot >= 0 && slot < 3) {
        setInt(kMagicItemSlots[slot], seq);
    }
}

int TWLMainGamePlayDataManager::getMagicItemSeq(int slot) {
    return slot >= 0 && slot < 3 ? getInt(kMagicItemSlots[slot]) : 0;
}

int TWLMainGamePlayDataManager::getCurrentCharacterSeq() {
    const int relief = getReliefCharacterSeq();
    // The relief character counts only after a revive and only when its seq is 1 or more;
    // otherwise the main character counts.
    return getReviveCount() >= 1 && relief >= 1 ? relief : getCharacterSeq();
}

const TWLEquipmentData* TWLMainGamePlayDataManager::getCurrentCharacterData() {
    return TWLEquipmentManager::getInstance()->find(getCurrentCharacterSeq());
}

const TWLEquipmentData* TWLMainGamePlayDataManager::getMainCharacterData() {
    return TWLEquipmentManager::getInstance()->find(getCharacterSeq());
}

void TWLMainGamePlayDataManager::setEndRule(int rule) {
    // The drain rule needs both tuning values. Without them it falls back to the plain energy
    // rule, so the stored rule never names a drain the table cannot drive.
    if (rule == kEndRuleEnergyDrain && !loadEnergyRuleTuning()) {
        engine::GELog("%s lacks %s or %s: the run ends when the energy runs out instead of draining it",
                      TWLInnerSystemConfig::kFileName, kEnergyUnitKey, kEnergyDrainKey);
        rule = kEndRuleEnergy;
    }
    setInt(MGPD_END_RULE, rule);
}

bool TWLMainGamePlayDataManager::loadEnergyRuleTuning() {
    TWLInnerSystemConfig* table = TWLInnerSystemConfig::getInstance();
    // Both values are stored before the check, so a failing table still leaves them in place; the
    // drain rule needs each of them to be at least 1.
    const int unit = truncated(table->getValue(kEnergyUnitKey, 1));
    const int drain = truncated(table->getValue(kEnergyDrainKey, 1));
    setInt(MGPD_ENERGY_UNIT, unit);
    setInt(MGPD_ENERGY_DRAIN, drain);
    return unit >= 1 && drain >= 1;
}

// Run values.

void TWLMainGamePlayDataManager::addScore(int points) {
    // The sum is widened to 64 bits and saturated, so a large add stops at INT_MAX instead of
    // wrapping.
    setInt(MGPD_SCORE, saturated(static_cast<std::int64_t>(getScore()) + points));
}

void TWLMainGamePlayDataManager::addJellyScore(int points) {
    // Each jelly is worth its points times the combo count plus one: 10 points at combo 2 add 30.
    addScore(saturated(static_cast<std::int64_t>(points) * (static_cast<std::int64_t>(getBonusComboCount()) + 1)));
}

void TWLMainGamePlayDataManager::addCoins(int coins) {
    setInt(MGPD_COINS, saturated(static_cast<std::int64_t>(getCoins()) + coins));
}

void TWLMainGamePlayDataManager::addBonusCombo(int count) {
    setInt(MGPD_BONUS_COMBO_COUNT, saturated(static_cast<std::int64_t>(getBonusComboCount()) + count));
}

// Letters.

std::string TWLMainGamePlayDataManager::getBonusLetter(int index) {
    // An index out of range gives an empty string.
    if (index < 0 || static_cast<std::size_t>(index) >= m_bonusLetters.size()) {
        return std::string();
    }
    return m_bonusLetters[static_cast<std::size_t>(index)];
}

bool TWLMainGamePlayDataManager::collectBonusLetter(int index) {
    // An index outside the letters or a letter already held gives false, so true means a new
    // letter.
    if (index < 0 || index >= kBonusLetterCount || hasBonusLetter(index)) {
        return false;
    }
    setBits(MGPD_BONUS_LETTERS, getBits(MGPD_BONUS_LETTERS) | (1 << index));
    return true;
}

bool TWLMainGamePlayDataManager::hasBonusLetter(int index) {
    return index >= 0 && index < kBonusLetterCount && (getBits(MGPD_BONUS_LETTERS) & (1 << index)) != 0;
}

bool TWLMainGamePlayDataManager::hasAllBonusLetters() {
    // Only the letter bits are compared, so any higher bits do not matter.
    return (getBits(MGPD_BONUS_LETTERS) & kAllBonusLetters) == kAllBonusLetters;
}

// Energy.

void TWLMainGamePlayDataManager::addEnergy(int amount, bool allowOverMax) {
    const std::int64_t energy = getEnergy();
    const std::int64_t maximum = getMaxEnergy();
    const std::int64_t wanted = energy + amount;
    // The sum is computed in 64 bits, and the result is never stored below 0. Without allowOverMax
    // a gain is capped at the maximum: with max 10 and energy 8, +5 gives 10. With energy 12,
    // already over the maximum, the same gain is dropped rather than pulled down.
    if (wanted <= maximum || allowOverMax || amount < 0) {
        // A loss always counts, even from above the maximum.
        setInt(MGPD_ENERGY, saturated(std::max<std::int64_t>(wanted, 0)));
    } else if (energy < maximum) {
        setInt(MGPD_ENERGY, saturated(maximum));
    }
}

void TWLMainGamePlayDataManager::setEnergy(int amount) {
    // The upper bound is at least 0, so clamp always gets a valid range.
    setInt(MGPD_ENERGY, std::clamp(amount, 0, std::max(getMaxEnergy(), 0)));
}

void TWLMainGamePlayDataManager::addMaxEnergy(int amount, bool alsoEnergy) {
    // No maximum below 0: energy is kept between 0 and it.
    setInt(MGPD_ENERGY_MAX, saturated(std::max<std::int64_t>(static_cast<std::int64_t>(getMaxEnergy()) + amount, 0)));
    if (alsoEnergy) {
        // The same amount also goes to energy and may pass the old cap; a negative amount takes
        // energy away.
        addEnergy(amount, true);
    }
}

// Under any rule but energy drain a crash costs 1. Under drain it costs one energy unit, scaled in
// thousandths by the crash-damage ability: unit 20 with value 1500 costs 30.
int TWLMainGamePlayDataManager::getCrashDamage() {
    if (getEndRule() != kEndRuleEnergyDrain) {
        return 1;
    }
    const int unit = getEnergyUnit();
    if (!m_abilities.hasAbility(kAbilityCrashDamageScale)) {
        return unit;
    }
    return saturated(static_cast<std::int64_t>(unit) * getAbilityValue(kAbilityCrashDamageScale, 0) / 1000);
}

// Returns true only on the tick that drains energy below 1. Nothing drains outside the drain rule,
// during fever, at no energy, or while the debug config's immortal flag is set.
bool TWLMainGamePlayDataManager::updateEnergyDrain(float dt, bool notFever) {
    if (getEndRule() != kEndRuleEnergyDrain || !notFever || getEnergy() <= 0 ||
        VRKDebugConfig::getInstance()->immortal) {
        return false;
    }
    m_drainAccumulator += dt;
    float interval = 1.0f;
    const int rate = getAbilityValue(kAbilityDrainRate, 0);
    if (rate >= 1) {
        // The rate is in thousandths of a drain per second: a rate of 500 gives an interval of 1 /
        // 0.5 = 2 s.
        interval = 1.0f / (static_cast<float>(rate) * 0.001f);
    }
    const int slowDown = getAbilityValue(kAbilityLowEnergyDrainSlowDown, 0);
    const int maximum = getMaxEnergy();
    // The ratio needs a maximum to divide by.
    if (slowDown > 0 && maximum > 0) {
        const float ratio = static_cast<float>(getEnergy()) / static_cast<float>(maximum);
        if (ratio > 0.0f && ratio < 1.0f) {
            // Low energy stretches the interval. With slowDown 600 and energy at half, the divisor
            // is 1 - 400 * 0.5 / 1000 = 0.8, so 2 s becomes 2.5 s.
            interval /= 1.0f - (1000.0f - static_cast<float>(slowDown)) * (1.0f - ratio) / 1000.0f;
        }
    }
    if (m_drainAccumulator < interval) {
        return false;
    }
    // Only one interval is taken per call, so time left over from a long frame waits for later
    // calls.
    m_drainAccumulator -= interval;
    addEnergy(-getEnergyDrain(), false);
    return getEnergy() < 1;
}

// Time and fever.

void TWLMainGamePlayDataManager::addRunTime(float dt, bool notFever) {
    // No time counts while input is locked, and that includes the restore countdown.
    if (isInputLocked()) {
        return;
    }
    setFloat(MGPD_RUN_TIME, getRunTime() + dt);
    if (notFever) {
        // Normal time and fever time are kept as separate totals; run time includes both.
        setFloat(MGPD_NORMAL_TIME, getNormalTime() + dt);
    } else {
        setFloat(MGPD_FEVER_ELAPSED, getFeverElapsed() + dt);
    }
    TWLSimpleRestoreManager::getInstance()->advanceCountdown(dt);
}

void TWLMainGamePlayDataManager::beginFever() {
    setBool(MGPD_FEVER_MODE, true);
    setFeverData();
    // The checkpoint is saved after the flag and the fever data are set.
    TWLSimpleRestoreManager::getInstance()->saveCheckpoint(false, true);
}

void TWLMainGamePlayDataManager::setFeverData() {
    TWLFeverPlatformGroupSetManager* fever = TWLFeverPlatformGroupSetManager::getInstance();
    const float total = static_cast<float>(fever->getTotalTime());
    // The duration adds whole seconds from one ability and milliseconds from another: a table time
    // of 5 with values 2 and 500 gives 7.5.
    setFloat(MGPD_FEVER_DURATION, total + static_cast<float>(getAbilityValue(kAbilityFeverTime, 0)) +
                                      static_cast<float>(getAbilityValue(kAbilityFeverTimeMillis, 0)) / 1000.0f);
    setFloat(MGPD_FEVER_ELAPSED, 0.0f);
    setFloat(MGPD_FEVER_PENALTY, static_cast<float>(fever->getPenaltyTime()));
}

void TWLMainGamePlayDataManager::endFever() {
    setBool(MGPD_FEVER_MODE, false);
    TWLSimpleRestoreManager::getInstance()->saveCheckpoint(false, true);
}

void TWLMainGamePlayDataManager::applyFeverCrashPenalty() {
    if (isFeverMode()) {
        // Moves the fever's elapsed time forward by the stored penalty; outside fever it does
        // nothing.
        setFloat(MGPD_FEVER_ELAPSED, getFeverElapsed() + getFloat(MGPD_FEVER_PENALTY));
    }
}

// Revive and rescue.

bool TWLMainGamePlayDataManager::canRevive() {
    // Either revive ability allows one revive per run; after the first, the count blocks any more.
    return (getAbilityValue(kAbilityRevive, 0) >= 1 || getAbilityValue(kAbilityReviveAfterDeath, 0) >= 1) &&
           getReviveCount() < 1;
}

bool TWLMainGamePlayDataManager::canReviveAfterDeath() {
    return canRevive() && getAbilityValue(kAbilityReviveAfterDeath, 0) >= 1;
}

void TWLMainGamePlayDataManager::useRevive() {
    setInt(MGPD_REVIVE_COUNT, getReviveCount() + 1);
    // Abilities are merged again because a revive count of 1 or more switches to the relief
    // character.
    applyEquipmentAbilities();
}

bool TWLMainGamePlayDataManager::touchAbilityCounter() {
    // Only reports whether the energy-rescue ability is present; it changes no counter.
    return m_abilities.hasAbility(kAbilityEnergyRescue);
}

void TWLMainGamePlayDataManager::incrementAbilityCounter() {
    setInt(MGPD_RESCUE_COUNT, getRescueCount() + 1);
}

// The run's frame.

void TWLMainGamePlayDataManager::resetValues() {
    // The base values come first, then the run values; resetRun keeps the chosen equipment and
    // play mode.
    resetBaseValues();
    resetRunValues();
}

void TWLMainGamePlayDataManager::resetRun() {
    resetRunValues();
}

void TWLMainGamePlayDataManager::resetBaseValues() {
    m_requestPending = false;
    m_beforePlayKey.clear();
    setInt(MGPD_PLAY_MODE, 0);
    setText(MGPD_LIFE_KEY, "");
    setInt(MGPD_END_RULE, kEndRuleTimeLimit);
    // These default choices hold until setEquipmentFromUser or the setters replace them.
    setValue(MGPD_CHARACTER_SEQ, 1);
    setValue(MGPD_RELIEF_CHARACTER_SEQ, 2);
    setValue(MGPD_PET_SEQ, 101);
    for (EMainGamePlayData slot : kMagicItemSlots) {
        setValue(slot, 0);
    }
}

void TWLMainGamePlayDataManager::resetRunValues() {
    TWLSocialManager* social = TWLSocialManager::getInstance();
    const TWLSocialUser* me = social->getMe();
    // The rank is stored as the social rank plus 1; with no local user, both ranks start at 1.
    const int rank = me != nullptr ? saturated(static_cast<std::int64_t>(social->getMyRank()) + 1) : 1;
    setValue(MGPD_PLAYER_LEVEL, me != nullptr ? me->getLevel() : 1);
    setValue(MGPD_RANK_BEFORE, rank);
    setValue(MGPD_RANK_AFTER, rank);
    setValue(MGPD_BEST_SCORE_BEFORE, me != nullptr ? me->getCurrentScore() : 0);
    for (EMainGamePlayData item :
         {MGPD_TIME_LIMIT, MGPD_RUN_TIME, MGPD_NORMAL_TIME, MGPD_FEVER_DURATION, MGPD_FEVER_ELAPSED}) {
        setFloat(item, 0.0f);
    }
    for (EMainGamePlayData item : {MGPD_INPUT_LOCKED, MGPD_FEVER_MODE, MGPD_START_FEVER_USED}) {
        setBool(item, false);
    }
    setBits(MGPD_BONUS_LETTERS, 0);
    m_bonusLetters.assign(std::begin(kBonusLetters), std::end(kBonusLetters));
    for (EMainGamePlayData item :
         {MGPD_SCORE, MGPD_FINAL_SCORE, MGPD_BONUS_COMBO_COUNT, MGPD_COINS, MGPD_FINAL_COINS, MGPD_RUN_EXP,
          MGPD_FINAL_EXP, MGPD_SHIELD_COUNT, MGPD_LEVEL_UP_GEMS, MGPD_LEVEL_UP_COINS, MGPD_RESCUE_COUNT,
          MGPD_REVIVE_COUNT}) {
        setValue(item, 0);
    }
    setValue(MGPD_SHIELD_MAX, 2);
    setValue(MGPD_ENERGY_MAX, 1);
    setValue(MGPD_ENERGY, 1);
    // The accumulator restarts so that time from the previous run does not carry into the first
    // drain tick.
    m_drainAccumulator = 0.0f;
}

void TWLMainGamePlayDataManager::startRun() {
    resetRunValues();
    // Abilities are merged after the reset because they depend on the revive count that the reset
    // clears.
    applyEquipmentAbilities();
    // The table may have changed since the rule was chosen.
    if (getEndRule() == kEndRuleEnergyDrain) {
        // Choosing the drain rule again reloads the tuning and can fall back to the energy rule.
        setEndRule(kEndRuleEnergyDrain);
    }
}

void TWLMainGamePlayDataManager::finishRun() {
    // Rewards come first, because applyResultToUser credits the final values they set.
    computeRewards();
    TWLSimpleRestoreManager::getInstance()->saveCheckpoint(true, false);
    applyResultToUser();
}

void TWLMainGamePlayDataManager::computeRewards() {
    const int bonusScore = TWLLevelContentsDataManager::getInstance()->getBonusScore(getPlayerLevel());
    const auto levelFactor = static_cast<float>(static_cast<double>(bonusScore) / 1000.0 + 1.0);
    const auto abilityFactor =
        static_cast<float>(static_cast<double>(getAbilityValue(kPlayDataAbilityScoreBonus, 0)) / 1000.0 + 1.0);
    // The level and ability bonuses are thousandths and multiply: 200 and 100 give 1.2 * 1.1 =
    // 1.32, clamped to between 1 and 3, so a score of 1000 becomes 1320.
    const float scoreFactor = std::clamp(levelFactor * abilityFactor, 1.0f, 3.0f);
    setInt(MGPD_FINAL_SCORE, truncated(static_cast<float>(getScore()) * scoreFactor));

    // Unlike the score, the coin bonus is the factor itself in thousandths, clamped to between 1
    // and 5: 1500 gives 1.5, and a missing ability (0) gives 1.
    const float coinFactor =
        std::clamp(static_cast<float>(getAbilityValue(kAbilityCoinBonus, 0)) / 1000.0f, 1.0f, 5.0f);
    setInt(MGPD_FINAL_COINS, truncated(static_cast<float>(getCoins()) * coinFactor));

    // Experience is the run's seconds plus 60: a 45.8 s run gives 105.8, truncated to 105.
    const int runExp = truncated(getRunTime() + kBaseRunExp);
    setInt(MGPD_RUN_EXP, runExp);
    const float expFactor = std::clamp(static_cast<float>(getAbilityValue(kAbilityExpBonus, 0)) / 1000.0f, 1.0f, 5.0f);
    setInt(MGPD_FINAL_EXP, truncated(expFactor * static_cast<float>(runExp)));
}

// Puts back a result saved earlier without computing it again.
void TWLMainGamePlayDataManager::setRestoredResult(const std::string& lifeKey, int finalScore, int finalCoins,
                                                   int finalExp, float runTime) {
    setText(MGPD_LIFE_KEY, lifeKey);
    setInt(MGPD_FINAL_SCORE, finalScore);
    setInt(MGPD_FINAL_COINS, finalCoins);
    setInt(MGPD_FINAL_EXP, finalExp);
    setFloat(MGPD_RUN_TIME, runTime);
}

void TWLMainGamePlayDataManager::applyResultToUser() {
    TWLSocialManager* social = TWLSocialManager::getInstance();
    TWLSocialUser* me = social->getMe();
    if (me == nullptr) {
        return;
    }
    // The best score only ever rises.
    if (me->getCurrentScore() < getFinalScore()) {
        me->setCurrentScore(getFinalScore());
    }
    // The new rank is read after the score has been updated.
    setInt(MGPD_RANK_AFTER, saturated(static_cast<std::int64_t>(social->updateMyRank()) + 1));
    // Offline play stops after score and rank, so coins, experience and levels are not credited.
    if (getPlayMode() == kPlayModeOffline) {
        return;
    }
    if (me->getLoginType() == VRKSocialLoginData::kLoginTypeGuest && getRankBefore() != getRankAfter()) {
        TWLDummyFriendsManager::getInstance()->onRankChanged();
    }
    me->addCoins(getFinalCoins());
    me->addExp(getFinalExp());

    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    const int maxLevel = levels->getMaxLevel();
    const int startLevel = me->getLevel();
    int level = startLevel;
    std::int64_t gems = 0;
    std::int64_t coins = 0;
    // Levels up while the experience reaches the next level's threshold, summing each level's
    // rewards. From level 3 with enough experience for level 5, the gems and coins of levels 4 and
    // 5 add up.
    while (level < maxLevel && me->getExp() >= levels->getExp(level + 1)) {
        ++level;
        gems += levels->getRewardGem(level);
        coins += levels->getRewardCoin(level);
    }
    setInt(MGPD_LEVEL_UP_GEMS, saturated(gems));
    setInt(MGPD_LEVEL_UP_COINS, saturated(coins));
    if (level > startLevel) {
        me->setLevel(level);
        // The rewards are stored saturated first, then credited from those stored values.
        me->addGems(getLevelUpGems());
        me->addCoins(getLevelUpCoins());
    }
}

void TWLMainGamePlayDataManager::applyEquipmentAbilities() {
    TWLEquipmentManager* equipment = TWLEquipmentManager::getInstance();
    // Rebuilt from scratch on each call, so neither a revive nor a new run keeps the old
    // abilities.
    m_abilities.clear();
    if (getReviveCount() < 1 || getReliefCharacterSeq() < 1) {
        m_abilities.mergeAll(abilitiesOf(equipment->find(getCharacterSeq())));
    } else {
        // The relief character brings all its abilities; the main one keeps its bonuses.
        m_abilities.mergeAll(abilitiesOf(equipment->find(getReliefCharacterSeq())));
        m_abilities.mergeBonusesOnly(abilitiesOf(equipment->find(getCharacterSeq())));
    }
    m_abilities.mergeAll(abilitiesOf(equipment->find(getPetSeq())));
    for (EMainGamePlayData slot : kMagicItemSlots) {
        m_abilities.mergeAll(abilitiesOf(equipment->find(getInt(slot))));
    }

    m_petSkillAbility = 0;
    m_petSkillSubKey = 0;
    m_petSkillChance = 0;
    // The first pet-skill id from 1014 to 1018 that has a value wins; later ones are ignored.
    for (int id = kAbilityFirstPetSkill; id <= kAbilityLastPetSkill; ++id) {
        const TWLAbility* skill = m_abilities.find(id);
        if (skill != nullptr && skill->hasValue()) {
            m_petSkillAbility = id;
            m_petSkillSubKey = skill->getFirstSubKey();
            m_petSkillChance = skill->getMainValue();
            break;
        }
    }
    if (m_petSkillChance > 0 && m_abilities.hasAbility(kAbilityPetSkillChanceBonus)) {
        // The chance bonus is in thousandths of the chance: 20 with a bonus of 500 becomes 20 + 10
        // = 30.
        m_petSkillChance = saturated(static_cast<std::int64_t>(m_petSkillChance) +
                                     static_cast<std::int64_t>(m_petSkillChance) *
                                         getAbilityValue(kAbilityPetSkillChanceBonus, 0) / 1000);
    }
    m_petAbility1020 = static_cast<float>(getAbilityValue(kAbilityPetValue, 0));
    m_tripleJump = getAbilityValue(kAbilityTripleJump, 0);
}

// The game-server calls.

void TWLMainGamePlayDataManager::requestBeforePlay(std::unique_ptr<VRKHttpListenerList> listeners) {
    engine::GEDictionary* params = engine::GEDictionary::create();
    putText(params, "characterSeq", std::to_string(getCharacterSeq()));
    putText(params, "petSeq", std::to_string(getPetSeq()));
    putText(params, "magicItem1Seq", std::to_string(getMagicItemSeq(0)));
    putText(params, "magicItem2Seq", std::to_string(getMagicItemSeq(1)));
    putText(params, "magicItem3Seq", std::to_string(getMagicItemSeq(2)));
    // A result the server never confirmed is not replaced by the new run's.
    TWLSimpleRestoreManager::getInstance()->onNewRunRequested();
    // The life key stays empty until a successful answer brings a new one.
    setText(MGPD_LIFE_KEY, "");
    // The returned key lets isBeforePlayPending ask the request manager about this call.
    m_beforePlayKey = sendRequest(kBeforePlayPath, params, std::move(listeners), false);
}

bool TWLMainGamePlayDataManager::isBeforePlayPending() const {
    const TWLHttpRequestManager* manager = TWLHttpRequestManager::existingInstance();
    // With no request manager, nothing counts as pending.
    return !m_beforePlayKey.empty() && manager != nullptr && manager->isPending(m_beforePlayKey);
}

bool TWLMainGamePlayDataManager::isBeforePlayLost() const {
    // Lost means a key remains but the manager no longer holds the call; onHttpResponse clears the
    // key when any answer arrives.
    return !m_beforePlayKey.empty() && !isBeforePlayPending();
}

void TWLMainGamePlayDataManager::requestAfterPlay(std::unique_ptr<VRKHttpListenerList> listeners,
                                                  bool manualFailureHandling) {
    engine::GEDictionary* params = engine::GEDictionary::create();
    putText(params, "score", std::to_string(getFinalScore()));
    putText(params, "earnedCoin", std::to_string(getFinalCoins()));
    putText(params, "earnedExp", std::to_string(getFinalExp()));
    putText(params, "playTime", streamText(getRunTime()));
    putText(params, "lifeKey", getLifeKey());
    const std::string key = sendRequest(kAfterPlayPath, params, std::move(listeners), manualFailureHandling);
    const TWLHttpRequestManager* manager = TWLHttpRequestManager::getInstance();
    // Calls the manager no longer holds are pruned, then this one is recorded with the life key it
    // carried.
    for (auto call = m_afterPlayCalls.begin(); call != m_afterPlayCalls.end();) {
        call = manager->isPending(call->first) ? std::next(call) : m_afterPlayCalls.erase(call);
    }
    m_afterPlayCalls[key] = getLifeKey();
}

// True while the manager still holds a call that was sent with this life key.
bool TWLMainGamePlayDataManager::isAfterPlayPending(const std::string& lifeKey) const {
    const TWLHttpRequestManager* manager = TWLHttpRequestManager::existingInstance();
    if (manager == nullptr) {
        return false;
    }
    for (const auto& [requestKey, sentKey] : m_afterPlayCalls) {
        // A failure cancels calls without telling their listeners.
        if (sentKey == lifeKey && manager->isPending(requestKey)) {
            return true;
        }
    }
    return false;
}

std::string TWLMainGamePlayDataManager::sendRequest(const char* path, engine::GEDictionary* params,
                                                    std::unique_ptr<VRKHttpListenerList> listeners,
                                                    bool manualFailureHandling) {
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(path, params);
    request->setManualFailureHandling(manualFailureHandling);
    // Stays set until onHttpResponse clears it for any answer.
    m_requestPending = true;
    // A null list is replaced so that this manager can always be added to it.
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    // Told first: the answers are told from the last listener.
    listeners->push_back(this);
    return TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

void TWLMainGamePlayDataManager::postScoreToSocialNetwork() {
    TWLFacebookOpenGraphManager::getInstance()->postScore(getFinalScore());
}

void TWLMainGamePlayDataManager::reportResult() {
    const TWLSocialManager::RunReport report = TWLSocialManager::getInstance()->onRunFinished();
    if (report == TWLSocialManager::RunReport::kNothing) {
        return;
    }
    requestAfterPlay(nullptr, false);
    if (report == TWLSocialManager::RunReport::kAfterPlayAndScorePost) {
        postScoreToSocialNetwork();
    }
}

bool TWLMainGamePlayDataManager::onHttpResponse(VRKHttpRequest* request) {
    const std::string path = request->getRequestName();
    // The key is cleared first, so this call no longer counts as pending or lost.
    if (path == kBeforePlayPath) {
        m_beforePlayKey.clear();
        onBeforePlayAnswer(request);
    } else if (path == kAfterPlayPath) {
        onAfterPlayAnswer(request);
    }
    m_requestPending = false;
    return true;
}

void TWLMainGamePlayDataManager::onBeforePlayAnswer(VRKHttpRequest* request) {
    // On a failed answer the life key stays empty, as requestBeforePlay left it.
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        return;
    }
    auto* data = dynamic_cast<engine::GEDictionary*>(request->getResponseData());
    auto* lifeKey = data != nullptr ? dynamic_cast<engine::GEString*>(data->objectForKey("lifeKey")) : nullptr;
    setText(MGPD_LIFE_KEY, lifeKey != nullptr ? lifeKey->getCString() : "");
    // The checkpoint is saved only once the life key has been stored.
    TWLSimpleRestoreManager::getInstance()->saveCheckpoint(false, true);
    // The game server keeps the runner and pet of the run; the offline server keeps none.
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me != nullptr && getPlayMode() == kPlayModeOnline) {
        me->forgetKeptChoice();
    }
}

void TWLMainGamePlayDataManager::onAfterPlayAnswer(VRKHttpRequest* request) {
    const int code = request->getResponseCode();
    // An answer saying the result was already applied is handled like a success.
    if (code != VRKHttpGameServerRequest::kSuccessCode && code != kAlreadyAppliedCode) {
        return;
    }
    // The server has the result of the run this call was sent for; a later
    // run's key and checkpoint stay.
    const std::string sentKey = sentParam(request, "lifeKey");
    if (getLifeKey() == sentKey) {
        setText(MGPD_LIFE_KEY, "");
    }
    // The sent key's checkpoint is cleared even when a later run has taken over the current key.
    TWLSimpleRestoreManager::getInstance()->clearCheckpointOf(sentKey);
}

}  // namespace VRKLibrary
