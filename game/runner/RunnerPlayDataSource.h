#pragma once

namespace VRKLibrary {

struct TWLEquipmentData;

// What the runner reads and changes of the current run's play data: the
// fever and input flags, the run's abilities and rules, the character in
// play, the shields, the energy and what collected jellies add. The run's
// play data implements it; the run screen hands it to TWLRunnerServices
// while it builds a run.
class RunnerPlayDataSource {
public:
    // The rule under which energy drains over time; shields then never absorb a hit.
    static constexpr int kEndRuleEnergyDrain = 4;

    virtual ~RunnerPlayDataSource() = default;

    virtual bool isFeverMode() = 0;
    // The run's timers stand still while input is locked.
    virtual bool isInputLocked() = 0;
    // 0 when the run lacks the ability.
    virtual int getAbilityValue(int abilityId, int subKey) = 0;
    virtual int getEndRule() = 0;
    virtual int getReviveCount() = 0;

    // The character in play: the relief character once a revive brought it in.
    virtual int getCurrentCharacterSeq() = 0;
    // Equipment records; null when the table lacks the character.
    virtual const TWLEquipmentData* getCurrentCharacterData() = 0;
    virtual const TWLEquipmentData* getMainCharacterData() = 0;

    virtual void setShieldCount(int count) = 0;
    virtual void setShieldMax(int count) = 0;

    virtual int getEnergy() = 0;
    virtual int getMaxEnergy() = 0;
    // Energy a shield jelly gives under the drain rule.
    virtual int getEnergyUnit() = 0;
    // Never below 0; above the maximum only with allowOverMax.
    virtual void addEnergy(int amount, bool allowOverMax) = 0;
    // Kept within 0 and the maximum.
    virtual void setEnergy(int amount) = 0;
    virtual void addMaxEnergy(int amount, bool alsoEnergy) = 0;
    // Energy a costly hit takes.
    virtual int getCrashDamage() = 0;
    // A hit in fever shortens the fever.
    virtual void applyFeverCrashPenalty() = 0;

    // What collected jellies add.
    virtual void addJellyScore(int points) = 0;
    virtual void addCoins(int coins) = 0;
    // False when the letter was held already.
    virtual bool collectBonusLetter(int index) = 0;
    virtual bool hasAllBonusLetters() = 0;
    virtual void clearBonusLetters() = 0;

    // The pet's skill: the run's pet skill ability (0 without one) and the
    // seconds it rests after each use.
    virtual int getPetSkillAbilityId() = 0;
    virtual float getPetSkillCooldown() = 0;
};

}  // namespace VRKLibrary
