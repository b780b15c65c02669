#include "game/screens/LobbyEventTarget.h"

#include "engine/core/GEDirector.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/TWLGameServerHooks.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"

namespace VRKLibrary {

namespace {

constexpr engine::Color4B kPanelColour{43, 34, 51, 255};
constexpr float kTitleSize = 28.0f;

}  // namespace

void LobbyEventTarget::buildUI() {
    m_restoreChecked = false;
    engine::GENode* layer = getLayer(kWorldLayer);
    if (layer == nullptr) {
        return;
    }
    const engine::GESize size = engine::GEDirector::sharedDirector()->getWinSize();
    if (engine::GELayerColor* panel = engine::GELayerColor::create(kPanelColour, size.width, size.height)) {
        layer->addChild(panel);
    }
    if (engine::GELabelTTF* title = engine::GELabelTTF::create(kTitle, "DejaVu Sans", kTitleSize)) {
        title->setPosition(engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
        layer->addChild(title);
    }
    if (engine::GEMenuItemFont* play =
            engine::GEMenuItemFont::create(kPlayText, this, engine::menu_selector(&LobbyEventTarget::onPlay))) {
        engine::GEMenu* menu = engine::GEMenu::create(play);
        menu->setPosition(engine::GEPoint(size.width / 2.0f, kPlayY));
        layer->addChild(menu);
    }
}

void LobbyEventTarget::onPlay(engine::GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    play->resetValues();
    if (const std::optional<TWLRunPlayer> me = play->getAccountHooks()->getMe()) {
        play->setEquipmentFromUser(*me);
    }
    const std::optional<TWLServerPlayer> player = TWLHttpRequestManager::getInstance()->getGameHooks()->getMe();
    play->setPlayMode(player && !player->offline ? TWLMainGamePlayDataManager::kPlayModeOnline
                                                 : TWLMainGamePlayDataManager::kPlayModeOffline);
    play->setEndRule(TWLMainGamePlayDataManager::kEndRuleEnergy);
    play->requestBeforePlay();
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(kRunLoadingId);
    }
    screens->runTargets(true);
}

void LobbyEventTarget::releaseUI() {
    BlankET::releaseUI();
    releaseAllObjects();
}

void LobbyEventTarget::onFixedUpdate(float) {
    if (m_restoreChecked) {
        return;
    }
    m_restoreChecked = true;
    if (!TWLSimpleRestoreManager::getInstance()->checkPendingRestore()) {
        return;
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->pushTarget(kRestoreConfirmId);
    }
    screens->runTargets(false);
}

}  // namespace VRKLibrary
