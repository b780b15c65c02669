/*
 * Runs one play of the running game. buildUI builds the camera, theme, backgrounds, runner, pet
 * and course managers, and fixedUpdate and frameUpdate then drive them. Meanwhile a state machine
 * of GameEventTargetState objects moves the run through start, game, fever change, fever, fever
 * end, revive check and game over. Touches on the left and right halves of the screen become jump
 * and slide. The run's numbers live in TWLMainGamePlayDataManager, which the runner and course
 * services also read until releaseRunObjects detaches it. Fever effects, popped screens and the
 * course report back through onFeverEnterStep, onFeverEndStep, onTargetPopped and m_courseHooks.
 * endRun waits for the before-play call before finishRun pushes the result screen.
 */
#include "game/run/GameEventTarget.h"

#include <algorithm>

#include "engine/core/GEDirector.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/platform/GELog.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/course/TWLBackgroundManager.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLJellyManager.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLPlatformManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKBasePosition.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/foundation/VRKCameraStateTrailX.h"
#include "game/foundation/VRKDevicePlatform.h"
#include "game/run/GameEventTargetStateCheckBoostAfterDeath.h"
#include "game/run/GameEventTargetStateFever.h"
#include "game/run/GameEventTargetStateFeverChange.h"
#include "game/run/GameEventTargetStateFeverEnd.h"
#include "game/run/GameEventTargetStateGame.h"
#include "game/run/GameEventTargetStateGameOver.h"
#include "game/run/GameEventTargetStateGameStart.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"
#include "game/run/TutorialDimLayer.h"
#include "game/runner/CharacterStateCrash.h"
#include "game/runner/CharacterStateFeverEnd.h"
#include "game/runner/CharacterStateFeverStart.h"
#include "game/runner/CharacterStateRevive.h"
#include "game/runner/CharacterStateRun.h"
#include "game/runner/EffectFeverEnd.h"
#include "game/runner/EffectFeverEnter.h"
#include "game/runner/PetChocoSmo.h"
#include "game/runner/PetMovementFollowing.h"
#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLEffectManager.h"
#include "game/runner/TWLNormalEffectManager.h"
#include "game/runner/TWLRunnerServices.h"
#include "game/runner/TWPetStateFollow.h"

