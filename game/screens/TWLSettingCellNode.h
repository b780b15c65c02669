/*
 * Declares the content that the settings panel scrolls: a scene-bound node built through create,
 * whose layout comes from loadLayout and whose bindings table names its members for that layout.
 * makeSwitch builds a switch from a thumb image name, a guide node, a handler and a starting
 * state. The static openScreen takes the ScreenId a button opens, and the four switch handlers
 * each receive the sender and its control event.
 */
#pragma once

#include "engine/core/GENode.h"
#include "engine/extensions/GEControl.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/ScreenId.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace engine::extension {
class GEControlSwitch;
}

namespace VRKLibrary {

// What the settings panel scrolls: four switches (music, sound effects,
// notifications, tutorial) that apply and store their setting at once, and
// the buttons that open the help (ScreenId::kHelp) and credits
// (ScreenId::kCredits) popups. Laid out from "c_main_setting_cell.gebi".
class TWLSettingCellNode : public VRKLibrary::SceneBoundNode<engine::GENode> {
public:
    static constexpr char kLayoutFile[] = "c_main_setting_cell.gebi";
    // Opacity out of 255: 100 leaves a dimmed caption at about 39 percent of full.
    static constexpr unsigned char kDimmedCaptionOpacity = 100;

    TWLSettingCellNode();
    ~TWLSettingCellNode() override;
    // The settings panel creates its cell through this and hands it to its scroll view as the
    // container.
    static TWLSettingCellNode* create();

    virtual void loadLayout();
    void onEnter() override;
    void onExit() override;

    void actionHelpButtonDidClick(engine::GEObject* sender);
    void actionCreditsButtonDidClick(engine::GEObject* sender);
    void onMusicSwitch(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onEffectsSwitch(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onNotificationSwitch(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onTutorialSwitch(engine::GEObject* sender, engine::extension::GEControlEvent event);

    // Each getter returns null until its switch has been made, since the fields start empty.
    engine::extension::GEControlSwitch* getMusicSwitch() const { return m_musicSwitch; }
    engine::extension::GEControlSwitch* getEffectsSwitch() const { return m_effectsSwitch; }
    engine::extension::GEControlSwitch* getNotificationSwitch() const { return m_notificationSwitch; }
    engine::extension::GEControlSwitch* getTutorialSwitch() const { return m_tutorialSwitch; }

    engine::GEMenuItemImage* m_pBoostHelpButton = nullptr;
    engine::GEMenuItemImage* m_pBoostCreditsButton = nullptr;
    engine::GENode* m_pBGMSwitchGuideNode = nullptr;
    engine::GENode* m_pSoundEffectSwitchGuideNode = nullptr;
    engine::GENode* m_pNotificationSwitchGuideNode = nullptr;
    engine::GENode* m_pTutorialSwitchGuideNode = nullptr;
    engine::GELabelTTF* m_pNotificationLabelTTF = nullptr;

private:
    SceneBindingTable bindings() override;

    // on gives the switch's starting state; handler is the member the switch calls when it
    // changes.
    engine::extension::GEControlSwitch* makeSwitch(const char* thumb, engine::GENode* guide,
                                                   engine::extension::SEL_ControlHandler handler, bool on);
    // Static, so it uses no member of the cell; it takes only the screen to open.
    static void openScreen(ScreenId::Value screenId);

    engine::GENode* m_root = nullptr;
    engine::extension::GEControlSwitch* m_musicSwitch = nullptr;
    engine::extension::GEControlSwitch* m_effectsSwitch = nullptr;
    engine::extension::GEControlSwitch* m_notificationSwitch = nullptr;
    engine::extension::GEControlSwitch* m_tutorialSwitch = nullptr;
    bool m_musicOn = false;
    bool m_effectsOn = false;
    bool m_notificationOn = false;
    bool m_tutorialOn = false;
    bool m_ready = false;
};

}  // namespace VRKLibrary
