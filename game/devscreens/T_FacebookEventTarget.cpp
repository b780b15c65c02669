/*
 * Wires one screen into several platform services at once: it registers as the social-network
 * connector's delegate, the interstitial delegate, a clock delegate and the listener of two
 * catalogue requests. buildUI sets all of these up and counts the two outstanding answers. The
 * login and logout items swap places in the first menu as the session opens or closes. releaseUI
 * drops the node pointers and the clock delegate, while the destructor clears the interstitial
 * delegate and the retained item pair. The Flurry button opens the popup test only once both
 * answers have come back, and a closing popup's number lands in a label.
 */
#include "game/devscreens/T_FacebookEventTarget.h"

#include <map>

#include "engine/core/GEDictionary.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GEMenuItemFont.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/devscreens/T_PopupEventTarget.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKAnalytics.h"
#include "game/foundation/VRKChartBoostIOS.h"
#include "game/net/TWLTimeManager.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

namespace {

constexpr char kLabelFont[] = "Helvetica";
constexpr float kLabelSize = 20.0f;
constexpr float kItemScale = 0.5f;
// With a four-character tail, maskedToken shows a tail only for tokens longer than eight
// characters.
constexpr std::size_t kShownTokenTail = 4;

engine::GEMenuItemFont* makeItem(const char* text, T_FacebookEventTarget* target, engine::SEL_MenuHandler action,
                                 float x, float y) {
    // Every item calls its action on target, the screen itself.
    engine::GEMenuItemFont* item = engine::GEMenuItemFont::create(text, target, action);
    item->setAnchorPoint(engine::GEPoint(0, 0));
    item->setPosition(engine::GEPoint(x, y));
    item->setScale(kItemScale);
    return item;
}

engine::GEMenu* makeMenu() {
    engine::GEMenu* menu = engine::GEMenu::createWithList({});
    menu->setPosition(engine::GEPoint(0, 0));
    return menu;
}

}  // namespace

T_FacebookEventTarget::T_FacebookEventTarget() {
    setTouchEnabled(true);
}

T_FacebookEventTarget::~T_FacebookEventTarget() {
    // The interstitial delegate is cleared only while it is still this screen, so a screen that
    // took it over later keeps it.
    if (VRKChartBoostIOS::sharedInstance()->getDelegate() == this) {
        chartBoostSetDelegate(nullptr);
    }
    // The clock is left alone when none exists; releaseUI may already have removed this delegate,
    // and removing it again comes after that check.
    if (TWLTimeManager* clock = TWLTimeManager::existingInstance()) {
        clock->removeDelegate(this);
    }
    releaseItems();
}

// Worked through: "" gives "", "abcdefgh" (8 characters, not more than 8) gives "****", and
// "abcdefghijkl" gives "****ijkl".
std::string T_FacebookEventTarget::maskedToken(const std::string& token) {
    if (token.empty()) {
        return std::string();
    }
    // A short token would be shown nearly whole: then nothing of it is shown.
    if (token.size() <= kShownTokenTail * 2) {
        return "****";
    }
    return "****" + token.substr(token.size() - kShownTokenTail);
}

