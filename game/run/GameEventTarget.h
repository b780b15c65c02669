#pragma once

#include "game/foundation/VRKEventTarget.h"
#include "game/runner/EffectFeverEndDelegate.h"
#include "game/runner/EffectFeverEnterDelegate.h"
#include "game/runner/IGameEvent.h"
#include "game/runner/TWLCourseEffectHooks.h"

namespace engine {
class GELayerColor;
class GESet;
}  // namespace engine

namespace VRKLibrary {

class PetChocoSmo;
class TWBatchNodeEffectMgr;
class TWLBackgroundManager;
class TWLCharacter;
class TWLEffectManager;
class TWLJellyManager;
class TWLMainGamePlayDataManager;
class TWLNormalEffectManager;
class TWLPlatformManager;
class VRKState;

// The screen a run is played on (ScreenId::kRun). Each showing builds a fresh
// run (runner, pet, course, backgrounds, camera, the shared effect managers),
// turns touches on the screen's halves into jump and slide, steps the run,
// watches for its end and hands over to the result page.
class GameEventTarget : public VRKEventTarget,
                        public IGameEvent,
                        public EffectFeverEnterDelegate,
                        public EffectFeverEndDelegate {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr float kResumeCountdown = 1.5f;
    static constexpr float kDefaultTimeLimit = 120.0f;
    static constexpr float kMaxComboSpeed = 1.5f;
    static constexpr float kPetSkillCheckInterval = 0.1f;
    // Effects the run asks for.
    static constexpr int kEffectDoubleJump = 21;
    static constexpr int kEffectFeverEnter = 32;
    static constexpr int kEffectFeverEnd = 33;
    static constexpr int kEffectRevive = 34;
    static constexpr float kReviveEffectTime = 5.0f;
    static constexpr float kDoubleJumpEffectTime = 0.3f;
    // Abilities the run reads.
    static constexpr int kAbilityComboSpeed = 1001;
    static constexpr int kAbilityStartFever = 1019;
    static constexpr int kAbilityStartCombo = 1029;
    static constexpr int kAbilityCoinTransformGold = 1038;
    static constexpr int kCoinJelly = 552;
    static constexpr int kGoldCoinJelly = 553;

    GameEventTarget();
    ~GameEventTarget() override;

    // The run screen of the registry; null before registration.
    static GameEventTarget* shared();

    virtual float getWorldSpeedRate();
    virtual void applyInput();
    virtual void setupCamera();
    virtual void setupTheme();
    virtual void setupBackgrounds();
    virtual void createCharacterAndPet();
    virtual void createManagers();

    // The runner's events.
    void startFever(int level) override;
    void endFever() override;
    void onBonusCombo(int count) override;
    void startCoinTransform() override;

    virtual bool isRunOver();
    virtual bool isTimeUp();
    virtual bool hasCharacterFallen();
    virtual bool isEnergyEmpty();
    virtual bool isFeverTimeOver();
    void onFeverEnterStep(int step) override;
    void onFeverEndStep(int step) override;
    virtual bool isRunning() { return m_running; }
    // Pauses and shows the pause popup; nothing when paused already.
    virtual void pause();
    virtual bool isPaused() { return m_paused; }
    virtual bool isResumeCountingDown() { return m_resumeCountdown > 0.0f; }
    virtual void updateResumeCountdown(float dt);
    virtual void pauseWithoutMenu();
    virtual void resume();
    // The end of the run: waits for the before-play answer, then the result page.
    virtual void endRun();
    // A revive in the window after going down; true when it happened.
    virtual bool revive();
    virtual bool canPetUseSkill();
    virtual void updatePetSkillTrigger(float dt);
    virtual void stopRun();
    virtual void createTutorialDimLayer(int layerIndex, int z);
    virtual void removeTutorialDimLayer();
    virtual void setTutorialDimLayerVisible(bool visible);
    virtual void setRunning(bool running) { m_running = running; }
    virtual void setPaused(bool paused, bool withCountdown);

    void touchesBegan(engine::GESet* touches, void* event) override;
    void touchesMoved(engine::GESet* touches, void* event) override;
    void touchesEnded(engine::GESet* touches, void* event) override;
    void touchesCancelled(engine::GESet* touches, void* event) override;
    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;
    void onTargetPopped(VRKEventTarget* popped) override;
    void buildUI() override;
    void releaseUI() override;

    // A run state change through the screen's machine (queued when a state is current).
    void requestRunState(VRKState* state);
    // The current run state's id; -1 for none.
    int getRunStateId();

    TWLCharacter* getCharacter() { return m_character; }
    TWLPlatformManager* getPlatformManager() { return m_platformManager; }
    TWLJellyManager* getJellyManager() { return m_jellyManager; }
    TWLBackgroundManager* getBackgroundManager() { return m_backgroundManager; }
    bool isJumpPressed() const { return m_jumpPressed; }
    bool isSlidePressed() const { return m_slidePressed; }
    bool isRunEnded() const { return m_runEnded; }

private:
    static TWLMainGamePlayDataManager* play();
    void handleTouches(engine::GESet* touches, bool down);
    bool rescueApplies();
    void rescueWithEnergy();
    void syncHudEnergy();
    void showHudResumeCount();
    void removeHudResumeCount();
    void finishRun();
    void releaseRunObjects();

    TWLBackgroundManager* m_backgroundManager = nullptr;
    TWLCharacter* m_character = nullptr;
    TWLJellyManager* m_jellyManager = nullptr;
    TWBatchNodeEffectMgr* m_batchEffectManager = nullptr;
    TWLEffectManager* m_effectManager = nullptr;
    TWLNormalEffectManager* m_normalEffectManager = nullptr;
    PetChocoSmo* m_pet = nullptr;
    TWLPlatformManager* m_platformManager = nullptr;
    engine::GELayerColor* m_tutorialDimLayer = nullptr;
    int m_jumpHeld = 0;
    int m_slideHeld = 0;
    bool m_jumpPressed = false;
    bool m_slidePressed = false;
    bool m_running = false;
    bool m_paused = false;
    float m_resumeCountdown = 0.0f;
    bool m_runEnded = false;
    bool m_resultShown = false;
    float m_petSkillTimer = 0.0f;
    bool m_tutorialOn = false;
    TWLCourseEffectHooks m_courseHooks;
};

}  // namespace VRKLibrary
