/*
 * Builds a settings cell: the constructor reads the layout into the node itself, reads the current
 * setting values and places four switches inside the layout's guide nodes. Each switch's
 * value-changed handler plays the button sound, records the new state and writes it to the setting
 * manager or the notification manager. m_ready stays false until every switch is built, so the
 * handlers ignore anything raised during setup. onEnter disables and hides the notification switch
 * for offline players. The help and credits buttons show their screens over the current one.
 */
#include "game/screens/TWLSettingCellNode.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEControlSwitch.h"
#include "engine/extensions/GEInvocation.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::extension::GEControlEvent;
using engine::extension::GEControlSwitch;

namespace VRKLibrary {

namespace {

bool switchState(GEObject* sender) {
    auto* control = dynamic_cast<GEControlSwitch*>(sender);
    // A sender that is not a switch reads as off.
    return control != nullptr && control->isOn();
}

}  // namespace

TWLSettingCellNode* TWLSettingCellNode::create() {
    auto* cell = new TWLSettingCellNode();
    cell->autorelease();
    return cell;
}

TWLSettingCellNode::TWLSettingCellNode() {
    // The layout must be read first, because makeSwitch needs the guide nodes it binds.
    loadLayout();
    // setOn runs after each handler is attached, so any value-changed event raised during
    // construction must be ignored rather than written back and clicked.
    m_ready = false;
    TWLSettingDataManager* settings = TWLSettingDataManager::getInstance();
    m_musicOn = settings->isBackgroundMusicEnabled();
    m_effectsOn = settings->isEffectsEnabled();
    m_tutorialOn = settings->isTutorialEnabled();
    m_notificationOn = TWLNotificationManager::getInstance()->areNotificationsEnabled();
    m_musicSwitch = makeSwitch("main_setting_switch_thumb.png", m_pBGMSwitchGuideNode,
                               engine::extension::control_selector(&TWLSettingCellNode::onMusicSwitch), m_musicOn);
    m_effectsSwitch =
        makeSwitch("main_setting_switch_thumb2.png", m_pSoundEffectSwitchGuideNode,
                   engine::extension::control_selector(&TWLSettingCellNode::onEffectsSwitch), m_effectsOn);
    m_notificationSwitch =
        makeSwitch("main_setting_switch_thumb3.png", m_pNotificationSwitchGuideNode,
                   engine::extension::control_selector(&TWLSettingCellNode::onNotificationSwitch), m_notificationOn);
    m_tutorialSwitch =
        makeSwitch("main_setting_switch_thumb4.png", m_pTutorialSwitchGuideNode,
                   engine::extension::control_selector(&TWLSettingCellNode::onTutorialSwitch), m_tutorialOn);
    // From here on, the handlers respond to the player.
    m_ready = true;
}

TWLSettingCellNode::~TWLSettingCellNode() {
    bindings().releaseMembers();
    // The bound members are released before the children are removed.
    removeAllChildren(true);
}

void TWLSettingCellNode::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, this, "the settings stay empty").root();
    if (m_root == nullptr) {
        return;
    }
    // The cell takes its size from the layout root; when the layout is missing, the size is left
    // as it was.
    setContentSize(m_root->getContentSize());
}

