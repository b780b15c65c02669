#include "game/screens/TWLiOS7AccountNoticePopupEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/TWLTimeManager.h"

using engine::GEObject;

namespace VRKLibrary {

TWLiOS7AccountNoticePopupEventTarget::TWLiOS7AccountNoticePopupEventTarget() : SceneBoundNode(kUpdateInterval) {
    setTouchEnabled(true);
}

TWLiOS7AccountNoticePopupEventTarget::~TWLiOS7AccountNoticePopupEventTarget() = default;

void TWLiOS7AccountNoticePopupEventTarget::buildUI() {
    m_pDescriptionLabelTTF = nullptr;
    auto* reader =
        new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(), nullptr,
                                         nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(kLayoutFile, this);
    if (root == nullptr) {
        engine::GELog("TWLiOS7AccountNoticePopupEventTarget: %s could not be loaded; the popup stays empty",
                      kLayoutFile);
        return;
    }
    if (engine::GENode* layer = getLayer(kWorldLayer)) {
        layer->addChild(root);
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(kDescription);
    }
}

void TWLiOS7AccountNoticePopupEventTarget::releaseUI() {
    releaseAllObjects();
    m_pDescriptionLabelTTF = nullptr;
}

SceneBindingTable TWLiOS7AccountNoticePopupEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .menuItem("actionOkButtonDidClick:", &TWLiOS7AccountNoticePopupEventTarget::actionOkButtonDidClick)
        .menuItem("actionLaterButtonDidClick:", &TWLiOS7AccountNoticePopupEventTarget::actionLaterButtonDidClick);
}

void TWLiOS7AccountNoticePopupEventTarget::close() {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void TWLiOS7AccountNoticePopupEventTarget::actionOkButtonDidClick(GEObject*) {
    close();
}

void TWLiOS7AccountNoticePopupEventTarget::actionLaterButtonDidClick(GEObject*) {
    close();
    userDefaultsSetDouble(kLaterTimeKey, TWLTimeManager::getInstance()->getCurrentTime());
    userDefaultsSynchronize();
}

}  // namespace VRKLibrary
