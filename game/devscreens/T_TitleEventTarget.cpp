/*
 * Builds the developer title from a scene file, then adds the player greeting, a test-screen menu
 * and a friend list drawn from the social manager's held players. The scene buttons start a test
 * run, return to the test login, or move the player's level up or down by one and redraw the list.
 * Each visit turns the tutorial off before the start button reads that setting.
 */
#include "game/devscreens/T_TitleEventTarget.h"

#include <string>

#include "engine/core/GELayer.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

constexpr float kListX = 220.0f;
constexpr float kListY = 250.0f;
constexpr float kTitleLineStep = 25.0f;
constexpr float kTitleListFontSize = 18.0f;

// dynamic_cast gives null for a null node or a node without label support, so the text is then
// left unchanged.
void setTitleLabelText(engine::GENode* label, const std::string& text) {
    if (auto* protocol = dynamic_cast<engine::GELabelProtocol*>(label)) {
        protocol->setString(text.c_str());
    }
}

// Null when there is no player; every caller checks for that.
TWLSocialUser* titlePlayer() {
    return TWLSocialManager::getInstance()->getMe();
}

}  // namespace

T_TitleEventTarget::T_TitleEventTarget() : SceneBoundNode(BlankET::kUpdateInterval) {
    setTouchEnabled(true);
}

void T_TitleEventTarget::buildUI() {
    // The previous visit's list went with the layers.
    m_friendListLayer = nullptr;
    // The layout comes first because showUserInfo writes to the labels that the load binds.
    loadLayout();
    showUserInfo();
    buildTestMenu();
    refreshFriendList();
    // Turns the tutorial off on each visit, so the start button pushes no tutorial screen unless
    // it is turned on again.
    TWLSettingDataManager::getInstance()->setTutorialEnabled(false, true);
}

void T_TitleEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the developer title stays empty").root();
}

void T_TitleEventTarget::showUserInfo() {
    TWLSocialUser* me = titlePlayer();
    // With no player, the labels and the button keep their text from the scene file.
    if (me == nullptr) {
        return;
    }
    setTitleLabelText(m_pGELabelUserNickName, "Welcome " + me->getNickName());
    if (m_pGEControlLoginButton != nullptr) {
        m_pGEControlLoginButton->setTitleForState(engine::GEString::create("Logout"),
                                                  engine::extension::kControlStateNormal);
    }
    setTitleLabelText(m_pGELabelCurHighScore, "HighScore : " + std::to_string(me->getCurrentScore()));
}

void T_TitleEventTarget::buildTestMenu() {
    struct Item {
        const char* text;
        float y;
        engine::SEL_MenuHandler action;
    };
    // The first item sits highest, at y 150; the others follow 50 points apart.
    const Item items[] = {
        {"Facebook", 150, engine::menu_selector(&T_TitleEventTarget::actionFacebookItem)},
        {"GEBiEffectTest", 100, engine::menu_selector(&T_TitleEventTarget::actionEffectTestItem)},
        {"UI Test", 50, engine::menu_selector(&T_TitleEventTarget::actionUITestItem)},
    };
    engine::GEMenu* menu = engine::GEMenu::createWithList({});
    menu->setPosition(engine::GEPoint(0, 0));
    for (const Item& entry : items) {
        engine::GEMenuItemFont* item = engine::GEMenuItemFont::create(entry.text, this, entry.action);
        item->setAnchorPoint(engine::GEPoint(0, 0));
        item->setPosition(engine::GEPoint(10, entry.y));
        menu->addChild(item);
    }
    getLayer(kWorldLayer)->addChild(menu, 1);
}

void T_TitleEventTarget::refreshFriendList() {
    // The answer does not redraw the list: the next level press or visit does.
    TWLSocialManager::getInstance()->refreshFriends(1, std::make_unique<VRKHttpListenerList>());
    // Draws from the players already held, not from the refresh just requested.
    showFriendList();
}

void T_TitleEventTarget::showFriendList() {
    // Removes the old list so rows are not drawn twice.
    if (m_friendListLayer != nullptr) {
        m_friendListLayer->removeFromParent(true);
        m_friendListLayer = nullptr;
    }
    m_friendListLayer = engine::GELayer::create();
    m_friendListLayer->setAnchorPoint(engine::GEPoint(0, 0));
    m_friendListLayer->setPosition(engine::GEPoint(kListX, kListY));
    getLayer(kWorldLayer)->addChild(m_friendListLayer);
    int rank = 1;
    // Ranks follow the list order from 1: row 3 reads "#3 lv.<level> <name> Score : <score>" with
    // its top 50 points below the layer's origin at (220,250).
    for (TWLSocialUser* user : *TWLSocialManager::getInstance()->getUserList()) {
        const std::string line = "#" + std::to_string(rank) + " lv." + std::to_string(user->getLevel()) + " " +
                                 user->getNickName() + " Score : " + std::to_string(user->getCurrentScore());
        engine::GELabelTTF* label = engine::GELabelTTF::create(line.c_str(), "", kTitleListFontSize);
        label->setAnchorPoint(engine::GEPoint(0, 1));
        label->setPosition(engine::GEPoint(0, -kTitleLineStep * static_cast<float>(rank - 1)));
        label->setColor(engine::Color3B{0, 255, 0});
        m_friendListLayer->addChild(label);
        ++rank;
    }
}

