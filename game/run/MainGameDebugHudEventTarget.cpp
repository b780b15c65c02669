/*
 * A debug overlay for the run screen. buildUI loads a layout whose named members and click
 * selectors are tied to this object by bindings(), then dims the buttons and labels. Each fixed
 * step shows the immortal mark and rewrites the time, stage set and world speed labels. The
 * buttons flip debug flags, add a fever letter or reset time profiles. releaseUI nulls the members
 * so a later buildUI starts afresh.
 */
#include "game/run/MainGameDebugHudEventTarget.h"

#include <cstdio>
#include <string>

#include "engine/extensions/GEControlButton.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLStageDataManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKTimeProfileHelper.h"
#include "game/run/GameEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

// "Time = 1:5 (65)": minutes, seconds and the whole seconds.
std::string clockText(const char* prefix, float seconds) {
    // The cast truncates, so 65.9 s still reads 65; seconds are not zero-padded.
    const int whole = static_cast<int>(seconds);
    return std::string(prefix) + std::to_string(whole / 60) + ":" + std::to_string(whole % 60) + " (" +
           std::to_string(whole) + ")";
}

void setText(engine::GELabelTTF* label, const std::string& text) {
    // Skips setString when the text is unchanged, so the per-step refresh only touches labels
    // whose value moved; a null label is ignored.
    if (label != nullptr && text != label->getString()) {
        label->setString(text.c_str());
    }
}

}  // namespace

// Nulls every bound member so the null checks in buildUI, onFixedUpdate and setText hold for
// anything the layout did not fill.
void MainGameDebugHudEventTarget::initMembers() {
    m_pGEControlShowColBoxButton = nullptr;
    m_pGEControlImmortalButton = nullptr;
    m_pGEControlFeverComboButton = nullptr;
    m_pGEControlResetProfile = nullptr;
    m_pGESpriteImmortalMark = nullptr;
    m_pGELabelPlayTime = nullptr;
    m_pGELabelRunningTime = nullptr;
    m_pGELabelPlatformSetId = nullptr;
    m_pGELabelJellyTypeSetId = nullptr;
    m_pGELabelWorldSpeedRate = nullptr;
    m_pGELabelBottomConsole = nullptr;
}

void MainGameDebugHudEventTarget::loadLayout() {
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen stays empty");
}

// Each requiredMember ties a layout name to the member it fills and each control ties a click
// selector to a handler, so renaming either side breaks the link.
SceneBindingTable MainGameDebugHudEventTarget::bindings() {
    return SceneBindingTable(this)
        .requiredMember("m_pGEControlShowColBoxButton", m_pGEControlShowColBoxButton)
        .requiredMember("m_pGEControlImmortalButton", m_pGEControlImmortalButton)
        .requiredMember("m_pGEControlFeverComboButton", m_pGEControlFeverComboButton)
        .requiredMember("m_pGEControlResetProfile", m_pGEControlResetProfile)
        .requiredMember("m_pGESpriteImmortalMark", m_pGESpriteImmortalMark)
        .requiredMember("m_pGELabelPlayTime", m_pGELabelPlayTime)
        .requiredMember("m_pGELabelRunningTime", m_pGELabelRunningTime)
        .requiredMember("m_pGELabelPlatformSetId", m_pGELabelPlatformSetId)
        .requiredMember("m_pGELabelJellyTypeSetId", m_pGELabelJellyTypeSetId)
        .requiredMember("m_pGELabelWorldSpeedRate", m_pGELabelWorldSpeedRate)
        .requiredMember("m_pGELabelBottomConsole", m_pGELabelBottomConsole)
        .control("actionShowColBoxButtonClick:", &MainGameDebugHudEventTarget::onShowCollisionBoxes)
        .control("actionImmortalButtonClick:", &MainGameDebugHudEventTarget::onImmortal)
        .control("actionFeverComboButtonClick:", &MainGameDebugHudEventTarget::onFeverCombo)
        .control("actionResetProfileButtonClick:", &MainGameDebugHudEventTarget::onResetProfile);
}

