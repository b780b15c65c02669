#pragma once

#include <memory>
#include <string>

#include "engine/extensions/GETableViewDelegate.h"
#include "game/foundation/PopupScreen.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKPopupAnimator.h"
#include "game/foundation/VRKSimpleWebViewDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/shop/TWLEquipmentShopTableViewCellDelegate.h"
#include "game/shop/TWLShopStuff.h"

namespace engine {
class GELayerColor;
class GEMenuItemImage;
class GESprite;
namespace extension {
class GETableView;
}
}  // namespace engine

namespace VRKLibrary {

class TWLEquipmentShopTableViewDataSource;

// ScreenId::kCharacterShop and kPetShop: the goods of the kind on a
// horizontal list of cards. A card buys (after the confirm popup and the
// wallet test; the server's agreement equips and adds the item), equips an
// owned item on the device, opens the like page or the item's detail. The
// currency bar and a short wallet lead to the coin, gem and life shops.
class EquipmentShopPopupEventTarget : public PopupScreen,
                                      public engine::extension::GETableViewDelegate,
                                      public TWLEquipmentShopTableViewCellDelegate,
                                      public VRKHttpResponseInterface,
                                      public engine::VRKSimpleWebViewDelegate {
public:
    static constexpr int kCharacterShop = 1;
    static constexpr int kPetShop = 2;
    static constexpr char kLayoutFile[] = "c_main_shop.gebi";
    // The game's own page on the social network's mobile site.
    static constexpr char kLikePageUrl[] = "https://m.facebook.com/jellyrunnergame";

    static constexpr char kPurchaseDoneText[] = "Your purchase was successful.";

    // The title of the shop of the stuff type, and its question before the
    // item is bought.
    static const char* shopTitle(int stuffType);
    static std::string purchaseQuestion(const TWLShopStuff& stuff);

    explicit EquipmentShopPopupEventTarget(int kind);
    ~EquipmentShopPopupEventTarget() override;

    void onTargetPopped(VRKEventTarget* popped) override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;

    // The like page was closed: the liked item is offered through the buy path.
    void onWebViewClosed() override;
    void onTableCellTouched(engine::extension::GETableView* table, engine::extension::GETableViewCell* cell) override;
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;
    void onCellButtonClicked(TWLEquipmentShopTableViewCell* cell) override;
    void onCellDetailClicked(TWLEquipmentShopTableViewCell* cell) override;
    bool onHttpResponse(VRKHttpRequest* request) override;

    bool isWebViewOpen() const { return m_webViewOpen; }
    engine::extension::GETableView* getTableView() const { return m_tableView; }

    // kCharacterShop or kPetShop.
    int shopKind;
    engine::GENode* root = nullptr;
    engine::GESprite* m_pTitleSprite = nullptr;
    engine::GEMenuItemImage* m_pShopCloseButton = nullptr;
    engine::GELayerColor* m_pTableViewGuideLayerColor = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    int stuffType() const;
    void releaseBoundMembers();
    void buildList();
    // The selected card's item: the confirm popup with the purchase question.
    void askToBuySelected();
    void buySelected();
    void showDetail(TWLEquipmentShopTableViewCell* cell);
    void switchToShop(ScreenId::Value screenId);

    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionAddGemButtonDidClick(engine::GEObject* sender);
    void actionAddCoinButtonDidClick(engine::GEObject* sender);
    void actionAddLifeButtonDidClick(engine::GEObject* sender);

    std::unique_ptr<TWLEquipmentShopTableViewDataSource> m_dataSource;
    engine::extension::GETableView* m_tableView = nullptr;
    int m_selectedIndex = -1;
    int m_selectedStuffType = 0;
    int m_selectedState = 0;
    // The selected card's item, copied at the press.
    TWLShopStuff m_selectedStuff;
    bool m_webViewOpen = false;
    // This shop opened the confirm popup now on the stack.
    bool m_awaitingConfirmation = false;
};

}  // namespace VRKLibrary
