/*
 * Offline test login screen. Construction enables touch and the keypad, and buildUI loads the
 * layout. The first fixed update after construction then either logs in at once with the stored id
 * from the last login or shows a text field for typing one. loginWithId builds offline test login
 * data and hands it to the social manager as the player. It then stores the resulting name under
 * kLastLoginIdKey and opens the developer title.
 */
#include "game/devscreens/T_LoginEventTarget.h"

#include <memory>

#include "engine/extensions/GEInvocation.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GETextFieldTTF.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/screens/LoadingTitle.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/ScreenId.h"

namespace VRKLibrary {

namespace {

constexpr int kAlignLeft = 0;
constexpr float kFieldWidth = 200;
constexpr float kFieldHeight = 34;
constexpr float kFieldFontSize = 20;

}  // namespace

T_LoginEventTarget::T_LoginEventTarget() : SceneBoundNode(1.0f / 60.0f) {
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

T_LoginEventTarget::~T_LoginEventTarget() {
    // Pairs with retainedMember in bindings: the guide label is released here, when the object
    // dies.
    bindings().releaseMembers();
}

void T_LoginEventTarget::buildUI() {
    // Reset before loading, so a field appears only through showInputField.
    m_inputField = nullptr;
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer),
                               "the screen shows only what it builds itself").root();
    // A rebuild after the first step shows the field straight away; before that step,
    // onFixedUpdate decides.
    if (m_firstEntryDone) {
        showInputField();
    }
}

void T_LoginEventTarget::releaseUI() {
    if (m_inputField != nullptr) {
        // The field leaves the keyboard before the objects are released, while it still exists.
        m_inputField->detachWithIME();
    }
    releaseAllObjects();
    m_inputField = nullptr;
    m_root = nullptr;
}

void T_LoginEventTarget::onFixedUpdate(float) {
    if (m_firstEntryDone) {
        return;
    }
    m_firstEntryDone = true;
    // A missing key reads as an empty id, which means the player must type one.
    m_loginId = engine::GEUserDefault::sharedUserDefault()->getStringForKey(kLastLoginIdKey, "");
    if (!m_loginId.empty()) {
        loginWithId();
    } else {
        showInputField();
    }
}

void T_LoginEventTarget::showInputField() {
    engine::GETextFieldTTF* field = engine::GETextFieldTTF::createWithPlaceHolder(
        kPlaceholder, engine::GESize(kFieldWidth, kFieldHeight), kAlignLeft, "", kFieldFontSize);
    // On failure the screen has no field, and login presses are ignored.
    if (field == nullptr) {
        engine::GELog("T_LoginEventTarget: the id field could not be made");
        return;
    }
    getLayer(kWorldLayer)->addChild(field);
    m_inputField = field;
    if (m_pGELabelGuideId != nullptr) {
        field->setPosition(m_pGELabelGuideId->getPosition());
        field->setScaleX(m_pGELabelGuideId->getScaleX());
        field->setScaleY(m_pGELabelGuideId->getScaleY());
        // The field's own placeholder takes the guide's place: typed text must not land on it.
        m_pGELabelGuideId->setVisible(false);
    }
    // Left-middle anchor, so text starts where the guide label was placed.
    field->setAnchorPoint(engine::GEPoint(0, 0.5f));
    field->attachWithIME();
}

void T_LoginEventTarget::actionLoginButtonClick(engine::GEObject*, engine::extension::GEControlEvent) {
    if (m_inputField == nullptr) {
        // Only before the first step: the automatic login decides then.
        engine::GELog("T_LoginEventTarget: login pressed before the id field exists; ignored");
        return;
    }
    const char* typed = m_inputField->getString();
    // A null string from the field becomes an empty id.
    m_loginId = typed != nullptr ? typed : "";
    loginWithId();
}

void T_LoginEventTarget::loginWithId() {
    auto loginData = std::make_unique<VRKOfflineTestLoginData>();
    loginData->setOwnAccount(true);
    loginData->setUserName(m_loginId.c_str());
    // The test login's own login: its social id becomes the name.
    loginData->login();
    // The name is read after login(), which sets it, and before the move leaves loginData empty.
    const std::string userName = loginData->getUserName();
    TWLSocialManager::getInstance()->createMe(std::move(loginData), std::make_unique<VRKHttpListenerList>());

    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey(kLastLoginIdKey, userName);
    // Flushed before the screen switch, so the id is stored for the next automatic login.
    store->flush();
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kDeveloperTitle);
}

SceneBindingTable T_LoginEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGELabelGuideId", m_pGELabelGuideId)
        .control("actionLoginButtonClick:", &T_LoginEventTarget::actionLoginButtonClick);
}

}  // namespace VRKLibrary