void T_FacebookEventTarget::buildUI() {
    BlankET::buildUI();
    analyticsLogPageView();
    engine::GENode* layer = getLayer(kWorldLayer);
    // Both menus sit at the origin, so each item's own position places it on the layer.
    m_menuA = makeMenu();
    m_menuB = makeMenu();
    layer->addChild(m_menuA, 1);
    layer->addChild(m_menuB, 1);
    using Self = T_FacebookEventTarget;
    m_menuA->addChild(makeItem("Title Scene", this, engine::menu_selector(&Self::actionTitleScene), 50, 125));
    // Only the interstitial item goes to the second menu; showLoggedIn adds to the first.
    m_menuB->addChild(makeItem("ChartBoost", this, engine::menu_selector(&Self::actionChartBoost), 50, 150));
    m_menuA->addChild(makeItem("Flurry", this, engine::menu_selector(&Self::actionFlurry), 50, 175));
    m_menuA->addChild(makeItem("Request", this, engine::menu_selector(&Self::actionRequest), 50, 50));
    m_menuA->addChild(makeItem("Graph API", this, engine::menu_selector(&Self::actionGraphApi), 50, 75));
    m_menuA->addChild(makeItem("Feed to me", this, engine::menu_selector(&Self::actionFeedToMe), 50, 200));
    m_menuA->addChild(makeItem("Feed to other", this, engine::menu_selector(&Self::actionFeedToOther), 50, 225));
    // A second build would otherwise leave the previous login and logout items retained when the
    // new pair replaces them.
    releaseItems();
    m_loginItem = makeItem("Facebook Login", this, engine::menu_selector(&Self::actionLogin), 50, 100);
    m_logoutItem = makeItem("Facebook Logout", this, engine::menu_selector(&Self::actionLogout), 50, 100);
    // Only one of the two items is in the menu at any time, so each is retained to outlive its
    // spells out of the menu.
    m_loginItem->retain();
    m_logoutItem->retain();

    struct Label {
        engine::GELabelTTF** member;
        const char* text;
        float y;
    };
    // Each entry writes the new label through its member pointer, so the four labels are made,
    // placed at x 250 and added in one loop.
    for (const Label& label : {Label{&m_userNameLabel, "User Name :", 200}, Label{&m_userIdLabel, "User ID :", 150},
                               Label{&m_accessTokenLabel, "Access Token", 100}, Label{&m_poppedValueLabel, "", 250}}) {
        *label.member = engine::GELabelTTF::create(label.text, kLabelFont, kLabelSize);
        (*label.member)->setAnchorPoint(engine::GEPoint(0, 0));
        (*label.member)->setPosition(engine::GEPoint(250, label.y));
        layer->addChild(*label.member, 1);
    }

    // The delegate is set before asking about the session, so a state change that follows reaches
    // onSessionStateChanged.
    facebookConnectSetDelegate(this);
    if (facebookConnectIsSessionOpen()) {
        showLoggedIn(true);
        showToken();
        facebookConnectRequestUserData();
    } else {
        showLoggedIn(false);
    }
    chartBoostSetDelegate(this);
    TWLTimeManager::getInstance()->addDelegate(this);

    // Each request gets its own listener list with this screen on it, and the lists move to the
    // senders.
    auto stuffListeners = std::make_unique<VRKHttpListenerList>();
    responseListenerListPushBack(stuffListeners.get(), this);
    auto cashListeners = std::make_unique<VRKHttpListenerList>();
    responseListenerListPushBack(cashListeners.get(), this);
    // Set before either request goes out, so an early answer counts down from 2 and two answers
    // bring it to 0.
    m_pendingAnswers = 2;
    TWLShopStuffManager::getInstance()->requestStuffList(std::move(stuffListeners));
    TWLStuffCatalogue::sendCashItemListRequest(std::move(cashListeners));
}

void T_FacebookEventTarget::releaseItems() {
    engine::releaseRetained(m_loginItem);
    engine::releaseRetained(m_logoutItem);
}

void T_FacebookEventTarget::showLoggedIn(bool loggedIn) {
    // Both items sit at (50, 100): the swap shows one in place of the other.
    engine::GEMenuItemFont* shown = loggedIn ? m_logoutItem : m_loginItem;
    engine::GEMenuItemFont* gone = loggedIn ? m_loginItem : m_logoutItem;
    if (gone != nullptr && gone->getParent() != nullptr) {
        gone->removeFromParent(true);
    }
    // An item already in a menu is not added twice, and nothing is added once releaseUI has
    // cleared the menu pointer.
    if (shown != nullptr && shown->getParent() == nullptr && m_menuA != nullptr) {
        m_menuA->addChild(shown);
    }
}

void T_FacebookEventTarget::showToken() {
    // The token is a credential: it is never printed, and the label shows only its tail.
    if (m_accessTokenLabel != nullptr) {
        m_accessTokenLabel->setString(maskedToken(facebookConnectAccessToken()).c_str());
    }
}

