/*
 * Helpers shared by the developer screens. One replaces the screen stack and runs it through a
 * timed transition. Two build text menus on a screen's world layer. One sets a label's text
 * through the label protocol.
 */
#include "game/devscreens/DevScreenSupport.h"

#include "engine/render/GELabelProtocol.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

void replaceShownScreensWithTransition(ScreenId::Value id, float duration) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // While the manager is locked, the stack is left as it is. The transition still runs, on
    // whatever stack is current.
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(id);
    }
    screens->runTargetsWithTransition(duration);
}

engine::GEMenu* addTextMenu(VRKEventTarget* screen) {
    engine::GEMenu* menu = engine::GEMenu::create();
    menu->setPosition(engine::GEPoint(0, 0));
    // A screen without a world layer still gets a menu back, but it is not attached to anything.
    if (engine::GENode* layer = screen->getLayer(VRKEventTarget::kWorldLayer)) {
        layer->addChild(menu, 1);
    }
    return menu;
}

engine::GEMenuItemFont* addTextItem(engine::GEMenu* menu, const char* text, engine::GEObject* target,
                                    engine::SEL_MenuHandler action, const engine::GEPoint& position,
                                    const engine::GEPoint& anchor, float scale) {
    engine::GEMenuItemFont* item = engine::GEMenuItemFont::create(text, target, action);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    item->setScale(scale);
    menu->addChild(item);
    return item;
}

void setLabelText(engine::GENode* label, const std::string& text) {
    // The dynamic_cast yields null for a null node or a node without the label protocol, so those
    // are ignored.
    if (auto* protocol = dynamic_cast<engine::GELabelProtocol*>(label)) {
        protocol->setString(text.c_str());
    }
}

}  // namespace VRKLibrary