namespace VRKLibrary {

namespace {

// Index and z of the tutorial dim layer. The pet's z is one above the runner's, so within the
// world layer it draws over the runner.
constexpr int kDimLayerIndex = 2;
constexpr int kDimLayerZ = 10;
constexpr int kCharacterZ = 20;
constexpr int kPetZ = 21;
// The start-fever ability fires on the first fixed update whose run time reaches this, which means
// almost as soon as the run begins.
constexpr float kStartFeverRunTime = 0.01f;
// Offsets of the resume countdown mark in points, multiplied by the runner's giantScale before
// use.
constexpr float kResumeMarkRise = 70.0f;
constexpr float kResumeMarkShift = 20.0f;
constexpr float kFirstColumnX = -200.0f;
constexpr float kCullOffset = -200.0f;
constexpr float kAheadOffset = 500.0f;

// Null-safe, so a missing current or queued state never matches any id.
bool isState(VRKState* state, int stateId) {
    return state != nullptr && state->getStateId() == stateId;
}

void setMultiTouch(bool on) {
    if (VRKDevicePlatform* platform = VRKDevicePlatform::current()) {
        platform->setMultipleTouchEnabled(on);
    }
}

// The HUD screen if it is registered, else null. Every HUD call below goes through this, so a run
// without its HUD still plays.
MainGameHudEventTarget* hud() {
    auto* screens = TWLEventTargetManager::existingInstance();
    if (screens == nullptr || !screens->isRegistered(ScreenId::kRunHud)) {
        return nullptr;
    }
    return screens->getTargetAs<MainGameHudEventTarget>(ScreenId::kRunHud);
}

}  // namespace

// Ticks at kUpdateInterval through the base. Touch is on from construction, while multi-touch only
// turns on in buildUI.
GameEventTarget::GameEventTarget() : VRKEventTarget(kUpdateInterval) {
    setTouchEnabled(true);
}

// The course hooks are cleared only while they still point at this object's m_courseHooks, so
// hooks installed by another target stay. releaseRunObjects checks each member for null, so it may
// also run after releaseUI.
GameEventTarget::~GameEventTarget() {
    if (auto* course = TWLCourseServices::existingInstance(); course && course->getHooks() == &m_courseHooks) {
        course->setHooks(nullptr);
    }
    releaseRunObjects();
}

// Null when the screen manager does not exist yet or the run screen is not registered.
GameEventTarget* GameEventTarget::shared() {
    auto* screens = TWLEventTargetManager::existingInstance();
    if (screens == nullptr || !screens->isRegistered(ScreenId::kRun)) {
        return nullptr;
    }
    return screens->getTargetAs<GameEventTarget>(ScreenId::kRun);
}

TWLMainGamePlayDataManager* GameEventTarget::play() {
    return TWLMainGamePlayDataManager::getInstance();
}

// Building and taking down.

void GameEventTarget::buildUI() {
    // Each per-run flag is reset before anything reads it, so values from an earlier build do not
    // carry into this run.
    setMultiTouch(true);
    m_runEnded = false;
    m_resultShown = false;
    m_paused = false;
    m_resumeCountdown = 0.0f;
    setRunning(true);
    m_jumpHeld = 0;
    m_slideHeld = 0;
    m_jumpPressed = false;
    m_slidePressed = false;
    m_petSkillTimer = 0.0f;

    // A failed read only logs. The run goes on with whatever getCharacterTuning returns.
    if (!loadCharacterTuning(0)) {
        engine::GELog("run: the character tuning could not be read; the runner stands still");
    }
    // The runner and the course read this run's play data until the run is let go.
    TWLRunnerServices::getInstance()->setPlayDataSource(play());
    TWLCourseServices::getInstance()->setPlayDataSource(play());
    TWLCourseServices::getInstance()->setHooks(&m_courseHooks);
    play()->startRun();
    play()->setTimeLimit(TWLInnerSystemConfig::getInstance()->getValue("Game_Running_Time_Limit", 1));
    TWLDummyFriendsManager::getInstance()->onRunStart();

    // Order matters. Backgrounds take the camera and its offset, and the runner becomes the
    // camera's target, so the camera comes first. The managers link to the runner and pet, so they
    // come after both.
    setupCamera();
    setupTheme();
    setupBackgrounds();
    createCharacterAndPet();
    createManagers();

    // Course objects and effects are added before the dim layer, and the runner and pet after it,
    // each with its own z.
    addObject(m_platformManager, kWorldLayer);
    addObject(m_jellyManager, kWorldLayer);
    addObject(m_batchEffectManager, kWorldLayer);
    addObject(m_effectManager, kWorldLayer);
    addObject(m_normalEffectManager, kWorldLayer);
    createTutorialDimLayer(kDimLayerIndex, kDimLayerZ);
    addObject(m_character, kWorldLayer, kCharacterZ);
    addObject(m_pet, kWorldLayer, kPetZ);

    // The start state is requested before the start-combo bonus, so a combo that reaches a fever
    // set requests the fever-change state after it.
    requestRunState(GameEventTargetStateGameStart::sharedInstance());

    // A start-combo ability grants an initial bonus combo. That raises the runner's speed factor
    // and may start fever at once.
    const int startCombo = play()->getAbilityValue(kAbilityStartCombo, 0);
    if (startCombo > 0) {
        onBonusCombo(startCombo);
    }
    TWLTutorialManager::getInstance()->beginRun();
    m_tutorialOn = TWLTutorialManager::getInstance()->isSettingOn();
}

// Takes the manager's camera only when none is set. Without any camera the run still goes on, and
// the later code checks camera for null.
void GameEventTarget::setupCamera() {
    if (camera == nullptr) {
        setCamera(VRKCameraManager::getInstance()->getCamera());
    }
    if (camera == nullptr) {
        return;
    }
    camera->changeState(VRKCameraStateTrailX::sharedInstance());
    TWLInnerSystemConfig* table = TWLInnerSystemConfig::getInstance();
    // The runner-to-camera offset comes from the config table's "Camera_Offset_From_Character"
    // entry. The trail state then keeps the camera at that offset.
    camera->offset = engine::GEPoint(table->getTaggedValue("Camera_Offset_From_Character", "OffsetX"),
                                     table->getTaggedValue("Camera_Offset_From_Character", "OffsetY"));
    VRKCameraManager::getInstance()->selectCamera(camera->cameraId);
}

// Theme data is loaded on first use only, then the normal (non-fever) theme cycle starts.
void GameEventTarget::setupTheme() {
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    if (themes->getThemes().empty()) {
        themes->loadData(0);
    }
    themes->startNormal();
}

// Backgrounds start at the camera's offset, or at the origin without a camera. Fever entry calls
// changeState the same way, with 1 and a start point. Plain theme changes in fixedUpdate and
// endFever pass 0 and null.
void GameEventTarget::setupBackgrounds() {
    m_backgroundManager = new TWLBackgroundManager();
    m_backgroundManager->setCamera(camera);
    const engine::GEPoint start = camera != nullptr ? camera->offset : engine::GEPoint(0.0f, 0.0f);
    m_backgroundManager->changeTheme(TWLThemeManager::getInstance()->getCurrentTheme(), 1, &start);
    m_backgroundManager->frameUpdateEnabled = true;
    addObject(m_backgroundManager, 0);
}

// The camera's target is the runner's position object, so releaseRunObjects clears camera->target
// before the runner goes.
void GameEventTarget::createCharacterAndPet() {
    m_character = new TWLCharacter();
    m_character->init(play()->getCharacterSeq());
    m_character->changeState(CharacterStateRun::sharedInstance());
    m_character->fixedUpdateEnabled = true;
    m_character->frameUpdateEnabled = true;
    m_character->gameEvent = this;
    // Speed starts at the tuning's runSpeed with the combo factor at 1. onBonusCombo multiplies
    // that factor up, and getWorldSpeedRate caps it.
    m_character->runSpeed = getCharacterTuning().runSpeed;
    m_character->comboSpeedFactor = 1.0f;
    if (camera != nullptr) {
        camera->target = m_character->position.get();
    }

    // The pet and runner are linked both ways (owner and pet), and releaseRunObjects breaks the
    // runner's side before freeing.
    m_pet = new PetChocoSmo();
    m_pet->init(play()->getPetSeq());
    m_pet->owner = m_character;
    m_pet->changeState(TWPetStateFollow::sharedInstance());
    m_pet->setMovement(PetMovementFollowing::sharedInstance());
    m_pet->fixedUpdateEnabled = true;
    m_pet->frameUpdateEnabled = true;
    m_character->pet = m_pet;
}

// Each manager links back to the runner. The platform manager starts in floors-only mode with the
// current theme.
void GameEventTarget::createManagers() {
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    m_platformManager = new TWLPlatformManager();
    m_character->platformManager = m_platformManager;
    m_platformManager->setupForRun(themes->getCurrentTheme());
    m_platformManager->runner = m_character;
    m_platformManager->layoutX = kFirstColumnX;
    m_platformManager->cullOffset = kCullOffset;
    m_platformManager->aheadOffset = kAheadOffset;
    m_platformManager->floorsOnly = true;
    // The jelly manager links itself to the platform manager and loads its sheets and stats.
    m_jellyManager = new TWLJellyManager(m_character, m_pet, m_platformManager);
    TWLStageDataManager::getInstance()->startStage();
    m_platformManager->resetGroupSet();
    m_jellyManager->refreshJellyStats();

    // The three effect managers are shared instances, not made per run. Each is pointed at the
    // runner's node here, and releaseRunObjects unpoints it only while it still points at this
    // runner.
    m_batchEffectManager = TWBatchNodeEffectMgr::sharedManager();
    m_effectManager = TWLEffectManager::sharedManager();
    m_normalEffectManager = TWLNormalEffectManager::sharedManager();
    for (TWLEffectManager* manager :
         {static_cast<TWLEffectManager*>(m_batchEffectManager), m_effectManager,
          static_cast<TWLEffectManager*>(m_normalEffectManager)}) {
        manager->targetNode = m_character->getNode();
    }
}

// Multi-touch and running are turned off before the run objects are freed. Music and effects are
// then stopped.
void GameEventTarget::releaseUI() {
    setMultiTouch(false);
    setRunning(false);
    releaseRunObjects();
    auto* sounds = TWLSimpleSoundManager::getInstance();
    sounds->stopBackgroundMusic();
    sounds->stopAllEffects();
}

// Empties each manager, breaks the links between runner, pet, course and camera, frees the added
// objects, and detaches the play data last. Each member is null-checked, so a second call after
// releaseUI does nothing harmful to freed objects.
void GameEventTarget::releaseRunObjects() {
    if (m_platformManager != nullptr) {
        m_platformManager->removeAllObjects();
    }
    if (m_jellyManager != nullptr) {
        m_jellyManager->removeAllObjects();
    }
    for (TWLEffectManager* manager :
         {static_cast<TWLEffectManager*>(m_batchEffectManager), m_effectManager,
          static_cast<TWLEffectManager*>(m_normalEffectManager)}) {
        if (manager != nullptr) {
            manager->removeAllObjects();
            // Cleared only while it still points at this runner, since the managers are shared and
            // outlive the run.
            if (m_character != nullptr && manager->targetNode == m_character->getNode()) {
                manager->targetNode = nullptr;
            }
        }
    }
    if (auto* themes = TWLThemeManager::existingInstance()) {
        themes->clear();
    }
    removeTutorialDimLayer();
    if (m_character != nullptr) {
        // The course and the pet read the runner while they go.
        m_character->platformManager = nullptr;
        m_character->pet = nullptr;
    }
    if (m_platformManager != nullptr) {
        m_platformManager->runner = nullptr;
    }
    // The shared effect managers keep a use of their own and survive.
    releaseAllObjects();
    // The members were let go by releaseAllObjects, so they are nulled to keep later calls and the
    // destructor's pass from reaching them.
    m_backgroundManager = nullptr;
    m_platformManager = nullptr;
    m_jellyManager = nullptr;
    m_batchEffectManager = nullptr;
    m_effectManager = nullptr;
    m_normalEffectManager = nullptr;
    m_character = nullptr;
    m_pet = nullptr;
    if (camera != nullptr) {
        camera->target = nullptr;
    }
    setCamera(nullptr);
    // Last: the runner read it while it went.
    if (auto* runner = TWLRunnerServices::existingInstance()) {
        runner->setPlayDataSource(nullptr);
    }
    if (auto* course = TWLCourseServices::existingInstance()) {
        course->setPlayDataSource(nullptr);
    }
}

// Input.

void GameEventTarget::handleTouches(engine::GESet* touches, bool down) {
    // Splits the screen at half the design width: a touch left of it drives jump, a touch right of
    // it drives slide. Down sets a side's held and pressed flags, up clears them. With two fingers
    // on one side, lifting either one clears that side. For example, with a design width of 960, x
    // 300 is jump and x 700 is slide.
    if (touches == nullptr) {
        return;
    }
    const float half = static_cast<float>(TWLAppConfig::getDesignWidth()) / 2.0f;
    for (engine::GEObject* object : *touches) {
        auto* touch = dynamic_cast<engine::GETouch*>(object);
        if (touch == nullptr) {
            continue;
        }
        const float x = touch->getLocationInView().x;
        if (x < half) {
            m_jumpHeld = down ? 1 : 0;
            m_jumpPressed = down;
        } else {
            m_slideHeld = down ? 1 : 0;
            m_slidePressed = down;
        }
    }
    // Applied at once and again each frame in frameUpdate, so a press the runner cannot take yet
    // is retried until it is accepted or released.
    applyInput();
}

void GameEventTarget::touchesBegan(engine::GESet* touches, void*) {
    handleTouches(touches, true);
}

// Sliding a finger across the middle does not switch actions; only begins and ends count.
void GameEventTarget::touchesMoved(engine::GESet*, void*) {}

void GameEventTarget::touchesEnded(engine::GESet* touches, void*) {
    handleTouches(touches, false);
}

void GameEventTarget::touchesCancelled(engine::GESet* touches, void*) {
    handleTouches(touches, false);
}

// Ignored while crashing, paused or counting down. In fever, the held flags are passed each time
// and kept. In normal play, the held flags and slide-pressed are cleared once the runner accepts
// the input (applyInput returns true), so one tap gives one action.
void GameEventTarget::applyInput() {
    if (m_character == nullptr || m_character->isCrashing() || m_paused || isResumeCountingDown()) {
        return;
    }
    if (play()->isFeverMode()) {
        m_character->applyFeverInput(m_jumpHeld != 0, m_slideHeld != 0);
        return;
    }
    if (m_character->applyInput(m_jumpHeld != 0, m_slideHeld != 0)) {
        m_jumpHeld = 0;
        m_slideHeld = 0;
        m_slidePressed = false;
    }
}

// Updates.

void GameEventTarget::fixedUpdate(float dt) {
    // A finished run's values are final while the result page takes over.
    if (!updatesScheduled || m_resultShown) {
        return;
    }
    // After the run has ended, each tick waits for the before-play call to settle and then lets
    // endRun finish.
    if (m_runEnded) {
        if (!play()->isBeforePlayPending()) {
            endRun();
        }
        return;
    }
    // While paused or counting down, only the countdown moves; the base update and the world stand
    // still.
    if (m_paused || isResumeCountingDown()) {
        updateResumeCountdown(dt);
        return;
    }
    VRKEventTarget::fixedUpdate(dt);
    if (m_character == nullptr) {
        return;
    }
    const bool fever = play()->isFeverMode();
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    // themes->update runs every tick, but its change reaches backgrounds and platforms only
    // outside fever and while not crashing. endFever applies the current theme itself, so a change
    // made during fever shows when fever ends.
    if (themes->update(dt, fever) && !fever && !m_character->isCrashing()) {
        if (m_backgroundManager != nullptr) {
            m_backgroundManager->changeTheme(themes->getCurrentTheme(), 0, nullptr);
        }
        if (m_platformManager != nullptr) {
            m_platformManager->setThemeId(themes->getCurrentTheme());
        }
    }
    // The start-fever ability uses its level as the fever set. It is marked used even when
    // startFever finds no set for that level, so it is tried only once. With level 0 it stays
    // unmarked and is asked again on each tick.
    if (!fever && play()->getRunTime() >= kStartFeverRunTime && !play()->isStartFeverUsed() &&
        !m_character->isCrashing()) {
        const int level = play()->getAbilityValue(kAbilityStartFever, 0);
        if (level > 0) {
            startFever(level);
            play()->setStartFeverUsed(true);
        }
    }
    TWLStageDataManager::getInstance()->update(dt);
}

void GameEventTarget::frameUpdate(float dt) {
    if (!updatesScheduled || m_runEnded || m_resultShown || m_paused || isResumeCountingDown() ||
        m_character == nullptr) {
        return;
    }
    // The base update gets dt scaled by the world speed rate. Input, the pet timer, run time and
    // energy drain get the unscaled dt.
    const float rate = getWorldSpeedRate();
    VRKEventTarget::frameUpdate(dt * rate);
    applyInput();
    updatePetSkillTrigger(dt);
    const bool notFever = !play()->isFeverMode();
    play()->addRunTime(dt, notFever);
    // When the drain reports true, the runner crashes at once. Queued runner states are dropped
    // first so that none of them replaces the crash.
    if (play()->updateEnergyDrain(dt, notFever)) {
        m_character->clearQueuedStates();
        m_character->changeState(CharacterStateCrash::sharedInstance());
    }

    const int runState = getRunStateId();
    const bool reviving = isState(m_character->getCurrentState(), CharacterStateRevive::kStateId);
    // End checks are skipped while game over or the revive check is current or queued, or while
    // the runner revives, so each is requested only once.
    if (runState != GameEventTargetStateGameOver::kStateId &&
        runState != GameEventTargetStateCheckBoostAfterDeath::kStateId && !reviving) {
        // A state asked for but not yet entered counts as the machine's.
        VRKState* queued = getQueuedState();
        const bool endQueued = isState(queued, GameEventTargetStateGameOver::kStateId) ||
                               isState(queued, GameEventTargetStateCheckBoostAfterDeath::kStateId);
        if (!endQueued) {
            // Run-over is tested first: time up, off screen with no revive left, or out of energy
            // with neither rescue nor revive. Then rescue, then the revive check. A runner off
            // screen is never rescued. For example, energy 0 with the rescue counter available
            // makes isRunOver false and calls rescueWithEnergy.
            if (isRunOver()) {
                requestRunState(GameEventTargetStateGameOver::sharedInstance());
                return;
            }
            if (hasCharacterFallen()) {
                if (!m_character->hasFallenOffScreen() && rescueApplies()) {
                    rescueWithEnergy();
                } else if (play()->canRevive()) {
                    requestRunState(GameEventTargetStateCheckBoostAfterDeath::sharedInstance());
                }
            }
        }
    }
    // Fever ends on the frame whose elapsed fever time reaches its duration.
    if (play()->isFeverMode() && isFeverTimeOver()) {
        endFever();
    }
}

// The rate is a product of factors: the combo factor (capped at kMaxComboSpeed), the platform
// group set's rate, the tuning's fever rate during fever, the runner's ability rate, and its fever
// ability rate during fever with input unlocked. For example, combo 1.2 under the cap, set rate
// 1.0, no fever and ability rate 1.1 give 1.32.
float GameEventTarget::getWorldSpeedRate() {
    if (m_character == nullptr) {
        return 1.0f;
    }
    const bool fever = play()->isFeverMode();
    float rate = std::min(kMaxComboSpeed, m_character->comboSpeedFactor);
    rate *= TWLPlatformGroupSetManager::getInstance()->getSpeedRate();
    rate *= fever ? getCharacterTuning().feverRunSpeedRate : 1.0f;
    rate *= m_character->abilitySpeedRate;
    rate *= fever && !play()->isInputLocked() ? m_character->abilityFeverSpeedRate : 1.0f;
    return rate;
}

// The one path for run-state changes. frameUpdate also looks at getQueuedState, since a request
// may not be entered yet.
void GameEventTarget::requestRunState(VRKState* state) {
    changeState(state);
}

int GameEventTarget::getRunStateId() {
    VRKState* state = getCurrentState();
    return state != nullptr ? state->getStateId() : -1;
}

// End tests.

bool GameEventTarget::isTimeUp() {
    // Applies only under the time-limit rule. A limit of zero or below means kDefaultTimeLimit. It
    // is compared with the normal time, not the total run time.
    if (play()->getEndRule() != TWLMainGamePlayDataManager::kEndRuleTimeLimit) {
        return false;
    }
    float limit = play()->getTimeLimit();
    if (limit <= 0.0f) {
        limit = kDefaultTimeLimit;
    }
    return play()->getNormalTime() >= limit;
}

// Applies only under the two energy rules; under other rules energy never runs out.
bool GameEventTarget::isEnergyEmpty() {
    const int rule = play()->getEndRule();
    if (rule != TWLMainGamePlayDataManager::kEndRuleEnergy && rule != TWLMainGamePlayDataManager::kEndRuleEnergyDrain) {
        return false;
    }
    return play()->getEnergy() < 1;
}

// "Fallen" covers both dropping off screen and running out of energy. Callers tell the two apart
// with hasFallenOffScreen.
bool GameEventTarget::hasCharacterFallen() {
    return (m_character != nullptr && m_character->hasFallenOffScreen()) || isEnergyEmpty();
}

// Empty energy ends the run only when no rescue applies and no revive is left. For example, with
// the rescue counter not available and canRevive false, it returns true.
bool GameEventTarget::isRunOver() {
    if (isTimeUp()) {
        return true;
    }
    if (m_character != nullptr && m_character->hasFallenOffScreen() && !play()->canRevive()) {
        return true;
    }
    if (isEnergyEmpty()) {
        return rescueApplies() ? false : !play()->canRevive();
    }
    return false;
}

bool GameEventTarget::isFeverTimeOver() {
    return play()->getFeverElapsed() >= play()->getFeverDuration();
}

// Applies only to a runner that is on screen and out of energy. touchAbilityCounter is reached
// only after those checks hold.
bool GameEventTarget::rescueApplies() {
    return m_character != nullptr && !m_character->hasFallenOffScreen() && hasCharacterFallen() &&
           play()->touchAbilityCounter();
}

// Spends one use of the ability counter after syncing the HUD's energy. The runner's revive state
// carries on from there.
void GameEventTarget::rescueWithEnergy() {
    syncHudEnergy();
    play()->incrementAbilityCounter();
    m_character->changeState(CharacterStateRevive::sharedInstance());
}

// Fails without changing anything unless the runner has fallen and a revive is left. Buffs are
// cleared before the revive is spent and the runner reloaded.
bool GameEventTarget::revive() {
    if (m_character == nullptr || !hasCharacterFallen() || !play()->canRevive()) {
        return false;
    }
    syncHudEnergy();
    if (m_normalEffectManager != nullptr && m_character->position) {
        m_normalEffectManager->addEffect(kEffectRevive, m_character->position->point, kReviveEffectTime);
    }
    m_character->clearBuffs();
    play()->useRevive();
    m_character->reloadCharacter();
    return true;
}

// Run events.

void GameEventTarget::onBonusCombo(int count) {
    // Once a bonus combo is counted, any larger grant is cut to 1. For example, from 0 a grant of
    // 3 adds 3 with three speed steps, but from 2 a grant of 3 adds 1.
    const int before = play()->getBonusComboCount();
    if (count >= 2 && before >= 1) {
        count = 1;
    }
    play()->setInt(MGPD_BONUS_COMBO_COUNT, before + count);
    if (m_character != nullptr) {
        // accel is comboAccelSpeed raised by the ability value in thousandths. For example, 0.05
        // with ability 200 gives 0.06, so each step multiplies the factor by 1.06.
        const float accel = getCharacterTuning().comboAccelSpeed *
                            (1.0f + static_cast<float>(play()->getAbilityValue(kAbilityComboSpeed, 0)) / 1000.0f);
        for (int i = 0; i < count; ++i) {
            m_character->comboSpeedFactor *= 1.0f + accel;
        }
    }
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_BonusCombo");
    // Fever starts when the new total has a fever set. -1 tells startFever to use that total as
    // its level.
    if (TWLFeverPlatformGroupSetManager::getInstance()->hasSet(play()->getBonusComboCount())) {
        startFever(-1);
    }
}

// Does nothing when fever is already on, the runner is missing, or no fever set exists for the
// level. Otherwise it selects the set, flags fever, requests the fever-change state, switches
// platforms to the fever theme and adds the endless fever-enter effect. That effect's delegate is
// this target, for onFeverEnterStep.
void GameEventTarget::startFever(int level) {
    if (play()->isFeverMode() || m_character == nullptr) {
        return;
    }
    if (level < 0) {
        level = play()->getBonusComboCount();
    }
    TWLFeverPlatformGroupSetManager* fever = TWLFeverPlatformGroupSetManager::getInstance();
    if (!fever->hasSet(level)) {
        return;
    }
    fever->selectSet(level);
    play()->beginFever();
    requestRunState(GameEventTargetStateFeverChange::sharedInstance());
    if (m_platformManager != nullptr) {
        m_platformManager->setThemeId(TWLThemeManager::getInstance()->getFeverTheme());
    }
    m_character->changeState(CharacterStateFeverStart::sharedInstance());
    if (m_normalEffectManager != nullptr) {
        TWLEffect* effect =
            m_normalEffectManager->addEffect(kEffectFeverEnter, m_character->position->point, TWLEffect::kEndless);
        if (auto* enter = dynamic_cast<EffectFeverEnter*>(effect)) {
            enter->delegate = this;
        }
    }
}

// The opposite of startFever. It clears fever, requests the fever-end state, returns backgrounds
// and platforms to the current normal theme and clears the jump hold. The fever-end effect's
// delegate is this target, for onFeverEndStep.
void GameEventTarget::endFever() {
    if (!play()->isFeverMode() || m_character == nullptr) {
        return;
    }
    play()->endFever();
    requestRunState(GameEventTargetStateFeverEnd::sharedInstance());
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    if (m_backgroundManager != nullptr) {
        m_backgroundManager->changeTheme(themes->getCurrentTheme(), 0, nullptr);
    }
    if (m_platformManager != nullptr) {
        m_platformManager->setThemeId(themes->getCurrentTheme());
    }
    m_character->changeState(CharacterStateFeverEnd::sharedInstance());
    m_jumpHeld = 0;
    if (m_normalEffectManager != nullptr) {
        TWLEffect* effect =
            m_normalEffectManager->addEffect(kEffectFeverEnd, m_character->position->point, TWLEffect::kEndless);
        if (auto* end = dynamic_cast<EffectFeverEnd*>(effect)) {
            end->delegate = this;
        }
    }
}

// Step 2 clears all platforms, holds the platform manager, resets its group set and switches
// backgrounds to the fever theme at the camera's position. Step 3 releases the manager, ends
// immortality and enters the fever state. Other steps do nothing.
void GameEventTarget::onFeverEnterStep(int step) {
    if (m_platformManager == nullptr) {
        return;
    }
    if (step == 2) {
        m_platformManager->removeAllPlatforms();
        m_platformManager->paused = true;
        m_platformManager->resetGroupSet();
        if (m_backgroundManager != nullptr) {
            const engine::GEPoint start = camera != nullptr ? camera->position : engine::GEPoint(0.0f, 0.0f);
            m_backgroundManager->changeTheme(TWLThemeManager::getInstance()->getFeverTheme(), 1, &start);
        }
    } else if (step == 3) {
        m_platformManager->paused = false;
        if (m_character != nullptr) {
            m_character->immortal = false;
        }
        requestRunState(GameEventTargetStateFever::sharedInstance());
    }
}

// Step 1 makes the runner immortal and lays floors only. Step 2 shows the platform node. Step 3
// ends immortality, allows all platforms again and returns to the game state.
void GameEventTarget::onFeverEndStep(int step) {
    if (m_platformManager == nullptr) {
        return;
    }
    if (step == 1) {
        if (m_character != nullptr) {
            m_character->immortal = true;
        }
        m_platformManager->floorsOnly = true;
        m_platformManager->resetGroupSet();
    } else if (step == 2) {
        if (engine::GENode* node = m_platformManager->getNode()) {
            node->setVisible(true);
        }
    } else if (step == 3) {
        if (m_character != nullptr) {
            m_character->immortal = false;
        }
        m_platformManager->floorsOnly = false;
        requestRunState(GameEventTargetStateGame::sharedInstance());
    }
}

// The gold ability picks gold coin jellies. The sound plays only when convertMarkedPlatforms
// reports a conversion.
void GameEventTarget::startCoinTransform() {
    if (m_platformManager == nullptr) {
        return;
    }
    const int jelly = play()->getAbilityValue(kAbilityCoinTransformGold, 0) > 0 ? kGoldCoinJelly : kCoinJelly;
    if (m_platformManager->convertMarkedPlatforms(jelly, 0)) {
        TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_item06_Start");
    }
}

// The pet's skill.

bool GameEventTarget::canPetUseSkill() {
    // True only in the plain game state, never during fever or end states, and only when abilities
    // exist, a pet-skill ability is set, and both runner and pet allow it.
    return getRunStateId() == GameEventTargetStateGame::kStateId && !play()->getAbilities().abilities().empty() &&
           play()->getPetSkillAbilityId() > 0 && m_character != nullptr && m_character->isPetSkillAllowed() &&
           m_pet != nullptr && m_pet->canStartSkill();
}

// Checks run each kPetSkillCheckInterval seconds, and a negative timer also passes. The timer
// restarts before the test, so a refused check waits a full interval. When no target jelly is
// found, the pet keeps its movement.
void GameEventTarget::updatePetSkillTrigger(float dt) {
    m_petSkillTimer += dt;
    if (m_petSkillTimer >= 0.0f && m_petSkillTimer < kPetSkillCheckInterval) {
        return;
    }
    m_petSkillTimer = 0.0f;
    if (!canPetUseSkill() || m_jellyManager == nullptr) {
        return;
    }
    if (TWLJellyObject* jelly = m_jellyManager->findPetTargetJelly(m_character)) {
        m_pet->resetMovement(jelly);
    }
}

// Pause.

void GameEventTarget::pause() {
    // Pausing twice does nothing. The pause menu is pushed only while the screen stack is
    // unlocked, but runTargets is called either way.
    if (m_paused) {
        return;
    }
    setPaused(true, true);
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->pushTarget(ScreenId::kPause);
    }
    screens->runTargets(false);
}