void MainGameDebugHudEventTarget::buildUI() {
    loadLayout();
    // Only the four buttons get kButtonOpacity; the immortal sprite and bottom console keep the
    // layout's own opacity.
    for (engine::extension::GEControlButton* button : {m_pGEControlShowColBoxButton, m_pGEControlImmortalButton,
                                                       m_pGEControlFeverComboButton, m_pGEControlResetProfile}) {
        if (button != nullptr) {
            button->setOpacity(kButtonOpacity);
        }
    }
    for (engine::GELabelTTF* label : {m_pGELabelPlayTime, m_pGELabelRunningTime, m_pGELabelPlatformSetId,
                                      m_pGELabelJellyTypeSetId, m_pGELabelWorldSpeedRate}) {
        if (label != nullptr) {
            label->setOpacity(kLabelOpacity);
        }
    }
    setText(m_pGELabelBottomConsole, "");
}

void MainGameDebugHudEventTarget::releaseUI() {
    // Members are nulled last, after the base release and object release, so a later buildUI and
    // the null checks start from the initMembers state.
    BlankET::releaseUI();
    releaseAllObjects();
    initMembers();
}

void MainGameDebugHudEventTarget::onShowCollisionBoxes(engine::GEObject*, engine::extension::GEControlEvent) {
    VRKDebugConfig* debug = VRKDebugConfig::getInstance();
    debug->showCollisionBoxes = !debug->showCollisionBoxes;
}

void MainGameDebugHudEventTarget::onImmortal(engine::GEObject*, engine::extension::GEControlEvent) {
    VRKDebugConfig* debug = VRKDebugConfig::getInstance();
    debug->immortal = !debug->immortal;
}

void MainGameDebugHudEventTarget::onFeverCombo(engine::GEObject*, engine::extension::GEControlEvent) {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // Tries letters in order and stops at the first call that returns true, so a press ends after
    // one success.
    for (int i = 0; i < play->getBonusLetterCount(); ++i) {
        if (play->collectBonusLetter(i)) {
            break;
        }
    }
    // Once all letters are held they are cleared and the run gets one bonus combo; with no run
    // screen registered only the clearing happens.
    if (play->hasAllBonusLetters()) {
        play->clearBonusLetters();
        if (GameEventTarget* run = GameEventTarget::shared()) {
            run->onBonusCombo(1);
        }
    }
}

void MainGameDebugHudEventTarget::onResetProfile(engine::GEObject*, engine::extension::GEControlEvent) {
    VRKTimeProfileHelper::getInstance()->resetAll();
}

void MainGameDebugHudEventTarget::onFixedUpdate(float) {
    if (m_pGESpriteImmortalMark != nullptr) {
        m_pGESpriteImmortalMark->setVisible(VRKDebugConfig::getInstance()->immortal);
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    setText(m_pGELabelPlayTime, clockText("Time = ", play->getRunTime()));
    setText(m_pGELabelRunningTime, clockText("RunTime = ", play->getNormalTime()));
    TWLStageDataManager* stages = TWLStageDataManager::getInstance();
    setText(m_pGELabelPlatformSetId, "PfSet ID = " + stages->getCurrentPlatformGroupSetId());
    setText(m_pGELabelJellyTypeSetId, "Jelly ID = " + stages->getCurrentJellyTypeSetId());
    GameEventTarget* run = GameEventTarget::shared();
    // Shows 0 when no run screen is registered.
    const float rate = run != nullptr ? run->getWorldSpeedRate() : 0.0f;
    char text[64];
    // Truncates the rate to three decimals toward zero: 1.23456 becomes 1234, then 1.234, which %g
    // prints as 1.234.
    std::snprintf(text, sizeof text, "SpdRate = %g", static_cast<double>(static_cast<int>(rate * 1000.0f)) / 1000.0);
    setText(m_pGELabelWorldSpeedRate, text);
}

}  // namespace VRKLibrary
