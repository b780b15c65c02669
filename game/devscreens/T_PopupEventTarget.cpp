/*
 * Builds a test popup with a scaled text menu over a blue backing, plus the settings panel. On
 * each build it starts the main music and a looping effect and draws a random number. The menu
 * closes the popup, pushes the character shop, or fills the notice or update popup with test texts
 * through showNotice and shows it over the current screens.
 */
#include "game/devscreens/T_PopupEventTarget.h"

#include <cstdlib>
#include <string>

#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/TWLNoticeEventTarget.h"
#include "game/screens/TWLSettingsNode.h"

namespace VRKLibrary {

namespace {

constexpr float kMenuScale = 0.6f;

// Joins times copies of text with separator only between them: ("update", 3, " ") gives "update
// update update". A zero or negative count gives an empty string.
std::string repeated(const std::string& text, int times, const std::string& separator = "") {
    std::string result;
    for (int k = 0; k < times; ++k) {
        result += (k > 0 ? separator : "") + text;
    }
    return result;
}

}  // namespace

void T_PopupEventTarget::buildUI() {
    BlankET::buildUI();
    // A new number is drawn on every entry; getRandomValue returns it.
    m_randomValue = std::rand();
    buildTestMenu();
    TWLSimpleSoundManager* sounds = TWLSimpleSoundManager::getInstance();
    sounds->playBackgroundMusic("SoundBgm_MainGameBgm");
    sounds->playEffect("SoundEff_GetJelly", true);
}

void T_PopupEventTarget::buildTestMenu() {
    struct Item {
        const char* text;
        float y;
        engine::SEL_MenuHandler action;
    };
    const Item items[] = {
        {"Close", 50, engine::menu_selector(&T_PopupEventTarget::actionClose)},
        {"WendlererShop", 80, engine::menu_selector(&T_PopupEventTarget::actionWendlererShop)},
        {"version", 110, engine::menu_selector(&T_PopupEventTarget::actionVersion)},
        {"Noti - play", 140, engine::menu_selector(&T_PopupEventTarget::actionNoticePlay)},
        {"updatePopup", 170, engine::menu_selector(&T_PopupEventTarget::actionUpdatePopup)},
        {"Noti - no play", 200, engine::menu_selector(&T_PopupEventTarget::actionNoticeNoPlay)},
    };
    engine::GENode* layer = getLayer(kWorldLayer);
    // Starts empty; each item is added by the loop below.
    engine::GEMenu* menu = engine::GEMenu::createWithList({});
    menu->setPosition(engine::GEPoint(0, 0));
    for (const Item& entry : items) {
        engine::GEMenuItemFont* item = engine::GEMenuItemFont::create(entry.text, this, entry.action);
        item->setAnchorPoint(engine::GEPoint(0, 0));
        item->setPosition(engine::GEPoint(10, entry.y));
        // Rows 30 points apart, left of the settings panel: the default font is too tall for both.
        item->setScale(kMenuScale);
        menu->addChild(item);
    }
    layer->addChild(menu, 1);

    // Spans (5,5) to (475,315); at z 0 it sits under the menu and settings, which are at z 1.
    engine::GELayerColor* backing = engine::GELayerColor::create(engine::Color4B{0, 0, 255, 255}, 470, 310);
    backing->setPosition(engine::GEPoint(5, 5));
    layer->addChild(backing, 0);

    auto* settings = new TWLSettingsNode();
    // Anchored at its bottom-right corner, so its right edge is at x 480.
    settings->setAnchorPoint(engine::GEPoint(1, 0));
    settings->setPosition(engine::GEPoint(480, 0));
    layer->addChild(settings, 1);
    // Drops the reference taken by new once the node has been added to the layer.
    settings->release();
}

void T_PopupEventTarget::releaseUI() {
    // The music and the looping effect go on.
    releaseAllObjects();
    // The objects are released before the base class tears down the layers.
    BlankET::releaseUI();
}

void T_PopupEventTarget::actionClose(engine::GEObject*) {
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void T_PopupEventTarget::actionWendlererShop(engine::GEObject*) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // A locked manager takes no push, so the shop does not open.
    if (!screens->isLocked()) {
        screens->pushTarget(ScreenId::kCharacterShop);
    }
    // The network wait is held for this screen even when the push was skipped.
    screens->networkWait().hold(this);
}

void T_PopupEventTarget::actionVersion(engine::GEObject*) {}

void T_PopupEventTarget::showNotice(ScreenId::Value screenId, const char* title, const std::string& message) {
    auto* notice = TWLEventTargetManager::getInstance()->getTargetAs<TWLNoticeEventTarget>(screenId);
    // A screen id with no notice target shows nothing.
    if (notice == nullptr) {
        return;
    }
    // The popup takes its texts from the notice manager when it is built, as
    // the notice check leaves them there.
    TWLNoticePopupContent content;
    content.title = title;
    content.message = message;
    content.link = kTestLink;
    // The same content goes to the manager and to the already built target, so both agree.
    TWLNoticeServerManager::getInstance()->setNoticePopup(screenId, content);
    notice->setTitle(content.title);
    notice->setMessage(content.message);
    notice->setLink(content.link);
    TWLEventTargetManager::getInstance()->showOver(screenId);
}

void T_PopupEventTarget::actionNoticePlay(engine::GEObject*) {
    // Six copies with no separator, then a newline.
    showNotice(ScreenId::kNotice, "notification Test", repeated("notification test", 6) + "\n");
}

void T_PopupEventTarget::actionUpdatePopup(engine::GEObject*) {
    const std::string line = repeated("update", 11, " ") + "\n";
    // Two identical lines of eleven space-separated words.
    showNotice(ScreenId::kUpdateNotice, "update Test", line + line);
}

void T_PopupEventTarget::actionNoticeNoPlay(engine::GEObject*) {
    // One line, two blank lines, then five copies run together.
    showNotice(ScreenId::kNotice, "notification Test",
               "notification test\n\n\n" + repeated("notification test", 5) + "\n");
}

}  // namespace VRKLibrary