void GameEventTarget::pauseWithoutMenu() {
    if (!m_paused) {
        setPaused(true, true);
    }
}

void GameEventTarget::resume() {
    setPaused(false, true);
}

void GameEventTarget::stopRun() {
    setRunning(false);
}

// Does nothing when the state does not change. Pausing stops music and effects and drops the
// countdown. Resuming restarts the music, playing the fever or normal track if nothing is playing.
// It then resumes effects at once or starts the countdown, whose end resumes them.
void GameEventTarget::setPaused(bool paused, bool withCountdown) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    auto* sounds = TWLSimpleSoundManager::getInstance();
    if (paused) {
        sounds->pauseBackgroundMusic();
        sounds->pauseAllEffects();
        removeHudResumeCount();
        m_resumeCountdown = 0.0f;
        return;
    }
    sounds->resumeBackgroundMusic();
    if (!sounds->isBackgroundMusicPlaying()) {
        sounds->playBackgroundMusic(play()->isFeverMode() ? "SoundBgm_FeverModeBgm" : "SoundBgm_MainGameBgm");
    }
    if (!withCountdown) {
        m_resumeCountdown = 0.0f;
        sounds->resumeAllEffects();
        return;
    }
    m_resumeCountdown = kResumeCountdown;
    showHudResumeCount();
}

