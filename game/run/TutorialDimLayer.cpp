/*
 * Shared helpers that create, show or hide, and remove the tutorial's dimming layer for a screen.
 * Callers keep the returned pointer, pass it to setVisible, and hand it back by reference to
 * remove, which clears it.
 */
#include "game/run/TutorialDimLayer.h"

#include "engine/render/GELayerColor.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKEventTarget.h"

namespace tutorialdim {

namespace {

constexpr unsigned char kOpacity = 170;

}  // namespace

engine::GELayerColor* make(VRKLibrary::VRKEventTarget& screen, int layerIndex, int z) {
    // With the tutorial off no layer is made, and the null result makes setVisible and remove do
    // nothing.
    if (!VRKLibrary::TWLTutorialManager::getInstance()->isSettingOn()) {
        return nullptr;
    }
    engine::GENode* parent = screen.getLayer(layerIndex);
    engine::GELayerColor* layer = engine::GELayerColor::create(
        engine::Color4B{0, 0, 0, kOpacity}, static_cast<float>(TWLAppConfig::getDesignWidth()),
        static_cast<float>(TWLAppConfig::getDesignHeight()));
    if (parent == nullptr || layer == nullptr) {
        return nullptr;
    }
    parent->addChild(layer, z);
    // Added hidden; setVisible shows it.
    layer->setVisible(false);
    return layer;
}

void remove(VRKLibrary::VRKEventTarget& screen, engine::GELayerColor*& layer) {
    if (layer == nullptr) {
        return;
    }
    // The layer's parent is not recorded, so every child layer of the screen is asked to remove
    // it.
    for (int i = 0; i < VRKLibrary::VRKEventTarget::kLayerCount; ++i) {
        if (engine::GENode* parent = screen.getLayer(i)) {
            parent->removeChild(layer, true);
        }
    }
    layer = nullptr;
}

void setVisible(engine::GELayerColor* layer, bool visible) {
    if (layer != nullptr) {
        layer->setVisible(visible);
    }
}

}  // namespace tutorialdim
