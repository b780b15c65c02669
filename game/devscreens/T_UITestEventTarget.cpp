/*
 * Builds a test screen with three scaled text buttons and a counting number label that starts at
 * 100 on each build. Plus and Minus both add to the label's target value and animate toward it;
 * Title Scene returns to the developer title. The menu and the label pointers are cleared on
 * release.
 */
#include "game/devscreens/T_UITestEventTarget.h"

#include "engine/platform/GELog.h"
#include "engine/render/GEMenu.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"

namespace VRKLibrary {

namespace {
constexpr float kButtonScale = 0.6f;
}  // namespace

void T_UITestEventTarget::buildUI() {
    BlankET::buildUI();
    m_testMenu = addTextMenu(this);
    addTextItem(m_testMenu, "Title Scene", this, engine::menu_selector(&T_UITestEventTarget::actionTitleScene),
                engine::GEPoint(50, 125), engine::GEPoint(0, 0), 0.5f);
    // Small enough that the two, 50 points apart, do not run into each other.
    addTextItem(m_testMenu, "Plus", this, engine::menu_selector(&T_UITestEventTarget::actionPlus),
                engine::GEPoint(150, 200), engine::GEPoint(0, 0), kButtonScale);
    addTextItem(m_testMenu, "Minus", this, engine::menu_selector(&T_UITestEventTarget::actionMinus),
                engine::GEPoint(200, 200), engine::GEPoint(0, 0), kButtonScale);

    m_countingLabel = engine::VRKNumberAnimatedBMFontLabel::create(kStartValue, kFont, true);
    // Without the font there is no label; the buttons still work, and raiseTarget then does
    // nothing.
    if (m_countingLabel == nullptr) {
        engine::GELog("T_UITestEventTarget: %s could not be loaded; there is nothing to count", kFont);
        return;
    }
    m_countingLabel->setPosition(engine::GEPoint(100, 100));
    getLayer(kWorldLayer)->addChild(m_countingLabel);
}

void T_UITestEventTarget::releaseUI() {
    releaseAllObjects();
    // Cleared so that a press after release finds no label.
    m_testMenu = nullptr;
    m_countingLabel = nullptr;
    BlankET::releaseUI();
}

void T_UITestEventTarget::actionTitleScene(engine::GEObject*) {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kDeveloperTitle);
}

void T_UITestEventTarget::actionPlus(engine::GEObject*) {
    raiseTarget(kPlusAmount);
}

void T_UITestEventTarget::actionMinus(engine::GEObject*) {
    raiseTarget(kMinusAmount);
}

void T_UITestEventTarget::raiseTarget(double amount) {
    if (m_countingLabel != nullptr) {
        // Adds to the target, not to the shown number, so presses stack: 100, then Plus gives 199,
        // then Minus gives 100198.
        m_countingLabel->animateToWithDefaultDuration(m_countingLabel->targetValue + amount, true);
    }
}

}  // namespace VRKLibrary
