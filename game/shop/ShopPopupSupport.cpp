/*
 * Helpers shared by the shop screens that build from scene files. They add a dim layer and
 * confetti, make sprites draw with nearest-neighbour filtering, and show the purchase-done popup
 * filled with a title and description. The purchase-done screen comes from the event-target
 * registry and is shown over the current screen.
 */
#include "game/shop/ShopPopupSupport.h"

#include "engine/core/GEDirector.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

namespace VRKLibrary {

engine::GELayerColor* addDimLayer(VRKEventTarget* screen, unsigned char opacity) {
    const engine::GESize visible = engine::GEDirector::sharedDirector()->getVisibleSize();
    // Sized to the visible area at the moment of the call.
    engine::GELayerColor* dim = engine::GELayerColor::create(engine::Color4B{0, 0, 0, opacity}, visible.width,
                                                             visible.height);
    engine::GENode* layer = screen != nullptr ? screen->getLayer(VRKEventTarget::kWorldLayer) : nullptr;
    // With no screen or no world layer, the dim layer is still made and returned, but it is not
    // attached.
    if (dim != nullptr && layer != nullptr) {
        layer->addChild(dim);
    }
    return dim;
}

engine::extension::GEBAnimationManager* playConfetti(VRKEventTarget* screen) {
    static constexpr char kConfettiFile[] = "c_result_confetti.gebi";
    const SceneLayout confetti = SceneLayout::load(kConfettiFile, screen, screen->getLayer(2), "no confetti");
    engine::extension::GEBAnimationManager* timelines = confetti.timelines();
    if (timelines != nullptr) {
        // Cleared so that the confetti timeline reports to no one when it ends.
        timelines->setDelegate(nullptr);
        timelines->playSequence("result_confetti");
    }
    return timelines;
}

void useNearestTexels(engine::GENode* node) {
    auto* sprite = dynamic_cast<engine::GESprite*>(node);
    // A node that is not a sprite, or has no texture, is left as it is.
    if (sprite != nullptr && sprite->getTexture() != nullptr) {
        sprite->getTexture()->setNearestTexParameters();
    }
}

void showPurchaseDone(const char* logName, const char* title, const char* description) {
    auto* done =
        TWLEventTargetManager::getInstance()->getTargetAs<TWLShopPurchaseDoneEventTarget>(ScreenId::kPurchaseDone);
    if (done == nullptr) {
        engine::GELog("%s: screen %d is no purchase report", logName, ScreenId::kPurchaseDone);
        return;
    }
    // Set before showOver so that the popup's build reads these texts.
    done->setTitle(title);
    done->setDescription(description);
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kPurchaseDone);
}

void playButtonSound() {
    // Played once, without looping.
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
}

}  // namespace VRKLibrary

