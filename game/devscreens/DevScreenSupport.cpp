#include "game/devscreens/DevScreenSupport.h"

#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

void replaceShownScreensWithTransition(ScreenId::Value id, float duration) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(id);
    }
    screens->runTargetsWithTransition(duration);
}

engine::GENode* loadScreenLayout(VRKEventTarget* screen, const char* file) {
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(file, screen);
    if (root == nullptr) {
        engine::GELog("%s could not be loaded; the screen shows only what it builds itself", file);
        return nullptr;
    }
    if (engine::GENode* layer = screen->getLayer(VRKEventTarget::kWorldLayer)) {
        layer->addChild(root);
    }
    return root;
}

engine::GEMenu* addTextMenu(VRKEventTarget* screen) {
    engine::GEMenu* menu = engine::GEMenu::create();
    menu->setPosition(engine::GEPoint(0, 0));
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
    if (auto* protocol = dynamic_cast<engine::GELabelProtocol*>(label)) {
        protocol->setString(text.c_str());
    }
}

}  // namespace VRKLibrary
