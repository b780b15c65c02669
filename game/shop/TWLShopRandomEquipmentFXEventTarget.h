#pragma once

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/foundation/BlankET.h"

namespace engine {
class GESprite;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kRandomEquipmentFX: the draw's full-screen effect. "Start" plays
// until the player lifts a touch anywhere; then "stop", and when "stop" has
// ended the result popup (ScreenId::kRandomEquipmentConfirm) takes its place.
class TWLShopRandomEquipmentFXEventTarget : public BlankET,
                                            public engine::extension::GEBAnimationManagerDelegate {
public:
    static constexpr char kCharmFile[] = "c_shop_charm_randomFX.gebi";
    static constexpr char kWendlerFile[] = "c_shop_wendler_randomFX.gebi";
    static constexpr unsigned char kDimOpacity = 178;

    TWLShopRandomEquipmentFXEventTarget();
    ~TWLShopRandomEquipmentFXEventTarget() override;

    void touchesBegan(engine::GESet* touches, void* event) override;
    void touchesMoved(engine::GESet* touches, void* event) override;
    void touchesEnded(engine::GESet* touches, void* event) override;
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void onSequenceFinished(const char* name) override;

    engine::GENode* root = nullptr;
    engine::extension::GEBAnimationManager* animationManager = nullptr;
    engine::GESprite* m_pTabLabel = nullptr;
    // Non-zero: the charm box's effect; 0: the runner ball's.
    int isCharm = 0;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;
};

}  // namespace VRKLibrary
