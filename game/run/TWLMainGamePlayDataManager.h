#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/course/RunPlayDataSource.h"
#include "game/course/TWLAbilityMap.h"
#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/run/EMainGamePlayData.h"
#include "game/run/VRKMutableDataContainer.h"
#include "game/runner/RunnerPlayDataSource.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

struct TWLEquipmentData;
class TWLSocialUser;

// Everything about the current run and the choices it was started with: the
// lobby fills the choices, the run screen and the runner change the values,
// and the end of the run turns them into rewards on the player's account.
// It also sends the run's before-play and after-play calls to the game
// server and hears their answers. Main thread only.
class TWLMainGamePlayDataManager : public VRKMutableDataContainer<EMainGamePlayData>,
                                   public VRKSingleton<TWLMainGamePlayDataManager>,
                                   public VRKHttpResponseInterface,
                                   public RunPlayDataSource,
                                   public RunnerPlayDataSource {
public:
    static constexpr char kBeforePlayPath[] = "game/beforePlay.vq";
    static constexpr char kAfterPlayPath[] = "game/afterPlay.vq";
    // The after-play answer of a result the server holds already.
    static constexpr int kAlreadyAppliedCode = 304;
    static constexpr int kPlayModeOnline = 1;
    static constexpr int kPlayModeOffline = 2;
    static constexpr int kPlayModeTest = 999;
    static constexpr int kEndRuleTimeLimit = 1;
    static constexpr int kEndRuleEnergy = 3;
    static constexpr int kEndRuleEnergyDrain = RunnerPlayDataSource::kEndRuleEnergyDrain;
    static constexpr int kBonusLetterCount = 5;
    // Tuning-table entries of the energy-drain rule: energy per crash and per
    // shield jelly, and energy taken per drain tick. The rule is played only
    // when the table gives both.
    static constexpr char kEnergyUnitKey[] = "Game_Energy_Unit";
    static constexpr char kEnergyDrainKey[] = "Game_Energy_Drain";

    ~TWLMainGamePlayDataManager() override;

    // Choices.
    void setEquipmentFromUser(const TWLSocialUser& user);
    void setCharacterSeq(int seq) { setInt(MGPD_CHARACTER_SEQ, seq); }
    void setReliefCharacterSeq(int seq) { setInt(MGPD_RELIEF_CHARACTER_SEQ, seq); }
    void setPetSeq(int seq) { setInt(MGPD_PET_SEQ, seq); }
    // Slots 0 to 2; 0 leaves the slot empty. Other slots are ignored.
    void setMagicItemSeq(int slot, int seq);
    int getCharacterSeq() { return getInt(MGPD_CHARACTER_SEQ); }
    int getReliefCharacterSeq() { return getInt(MGPD_RELIEF_CHARACTER_SEQ); }
    int getPetSeq() { return getInt(MGPD_PET_SEQ); }
    // 0 for a slot other than 0 to 2.
    int getMagicItemSeq(int slot);
    // The relief character once a revive was used (when there is one), else the main one.
    int getCurrentCharacterSeq() override;
    // Equipment records; null when the table lacks the character.
    const TWLEquipmentData* getCurrentCharacterData() override;
    const TWLEquipmentData* getMainCharacterData() override;
    void setPlayMode(int mode) { setInt(MGPD_PLAY_MODE, mode); }
    int getPlayMode() { return getInt(MGPD_PLAY_MODE); }
    // Rule 4 is taken only when the tuning table gives its energy unit and
    // drain; otherwise the run ends when the energy runs out (rule 3), with
    // a logged line.
    void setEndRule(int rule);
    int getEndRule() override { return getInt(MGPD_END_RULE); }
    const std::string& getLifeKey() { return getText(MGPD_LIFE_KEY); }

    // The run's values.
    void addScore(int points);
    // Each bonus combo of the run multiplies the jelly's points once more.
    void addJellyScore(int points) override;
    void addCoins(int coins) override;
    void addBonusCombo(int count);
    int getScore() { return getInt(MGPD_SCORE); }
    int getCoins() { return getInt(MGPD_COINS); }
    int getBonusComboCount() { return getInt(MGPD_BONUS_COMBO_COUNT); }
    void setShieldCount(int count) override { setInt(MGPD_SHIELD_COUNT, count); }
    int getShieldCount() { return getInt(MGPD_SHIELD_COUNT); }
    void setShieldMax(int count) override { setInt(MGPD_SHIELD_MAX, count); }
    int getShieldMax() { return getInt(MGPD_SHIELD_MAX); }
    void setInputLocked(bool locked) { setBool(MGPD_INPUT_LOCKED, locked); }
    bool isInputLocked() override { return getBool(MGPD_INPUT_LOCKED); }
    bool isFeverMode() override { return getBool(MGPD_FEVER_MODE); }
    void setStartFeverUsed(bool used) { setBool(MGPD_START_FEVER_USED, used); }
    bool isStartFeverUsed() { return getBool(MGPD_START_FEVER_USED); }
    int getPlayerLevel() override { return getInt(MGPD_PLAYER_LEVEL); }

    // The bonus letters "b", "o", "n", "u", "s".
    int getBonusLetterCount() override { return kBonusLetterCount; }
    // Index 0 to 4; "" for any other.
    std::string getBonusLetter(int index) override;
    // False when the letter is held already (or the index is not 0 to 4).
    bool collectBonusLetter(int index) override;
    bool hasBonusLetter(int index);
    bool hasAllBonusLetters() override;
    void clearBonusLetters() override { setBits(MGPD_BONUS_LETTERS, 0); }

    // Energy.
    int getEnergy() override { return getInt(MGPD_ENERGY); }
    int getMaxEnergy() override { return getInt(MGPD_ENERGY_MAX); }
    int getEnergyUnit() override { return getInt(MGPD_ENERGY_UNIT); }
    int getEnergyDrain() { return getInt(MGPD_ENERGY_DRAIN); }
    // Never below 0; above the maximum only with allowOverMax (a gain that
    // would pass it otherwise fills up to it).
    void addEnergy(int amount, bool allowOverMax) override;
    // Kept within 0 and the maximum.
    void setEnergy(int amount) override;
    void addMaxEnergy(int amount, bool alsoEnergy) override;
    // Energy a crash costs.
    int getCrashDamage() override;
    // Drains energy over time under rule 4; true when a tick left the energy below 1.
    bool updateEnergyDrain(float dt, bool notFever);

    // Time and fever.
    void setTimeLimit(float seconds) { setFloat(MGPD_TIME_LIMIT, seconds); }
    float getTimeLimit() { return getFloat(MGPD_TIME_LIMIT); }
    float getRunTime() { return getFloat(MGPD_RUN_TIME); }
    float getNormalTime() { return getFloat(MGPD_NORMAL_TIME); }
    float getFeverDuration() { return getFloat(MGPD_FEVER_DURATION); }
    float getFeverElapsed() { return getFloat(MGPD_FEVER_ELAPSED); }
    // Counts only while input is free; also moves the restore checkpoint's clock.
    void addRunTime(float dt, bool notFever);
    void beginFever();
    // The fever's length and crash penalty from the chosen fever set.
    void setFeverData();
    void endFever();
    void applyFeverCrashPenalty() override;

    // Revive and rescue: one revive per run.
    bool canRevive();
    bool canReviveAfterDeath();
    void useRevive();
    int getReviveCount() override { return getInt(MGPD_REVIVE_COUNT); }
    bool touchAbilityCounter();
    void incrementAbilityCounter();
    int getRescueCount() { return getInt(MGPD_RESCUE_COUNT); }

    // The run's frame.
    void resetValues() override;
    void resetRun();
    void startRun();
    // Rewards, a checkpoint of the result, and the result on the player.
    void finishRun();
    void computeRewards();
    void applyResultToUser();
    // A stored result of an earlier run, to be applied and sent again.
    void setRestoredResult(const std::string& lifeKey, int finalScore, int finalCoins, int finalExp, float runTime);
    int getFinalScore() { return getInt(MGPD_FINAL_SCORE); }
    int getFinalCoins() { return getInt(MGPD_FINAL_COINS); }
    int getRunExp() { return getInt(MGPD_RUN_EXP); }
    int getFinalExp() { return getInt(MGPD_FINAL_EXP); }
    int getRankBefore() { return getInt(MGPD_RANK_BEFORE); }
    int getRankAfter() { return getInt(MGPD_RANK_AFTER); }
    int getBestScoreBefore() { return getInt(MGPD_BEST_SCORE_BEFORE); }
    int getLevelUpGems() { return getInt(MGPD_LEVEL_UP_GEMS); }
    int getLevelUpCoins() { return getInt(MGPD_LEVEL_UP_COINS); }

    // The equipment's abilities merged for this run.
    TWLAbilityMap& getAbilities() { return m_abilities; }
    int getAbilityValue(int abilityId, int subKey) override { return m_abilities.getValue(abilityId, subKey); }
    void applyEquipmentAbilities();
    int getPetSkillAbility() const { return m_petSkillAbility; }
    int getPetSkillSubKey() const { return m_petSkillSubKey; }
    int getPetSkillChance() override { return m_petSkillChance; }
    int getPetSkillAbilityId() override { return m_petSkillAbility; }
    float getPetAbility1020() const { return m_petAbility1020; }
    float getPetSkillCooldown() override { return m_petAbility1020; }
    int getTripleJump() const { return m_tripleJump; }

    // The game-server calls of a run. Without a list only the play data
    // listens; with one, the play data is added last, so it hears the answer
    // before the caller's listeners.
    void requestBeforePlay(std::unique_ptr<VRKHttpListenerList> listeners = nullptr);
    void requestAfterPlay(std::unique_ptr<VRKHttpListenerList> listeners, bool manualFailureHandling);
    void postScoreToSocialNetwork();
    // The end of a finished run: the account keeps its records, then the
    // after-play call and the score post go out as far as the account allows.
    void reportResult();
    // Always true: the caller's listeners are told too.
    bool onHttpResponse(VRKHttpRequest* request) override;
    // A call of this object is on its way.
    bool isRequestPending() const { return m_requestPending; }
    // The last before-play call is on its way: sent, neither answered nor
    // cancelled. The run's end waits for this call alone: the answer of an
    // earlier run's after-play must not let it go on without its life key.
    bool isBeforePlayPending() const;
    // The last before-play call was cancelled unanswered, as a failed request
    // cancels every call: its run has no life key and nothing to report, and
    // the connection-fail popup that came with the cancelling takes it away.
    bool isBeforePlayLost() const;
    // An after-play call for the run of this life key is on its way: sent,
    // neither answered nor cancelled.
    bool isAfterPlayPending(const std::string& lifeKey) const;

private:
    friend class VRKSingleton<TWLMainGamePlayDataManager>;
    TWLMainGamePlayDataManager();

    void resetBaseValues();
    void resetRunValues();
    // Reads the energy unit and drain of rule 4 into the play data; false
    // when the table lacks either.
    bool loadEnergyRuleTuning();
    // Gives the request's key.
    std::string sendRequest(const char* path, engine::GEDictionary* params,
                            std::unique_ptr<VRKHttpListenerList> listeners, bool manualFailureHandling);
    void onBeforePlayAnswer(VRKHttpRequest* request);
    void onAfterPlayAnswer(VRKHttpRequest* request);

    std::vector<std::string> m_bonusLetters;
    bool m_requestPending = false;
    // The last before-play call's key until its answer is heard.
    std::string m_beforePlayKey;
    // The request keys of the after-play calls sent and not yet heard, with
    // the life keys they carry.
    std::map<std::string, std::string> m_afterPlayCalls;
    TWLAbilityMap m_abilities;
    int m_petSkillAbility = 0;
    int m_petSkillSubKey = 0;
    int m_petSkillChance = 0;
    float m_petAbility1020 = 0.0f;
    int m_tripleJump = 0;
    float m_drainAccumulator = 0.0f;
};

}  // namespace VRKLibrary