GEControlSwitch* TWLSettingCellNode::makeSwitch(const char* thumb, engine::GENode* guide,
                                                engine::extension::SEL_ControlHandler handler, bool on) {
    engine::GESprite* mask = engine::GESprite::create("main_setting_switch_mask.png");
    engine::GESprite* onSprite = engine::GESprite::create("main_setting_switch_on.png");
    engine::GESprite* offSprite = engine::GESprite::create("main_setting_switch_off.png");
    engine::GESprite* thumbSprite = engine::GESprite::create(thumb);
    // If any image is missing, that switch stays null, so its handler never fires and onEnter's
    // null check skips it.
    if (mask == nullptr || onSprite == nullptr || offSprite == nullptr || thumbSprite == nullptr) {
        engine::GELog("TWLSettingCellNode: the switch images (%s) could not be loaded", thumb);
        return nullptr;
    }
    GEControlSwitch* control = GEControlSwitch::create(mask, onSprite, offSprite, thumbSprite, nullptr, nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    // A zero anchor and a zero position put the switch's lower-left corner on the guide's origin.
    control->setPosition(engine::GEPoint(0.0f, 0.0f));
    control->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
    if (guide != nullptr) {
        guide->addChild(control);
    } else {
        engine::GELog("TWLSettingCellNode: a switch has no place in %s", kLayoutFile);
    }
    control->addTargetAction(this, handler, engine::extension::kControlEventValueChanged);
    // The initial state is set after the target is added, which is why m_ready guards the
    // handlers.
    control->setOn(on);
    return control;
}

void TWLSettingCellNode::onEnter() {
    TWLSocialManager* social = TWLSocialManager::existingInstance();
    // The social manager may not exist, so a missing manager counts the same as a missing player.
    TWLSocialUser* me = social != nullptr ? social->getMe() : nullptr;
    // Without a player there is nobody to notify either.
    const bool offline = me == nullptr || me->isOfflineUser();
    if (m_notificationSwitch != nullptr) {
        // The notification switch is both disabled and hidden, so an offline player can neither
        // see it nor toggle it.
        m_notificationSwitch->setEnabled(!offline);
        m_notificationSwitch->setVisible(!offline);
    }
    if (m_pNotificationLabelTTF != nullptr) {
        // The caption is dimmed to kDimmedCaptionOpacity out of 255 instead of hidden.
        m_pNotificationLabelTTF->setOpacity(offline ? kDimmedCaptionOpacity : 255);
    }
    // The base onEnter runs after the adjustments.
    GENode::onEnter();
}

void TWLSettingCellNode::onExit() {
    GENode::onExit();
}

SceneBindingTable TWLSettingCellNode::bindings() {
    // The strings are matched against the member and selector names in kLayoutFile.
    return SceneBindingTable(this)
        .retainedMember("m_pBoostHelpButton", m_pBoostHelpButton)
        .retainedMember("m_pBoostCreditsButton", m_pBoostCreditsButton)
        .retainedMember("m_pBGMSwitchGuideNode", m_pBGMSwitchGuideNode)
        .retainedMember("m_pSoundEffectSwitchGuideNode", m_pSoundEffectSwitchGuideNode)
        .retainedMember("m_pNotificationSwitchGuideNode", m_pNotificationSwitchGuideNode)
        .retainedMember("m_pTutorialSwitchGuideNode", m_pTutorialSwitchGuideNode)
        .retainedMember("m_pNotificationLabelTTF", m_pNotificationLabelTTF)
        .menuItem("actionHelpButtonDidClick:", &TWLSettingCellNode::actionHelpButtonDidClick)
        .menuItem("actionCreditsButtonDidClick:", &TWLSettingCellNode::actionCreditsButtonDidClick);
}

void TWLSettingCellNode::openScreen(ScreenId::Value screenId) {
    playButtonSound();
    // The screen opens over the current one rather than replacing it.
    TWLEventTargetManager::getInstance()->showOver(screenId);
}

void TWLSettingCellNode::actionHelpButtonDidClick(GEObject*) {
    openScreen(ScreenId::kHelp);
}

void TWLSettingCellNode::actionCreditsButtonDidClick(GEObject*) {
    openScreen(ScreenId::kCredits);
}

// Each switch clicks before its setting applies, so switching effects off still clicks.
void TWLSettingCellNode::onMusicSwitch(GEObject* sender, GEControlEvent) {
    // Events raised while the constructor sets up the switches are dropped.
    if (!m_ready) {
        return;
    }
    playButtonSound();
    // The state is read from the sender instead of toggling the stored flag, so the two cannot
    // drift apart.
    m_musicOn = switchState(sender);
    TWLSettingDataManager::getInstance()->setBackgroundMusicEnabled(m_musicOn);
}

void TWLSettingCellNode::onEffectsSwitch(GEObject* sender, GEControlEvent) {
    if (!m_ready) {
        return;
    }
    playButtonSound();
    m_effectsOn = switchState(sender);
    TWLSettingDataManager::getInstance()->setEffectsEnabled(m_effectsOn);
}

void TWLSettingCellNode::onNotificationSwitch(GEObject* sender, GEControlEvent) {
    if (!m_ready) {
        return;
    }
    playButtonSound();
    m_notificationOn = switchState(sender);
    TWLNotificationManager* notifications = TWLNotificationManager::getInstance();
    notifications->setNotificationsEnabled(m_notificationOn);
    // The friend-passed notification setting follows the main switch, as 1 for on and 0 for off.
    notifications->setReceiveFriendPassedNotification(m_notificationOn ? 1 : 0);
}

void TWLSettingCellNode::onTutorialSwitch(GEObject* sender, GEControlEvent) {
    if (!m_ready) {
        return;
    }
    playButtonSound();
    m_tutorialOn = switchState(sender);
    // Like the other handlers, this one stores the sender's state before writing it to the setting
    // manager.
    TWLSettingDataManager::getInstance()->setTutorialEnabled(m_tutorialOn, true);
}

}  // namespace VRKLibrary
