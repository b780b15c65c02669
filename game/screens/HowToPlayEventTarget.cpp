/*
 * A modal page explaining the controls, read from its layout file. The check sprite shows whether
 * the never-show box is ticked. Play stores a ticked box under a key built from the player's
 * social id, then pops the page and runs the remaining screens. The same bindings table binds the
 * layout members and later releases them.
 */
#include "game/screens/HowToPlayEventTarget.h"

#include <cstdio>

#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

HowToPlayEventTarget::HowToPlayEventTarget() : SceneBoundNode(kUpdateInterval) {
    setTouchEnabled(true);
}

HowToPlayEventTarget::~HowToPlayEventTarget() {
    // Releases the retained members listed in bindings(), the same list the layout was bound with.
    bindings().releaseMembers();
}

void HowToPlayEventTarget::onFixedUpdate(float) {}

bool HowToPlayEventTarget::blocksInputBelow() {
    return true;
}

void HowToPlayEventTarget::buildUI() {
    loadLayout();
    // Each build starts unticked with the check hidden, whatever was stored before.
    m_neverShow = false;
    if (m_pGESpriteNeverShowCheck != nullptr) {
        m_pGESpriteNeverShowCheck->setVisible(false);
    }
    playButtonSound();
}

void HowToPlayEventTarget::loadLayout() {
    // m_root is null when the layout cannot be read, and the page stays empty.
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the page stays empty").root();
}

void HowToPlayEventTarget::releaseUI() {
    // The objects are released first, then every child of each layer is removed. m_root is cleared
    // because its node has gone with the layer children.
    releaseAllObjects();
    for (int index = 0; index < kLayerCount; ++index) {
        if (engine::GENode* layer = getLayer(index)) {
            layer->removeAllChildren(true);
        }
    }
    m_root = nullptr;
}

SceneBindingTable HowToPlayEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGESpriteNeverShowCheck", m_pGESpriteNeverShowCheck)
        .menuItem("actionPlayButtonClick:", &HowToPlayEventTarget::actionPlayButtonClick)
        .menuItem("actionNeverShowAgainClick:", &HowToPlayEventTarget::actionNeverShowAgainClick);
}

void HowToPlayEventTarget::actionNeverShowAgainClick(GEObject*) {
    // Each press flips the tick; the check sprite follows m_neverShow.
    m_neverShow = !m_neverShow;
    if (m_pGESpriteNeverShowCheck != nullptr) {
        m_pGESpriteNeverShowCheck->setVisible(m_neverShow);
    }
    playButtonSound();
}

void HowToPlayEventTarget::actionPlayButtonClick(GEObject*) {
    // The choice is stored before the page leaves the screen stack.
    saveNeverShow();
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    screens->popTarget(this);
    screens->runTargets(false);
    playButtonSound();
}

// For example, social id "123" gives "IsNeverShowHowToPlay_123". Without a social manager, player
// or login data the key is the bare prefix, which every such player shares.
std::string HowToPlayEventTarget::neverShowKey() {
    std::string socialId;
    TWLSocialManager* social = TWLSocialManager::existingInstance();
    TWLSocialUser* me = social != nullptr ? social->getMe() : nullptr;
    if (me != nullptr && me->getLoginData() != nullptr) {
        socialId = me->getLoginData()->getSocialId();
    }
    return kNeverShowKeyPrefix + socialId;
}

void HowToPlayEventTarget::saveNeverShow() {
    // An unticked box writes nothing; a true stored earlier is never cleared here.
    if (!m_neverShow) {
        return;
    }
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setBoolForKey(neverShowKey().c_str(), true);
    // flush writes the store to disk at once rather than at some later point.
    store->flush();
}

}  // namespace VRKLibrary
