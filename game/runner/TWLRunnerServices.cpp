/*
 * Gives the runner a play data source that is never null. When the run screen has handed none
 * over, getPlayData answers with a file-local object. Its queries answer zero, false or null, and
 * its setters and adders discard what they are given.
 */
#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

namespace {

// The answers between runs, when no play data is handed over: it records nothing.
class NoPlayData : public RunnerPlayDataSource {
public:
    bool isFeverMode() override { return false; }
    bool isInputLocked() override { return false; }
    int getAbilityValue(int, int) override { return 0; }
    int getEndRule() override { return 0; }
    int getReviveCount() override { return 0; }
    int getCurrentCharacterSeq() override { return 0; }
    // Null here, so callers reading character data must cope with having none between runs.
    const TWLEquipmentData* getCurrentCharacterData() override { return nullptr; }
    const TWLEquipmentData* getMainCharacterData() override { return nullptr; }
    void setShieldCount(int) override {}
    void setShieldMax(int) override {}
    int getEnergy() override { return 0; }
    int getMaxEnergy() override { return 0; }
    int getEnergyUnit() override { return 0; }
    void addEnergy(int, bool) override {}
    void setEnergy(int) override {}
    void addMaxEnergy(int, bool) override {}
    int getCrashDamage() override { return 0; }
    void applyFeverCrashPenalty() override {}
    void addJellyScore(int) override {}
    void addCoins(int) override {}
    // Always false; the letter is not recorded, so hasAllBonusLetters stays false as well.
    bool collectBonusLetter(int) override { return false; }
    bool hasAllBonusLetters() override { return false; }
    void clearBonusLetters() override {}
    int getPetSkillAbilityId() override { return 0; }
    float getPetSkillCooldown() override { return 0.0f; }
};

// A single static instance with no state, so every caller between runs can share it.
NoPlayData s_noPlayData;

}  // namespace

TWLRunnerServices::TWLRunnerServices() = default;

TWLRunnerServices::~TWLRunnerServices() = default;

RunnerPlayDataSource* TWLRunnerServices::getPlayData() {
    // The source is not owned. The caller must set null again before the source it handed over is
    // destroyed, or this returns a dangling pointer.
    return m_playData != nullptr ? m_playData : &s_noPlayData;
}

}  // namespace VRKLibrary