// Counts down with real dt, and effects resume on the tick the count passes below zero.
void GameEventTarget::updateResumeCountdown(float dt) {
    if (m_resumeCountdown <= 0.0f) {
        return;
    }
    m_resumeCountdown -= dt;
    if (m_resumeCountdown < 0.0f) {
        m_resumeCountdown = 0.0f;
        TWLSimpleSoundManager::getInstance()->resumeAllEffects();
    }
}

// Leaving the pause menu resumes with a countdown, and leaving how-to-play or the tutorial resumes
// at once. Any other popped screen leaves the pause as it is.
void GameEventTarget::onTargetPopped(VRKEventTarget* popped) {
    if (popped == nullptr) {
        return;
    }
    if (popped->targetId == ScreenId::kPause) {
        setPaused(false, true);
    } else if (popped->targetId == ScreenId::kHowToPlay || popped->targetId == ScreenId::kTutorial) {
        setPaused(false, false);
    }
}

// Places the countdown mark over the runner in screen space: the runner minus the camera, raised
// by kResumeMarkRise times giantScale. For example, runner (500,200), camera (300,0) and scale 1
// put the mark at (200,270) with a shift of 20.
void GameEventTarget::showHudResumeCount() {
    MainGameHudEventTarget* display = hud();
    if (display == nullptr || m_character == nullptr || !m_character->position) {
        return;
    }
    const engine::GEPoint cameraAt = camera != nullptr ? camera->position : engine::GEPoint(0.0f, 0.0f);
    const float scale = m_character->giantScale;
    const engine::GEPoint at(m_character->position->point.x - cameraAt.x,
                             m_character->position->point.y - cameraAt.y + kResumeMarkRise * scale);
    display->showResumeCount(at, kResumeMarkShift * scale);
}

