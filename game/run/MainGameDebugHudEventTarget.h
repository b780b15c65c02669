#pragma once

#include "engine/extensions/GEControl.h"
#include "game/foundation/BlankET.h"

namespace engine {
class GELabelTTF;
class GESprite;
namespace extension {
class GEControlButton;
}
}  // namespace engine

namespace VRKLibrary {

// The developer overlay of test runs (ScreenId::kDebugHud): switches for
// collision boxes and immortality, a bonus letter per press, a reset of the
// timing statistics, and the run's clocks, course section and world speed.
class MainGameDebugHudEventTarget : public BlankET {
public:
    static constexpr const char* kLayoutFile = "c_debug_main_play.gebi";
    static constexpr unsigned char kButtonOpacity = 100;
    static constexpr unsigned char kLabelOpacity = 170;

    void initMembers() override;
    void loadLayout() override;

    void onShowCollisionBoxes(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onImmortal(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onFeverCombo(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onResetProfile(engine::GEObject* sender, engine::extension::GEControlEvent event);

    bool blocksInputBelow() override { return false; }
    void onFixedUpdate(float dt) override;
    void buildUI() override;
    void releaseUI() override;

    engine::GELabelTTF* getPlayTimeLabel() { return m_pGELabelPlayTime; }
    engine::GELabelTTF* getSpeedRateLabel() { return m_pGELabelWorldSpeedRate; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    engine::extension::GEControlButton* m_pGEControlShowColBoxButton = nullptr;
    engine::extension::GEControlButton* m_pGEControlImmortalButton = nullptr;
    engine::extension::GEControlButton* m_pGEControlFeverComboButton = nullptr;
    engine::extension::GEControlButton* m_pGEControlResetProfile = nullptr;
    engine::GESprite* m_pGESpriteImmortalMark = nullptr;
    engine::GELabelTTF* m_pGELabelPlayTime = nullptr;
    engine::GELabelTTF* m_pGELabelRunningTime = nullptr;
    engine::GELabelTTF* m_pGELabelPlatformSetId = nullptr;
    engine::GELabelTTF* m_pGELabelJellyTypeSetId = nullptr;
    engine::GELabelTTF* m_pGELabelWorldSpeedRate = nullptr;
    engine::GELabelTTF* m_pGELabelBottomConsole = nullptr;
};

}  // namespace VRKLibrary
