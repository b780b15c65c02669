#pragma once

#include "engine/core/GEObject.h"
#include "game/foundation/BlankET.h"

namespace engine {
class GEMenu;
class VRKNumberAnimatedBMFontLabel;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kWidgetTest: a trial of the counting number label, which starts at
// 100 on every entry; "Plus" and "Minus" both raise its target, and "Title
// Scene" goes back to the developer title.
class T_UITestEventTarget : public BlankET {
public:
    static constexpr double kStartValue = 100;
    static constexpr double kPlusAmount = 99;
    // An increase too: the button's name is not what it does.
    static constexpr double kMinusAmount = 99999;
    static constexpr const char* kFont = "number_big.fnt";

    void buildUI() override;
    void releaseUI() override;

    void actionTitleScene(engine::GEObject* sender);
    void actionPlus(engine::GEObject* sender);
    void actionMinus(engine::GEObject* sender);

    engine::VRKNumberAnimatedBMFontLabel* getCountingLabel() const { return m_countingLabel; }

private:
    void raiseTarget(double amount);

    // Both belong to the world layer while the screen is shown.
    engine::GEMenu* m_testMenu = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_countingLabel = nullptr;
};

}  // namespace VRKLibrary