void T_FacebookEventTarget::releaseUI() {
    // The nodes go with the layers; the pointers are cleared so that late callbacks such as
    // onUserDataLoaded find null and skip their labels.
    releaseAllObjects();
    m_menuA = nullptr;
    m_menuB = nullptr;
    m_userIdLabel = nullptr;
    m_userNameLabel = nullptr;
    m_accessTokenLabel = nullptr;
    m_poppedValueLabel = nullptr;
    TWLTimeManager::getInstance()->removeDelegate(this);
    BlankET::releaseUI();
}

bool T_FacebookEventTarget::onHttpResponse(VRKHttpRequest*) {
    // Each answer lowers the count whatever it holds; returning true hands it on to the listeners
    // after this one.
    --m_pendingAnswers;
    return true;
}

void T_FacebookEventTarget::onSessionStateChanged(int state) {
    // 0 closes and 1 opens the session here; any other state leaves the screen as it is.
    if (state == 0) {
        showLoggedIn(false);
    } else if (state == 1) {
        showLoggedIn(true);
        showToken();
        facebookConnectRequestUserData();
    }
}

void T_FacebookEventTarget::onUserDataLoaded() {
    if (m_userNameLabel != nullptr) {
        m_userNameLabel->setString(facebookConnectUserName().c_str());
    }
    if (m_userIdLabel != nullptr) {
        m_userIdLabel->setString(facebookConnectUserId().c_str());
    }
}

void T_FacebookEventTarget::onTargetPopped(VRKEventTarget* popped) {
    BlankET::onTargetPopped(popped);
    // Only the popup test this screen opens carries a number.
    if (popped == nullptr ||
        (popped->targetId != ScreenId::kPopupTest && popped->targetId != ScreenId::kSecondPopupTest)) {
        return;
    }
    // The id check above admits two screens; the cast makes sure the popped one really is a popup
    // test before its value is read.
    auto* popup = dynamic_cast<T_PopupEventTarget*>(popped);
    if (popup != nullptr && m_poppedValueLabel != nullptr) {
        m_poppedValueLabel->setString(std::to_string(popup->getRandomValue()).c_str());
    }
}

void T_FacebookEventTarget::actionTitleScene(engine::GEObject*) {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kDeveloperTitle);
}

void T_FacebookEventTarget::actionChartBoost(engine::GEObject*) {
    chartBoostShowInterstitial(kInterstitialLocation);
}

void T_FacebookEventTarget::actionFlurry(engine::GEObject*) {
    // The popup test opens only when both catalogue answers are in; the analytics events below are
    // logged on every press.
    if (m_pendingAnswers == 0) {
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kPopupTest);
    }
    analyticsLogEvent("flurry");
    engine::GEDictionary* parameters = engine::GEDictionary::create();
    parameters->setObject(engine::GEString::create("test1"), "key1");
    parameters->setObject(engine::GEString::create("test2"), "key2");
    analyticsLogEventWithParameters("test", parameters);
}

void T_FacebookEventTarget::actionRequest(engine::GEObject*) {
    facebookConnectRequestAppRequest("Message Test", "Title", nullptr);
}

void T_FacebookEventTarget::actionGraphApi(engine::GEObject*) {
    // The map lives on this stack frame, so the call gets a pointer that is good only while it
    // runs.
    const std::map<std::string, std::string> params{{"fields", "devices,installed"}};
    facebookConnectRequestGraphApi("/me/friends", &params, "GET");
}

void T_FacebookEventTarget::actionFeedToMe(engine::GEObject*) {
    // An empty recipient here against the test user id in actionFeedToOther is the only difference
    // between the two feed buttons.
    facebookConnectRequestFeedDialog("", kFeedLink, kFeedPicture, "name ", "caption", "description");
}

void T_FacebookEventTarget::actionFeedToOther(engine::GEObject*) {
    facebookConnectRequestFeedDialog(kFeedTestUserId, kFeedLink, kFeedPicture, "name ", "caption", "description");
}

void T_FacebookEventTarget::actionLogin(engine::GEObject*) {
    facebookConnectLogin();
}

void T_FacebookEventTarget::actionLogout(engine::GEObject*) {
    facebookConnectLogout();
}

}  // namespace VRKLibrary
