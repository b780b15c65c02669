#include "game/screens/ConnectionFailPopupEventTarget.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "game/account/TWLOfflineDataConnect.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

namespace {

void holdLabel(engine::GELabelTTF*& member, engine::GELabelTTF* label) {
    if (member == label) {
        return;
    }
    if (label != nullptr) {
        label->retain();
    }
    if (member != nullptr) {
        member->release();
    }
    member = label;
}

}  // namespace

ConnectionFailPopupEventTarget::ConnectionFailPopupEventTarget() = default;

ConnectionFailPopupEventTarget::~ConnectionFailPopupEventTarget() {
    holdLabel(m_pTitleLabelTTF, nullptr);
    holdLabel(m_pDescriptionLabelTTF, nullptr);
}

void ConnectionFailPopupEventTarget::buildUI() {
    m_closing = false;
    if (!m_holdsLock) {
        TWLEventTargetManager::getInstance()->lock();
        m_holdsLock = true;
    }
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(kLayoutFile, this);
    if (root == nullptr) {
        engine::GELog("ConnectionFailPopupEventTarget: %s could not be loaded; the popup stays empty", kLayoutFile);
        return;
    }
    if (engine::GENode* layer = getLayer(kWorldLayer)) {
        layer->addChild(root);
    }
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(kTitle);
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(kDescription);
    }
}

void ConnectionFailPopupEventTarget::releaseUI() {
    if (m_holdsLock) {
        TWLEventTargetManager::getInstance()->unlock();
        m_holdsLock = false;
    }
    TWLShopPurchaseDoneEventTarget::releaseUI();
    releaseAllObjects();
}

bool ConnectionFailPopupEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                          engine::GENode* node) {
    if (target != this || memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (name == "m_pTitleLabelTTF") {
        holdLabel(m_pTitleLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
        return true;
    }
    if (name == "m_pDescriptionLabelTTF") {
        holdLabel(m_pDescriptionLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
        return true;
    }
    return false;
}

engine::SEL_MenuHandler ConnectionFailPopupEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                                engine::GEString* selectorName) {
    if (target == this && selectorName != nullptr && selectorName->getString() == "actionOkButtonDidClick:") {
        return engine::menu_selector(&ConnectionFailPopupEventTarget::actionOkButtonDidClick);
    }
    return nullptr;
}

void ConnectionFailPopupEventTarget::actionOkButtonDidClick(engine::GEObject*) {
    if (m_closing) {
        return;
    }
    m_closing = true;
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (m_holdsLock) {
        screens->unlock();
        m_holdsLock = false;
    }
    screens->popTarget(this);
    screens->clearTargets();
    screens->runTargets(true);
    startOfflineMode();
}

}  // namespace VRKLibrary
