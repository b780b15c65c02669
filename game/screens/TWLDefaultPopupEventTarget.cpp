#include "game/screens/TWLDefaultPopupEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKObject.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

// Holds the new label (one reference) in place of the old one.
void bindLabel(engine::GELabelTTF*& member, engine::GELabelTTF* label) {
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

void setLabelText(engine::GELabelTTF* label, const char* text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

TWLDefaultPopupEventTarget::TWLDefaultPopupEventTarget() : VRKEventTarget(kUpdateInterval) {}

TWLDefaultPopupEventTarget::~TWLDefaultPopupEventTarget() {
    bindLabel(m_pTitleLabelTTF, nullptr);
    bindLabel(m_pDescriptionLabelTTF, nullptr);
}

bool TWLDefaultPopupEventTarget::blocksInputBelow() {
    return true;
}

void TWLDefaultPopupEventTarget::buildUI() {
    loadLayout();
}

void TWLDefaultPopupEventTarget::loadLayout() {
    auto* reader =
        new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(), nullptr,
                                         nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(kLayoutFile, this);
    if (root == nullptr) {
        engine::GELog("TWLDefaultPopupEventTarget: %s could not be loaded; the popup stays empty", kLayoutFile);
        return;
    }
    if (engine::GENode* layer = getLayer(kWorldLayer)) {
        layer->addChild(root);
    }
}

void TWLDefaultPopupEventTarget::releaseUI() {
    // The labels stay bound until the next build binds new ones.
    releaseAllObjects();
}

engine::SEL_MenuHandler TWLDefaultPopupEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    if (selectorName->getString() == "actionOkButtonDidClick:") {
        return engine::menu_selector(&TWLDefaultPopupEventTarget::actionOkButtonDidClick);
    }
    return nullptr;
}

engine::extension::SEL_ControlHandler TWLDefaultPopupEventTarget::resolveControlSelector(GEObject*, GEString*) {
    return nullptr;
}

bool TWLDefaultPopupEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (target != this || memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (name == "m_pTitleLabelTTF") {
        bindLabel(m_pTitleLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
        return true;
    }
    if (name == "m_pDescriptionLabelTTF") {
        bindLabel(m_pDescriptionLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
        return true;
    }
    return false;
}

void TWLDefaultPopupEventTarget::setTitle(const char* text) {
    setLabelText(m_pTitleLabelTTF, text);
}

void TWLDefaultPopupEventTarget::setDescription(const char* text) {
    setLabelText(m_pDescriptionLabelTTF, text);
}

void TWLDefaultPopupEventTarget::close() {
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void TWLDefaultPopupEventTarget::actionOkButtonDidClick(GEObject*) {
    close();
}

}  // namespace VRKLibrary