void T_TitleEventTarget::releaseUI() {
    releaseAllObjects();
}

// These members hold no reference, unlike retained ones.
SceneBindingTable T_TitleEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGELabelUserNickName", m_pGELabelUserNickName)
        .member("m_pGEControlLoginButton", m_pGEControlLoginButton)
        .member("m_pGELabelCurHighScore", m_pGELabelCurHighScore)
        .control("actionStartButtonClick:", &T_TitleEventTarget::actionStartButtonClick)
        .control("actionStartHeartClick:", &T_TitleEventTarget::actionStartHeartClick)
        .control("actionLoginButtonClick:", &T_TitleEventTarget::actionLoginButtonClick)
        .control("actionLevelUpButtonClick:", &T_TitleEventTarget::actionLevelUpButtonClick)
        .control("actionLevelDownButtonClick:", &T_TitleEventTarget::actionLevelDownButtonClick);
}

void T_TitleEventTarget::actionStartButtonClick(engine::GEObject*, unsigned int) {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    play->setEndRule(kEndRuleEnergy);
    play->setPlayMode(kTestPlayMode);
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // A locked manager keeps its current screens, and the pushes below are skipped too.
    if (!screens->isLocked()) {
        screens->clearTargets();
    }
    // Pushed in this order; each push checks the lock again.
    for (int id : {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kDebugHud}) {
        if (!screens->isLocked()) {
            screens->pushTarget(id);
        }
    }
    // The tutorial switch stands for the tutorial's own setting until the tutorial is built.
    if (TWLSettingDataManager::getInstance()->isTutorialEnabled() && !screens->isLocked()) {
        screens->pushTarget(ScreenId::kTutorial);
    }
    // Runs whatever the stack holds, even when every push was skipped.
    screens->runTargets(true);
}

void T_TitleEventTarget::actionStartHeartClick(engine::GEObject*, unsigned int) {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    play->setPlayMode(kTestPlayMode);
    play->setEndRule(kEndRuleEnergy);
    // The same mode and end rule as the start button, but the run is reached through its loading
    // screen.
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kRunLoading);
}

void T_TitleEventTarget::actionLoginButtonClick(engine::GEObject*, unsigned int) {
    // Drops the held players before the test login screen is shown.
    TWLSocialManager::getInstance()->clearUsers();
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kTestLogin);
}

void T_TitleEventTarget::actionLevelUpButtonClick(engine::GEObject*, unsigned int) {
    TWLSocialUser* me = titlePlayer();
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    // The level stays capped at the content's maximum.
    if (me == nullptr || me->getLevel() >= levels->getMaxLevel()) {
        return;
    }
    const int level = me->getLevel() + 1;
    // Moves the experience to the new level's value: with 130 held and 200 for the next level, 70
    // is added.
    me->addExp(levels->getExp(level) - me->getExp());
    me->setLevel(level);
    // Redraws the list from the held players so a changed level shows.
    showFriendList();
}

void T_TitleEventTarget::actionLevelDownButtonClick(engine::GEObject*, unsigned int) {
    TWLSocialUser* me = titlePlayer();
    // Level 1 is the floor.
    if (me == nullptr || me->getLevel() < 2) {
        return;
    }
    const int level = me->getLevel() - 1;
    // The difference is negative when going down: 250 held and 100 for the lower level adds -150.
    me->addExp(TWLLevelContentsDataManager::getInstance()->getExp(level) - me->getExp());
    me->setLevel(level);
    showFriendList();
}

void T_TitleEventTarget::openTestScreen(ScreenId::Value screenId) {
    TWLEventTargetManager::getInstance()->showAlone(screenId);
}

void T_TitleEventTarget::actionFacebookItem(engine::GEObject*) {
    openTestScreen(ScreenId::kSocialNetworkTest);
}

void T_TitleEventTarget::actionEffectTestItem(engine::GEObject*) {
    openTestScreen(ScreenId::kEffectTest);
}

void T_TitleEventTarget::actionUITestItem(engine::GEObject*) {
    openTestScreen(ScreenId::kWidgetTest);
}

}  // namespace VRKLibrary