void GameEventTarget::removeHudResumeCount() {
    if (MainGameHudEventTarget* display = hud()) {
        display->removeResumeCount();
    }
}

void GameEventTarget::syncHudEnergy() {
    if (MainGameHudEventTarget* display = hud()) {
        display->syncEnergyDisplay();
    }
}

// The tutorial's dim layer.

void GameEventTarget::createTutorialDimLayer(int layerIndex, int z) {
    m_tutorialDimLayer = tutorialdim::make(*this, layerIndex, z);
}

void GameEventTarget::removeTutorialDimLayer() {
    tutorialdim::remove(*this, m_tutorialDimLayer);
}

void GameEventTarget::setTutorialDimLayerVisible(bool visible) {
    tutorialdim::setVisible(m_tutorialDimLayer, visible);
}

// The end of the run.

void GameEventTarget::endRun() {
    // While the before-play call is pending or lost, the run is only marked as ended, and
    // fixedUpdate calls back once the call is no longer pending.
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (play()->isBeforePlayPending() || play()->isBeforePlayLost()) {
        if (!m_runEnded) {
            // The network wait is held only on the first such call, so repeated calls do not stack
            // holds.
            screens->networkWait().hold(this);
        }
        // A lost call's run reports nothing: it stays here until the
        // connection-fail popup's OK throws it away.
        m_runEnded = true;
        return;
    }
    // Once settled, the wait is released. m_resultShown lets the finish happen only once.
    m_runEnded = false;
    screens->networkWait().release(this);
    // The game-over state may ask again before the new scene is up.
    if (m_resultShown) {
        return;
    }
    m_resultShown = true;
    setRunning(false);
    finishRun();
}

// Finalizes and reports the run's numbers and resets the result display. The screen stack is
// replaced by the result screen unless it is locked, and runTargets is called either way.
void GameEventTarget::finishRun() {
    play()->finishRun();
    play()->reportResult();
    TWLResultShowManager::getInstance()->reset();
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(ScreenId::kResult);
    }
    screens->runTargets(true);
}

}  // namespace VRKLibrary
