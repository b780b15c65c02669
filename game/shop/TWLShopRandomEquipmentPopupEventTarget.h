#pragma once

#include "engine/extensions/GETableViewDelegate.h"
#include "game/foundation/PopupScreen.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

class TWLShopStuff;

// ScreenId::kRandomEquipment: the offer of a random draw box (a runner ball or
// a charm box) with its price; Buy starts the draw's effect
// (ScreenId::kRandomEquipmentFX), Close shrinks it away. The draw itself is shown only: nothing is asked of the server, paid
// or given, so the shop offers no draw box to the player (its cards take no
// press) until the server answers draws.
class TWLShopRandomEquipmentPopupEventTarget : public PopupScreen,
                                               public engine::extension::GETableViewDelegate,
                                               public VRKHttpResponseInterface {
public:
    static constexpr char kLayoutFile[] = "c_popup_random_buy.gebi";

    TWLShopRandomEquipmentPopupEventTarget() = default;
    ~TWLShopRandomEquipmentPopupEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void onTableCellTouched(engine::extension::GETableView* table, engine::extension::GETableViewCell* cell) override;
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;
    bool onHttpResponse(VRKHttpRequest* request) override;

    // The box to offer (not held: the catalogue's record outlives the showing).
    void setStuff(const TWLShopStuff* stuff) { m_stuff = stuff; }

    engine::GENode* root = nullptr;
    engine::GELayerColor* m_pTableViewGuideNode = nullptr;
    engine::GEMenuItemImage* m_pBuyButton = nullptr;
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GENode* m_pPriceGuideNode = nullptr;
    engine::GESprite* m_pPriceCoinIconSprite = nullptr;
    engine::GESprite* m_pPriceGemIconSprite = nullptr;
    engine::GELabelTTF* m_pPriceLabelTTF = nullptr;
    engine::GESprite* m_pCharmImageSprite = nullptr;
    engine::GESprite* m_pWendlerImageSprite = nullptr;
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void releaseBoundMembers();
    void layOutPrice();

    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionBuyButtonDidClick(engine::GEObject* sender);

    const TWLShopStuff* m_stuff = nullptr;
};

}  // namespace VRKLibrary
