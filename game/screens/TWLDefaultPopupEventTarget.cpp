#include "game/screens/TWLDefaultPopupEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKObject.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

void setLabelText(engine::GELabelTTF* label, const char* text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

TWLDefaultPopupEventTarget::TWLDefaultPopupEventTarget() : SceneBoundNode(kUpdateInterval) {}

TWLDefaultPopupEventTarget::~TWLDefaultPopupEventTarget() {
    bindings().releaseMembers();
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

SceneBindingTable TWLDefaultPopupEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .menuItem("actionOkButtonDidClick:", &TWLDefaultPopupEventTarget::actionOkButtonDidClick);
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
