/*
 * Runs the character and pet shops: buildUI loads the scene file, sets the kind's title and swaps
 * the guide rectangle for a horizontal table view fed by a data source of the kind. A card's
 * button acts by the card's state. Buy goes through askToBuySelected to the confirm popup; that
 * popup's pop comes back through onTargetPopped to buySelected, which sends the buy request and
 * holds the network overlay until onHttpResponse releases it. The selection copied at the press is
 * read by each later step of that chain and by the like page's close. Closing and the currency bar
 * both stop at isClosing, so a repeated tap does nothing.
 */
#include "game/shop/EquipmentShopPopupEventTarget.h"

#include <string>

#include "engine/core/GEDirector.h"
#include "engine/core/GERetained.h"
#include "engine/extensions/GETableView.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEActionInterval.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLPopupManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKPoppedTarget.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/foundation/WebViewBridge.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLEquipmentShopTableViewCell.h"
#include "game/shop/TWLEquipmentShopTableViewDataSource.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopDetailPopupEventTarget.h"
#include "game/shop/TWLShopInAppItemManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// Both titles serve the confirm popup and the done popup; shopTitle picks one by stuff type.
constexpr char kCharmTitle[] = "CHARM SHOP";
constexpr char kWendlerTitle[] = "WENDLER SHOP";
// Used only when a pet bought from a Like card is reported.
constexpr char kLikedText[] = "Thanks, we like you too! \nEnjoy this Charm!";

// The screen manager singleton, used to find, show and hold screens.
TWLEventTargetManager* screens() {
    return TWLEventTargetManager::getInstance();
}

}  // namespace

// Any stuff type other than pet, character included, gets the Wendler title.
const char* EquipmentShopPopupEventTarget::shopTitle(int stuffType) {
    return stuffType == TWLShopStuff::kStuffTypePet ? kCharmTitle : kWendlerTitle;
}

std::string EquipmentShopPopupEventTarget::purchaseQuestion(const TWLShopStuff& stuff) {
    // An item with no equipment record gets an empty name, so the question reads "Do you want to
    // buy '' for ..."; any buyType other than coin ends in "Gems?".
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(stuff.seq);
    const std::string name = record != nullptr ? record->name : std::string();
    return "Do you want to buy '" + name + "' for " + formatNumberWithCommas(stuff.price) + " " +
           (stuff.buyType == TWLShopStuff::kBuyTypeCoin ? "Coins?" : "Gems?");
}

// stuffType maps any kind other than kPetShop to characters.
EquipmentShopPopupEventTarget::EquipmentShopPopupEventTarget(int kind) : shopKind(kind) {
    setTouchEnabled(true);
}

// Only the bound members go here; the list and the layers are left to releaseUI.
EquipmentShopPopupEventTarget::~EquipmentShopPopupEventTarget() {
    releaseBoundMembers();
}

int EquipmentShopPopupEventTarget::stuffType() const {
    return shopKind == kPetShop ? TWLShopStuff::kStuffTypePet : TWLShopStuff::kStuffTypeCharacter;
}

void EquipmentShopPopupEventTarget::buildUI() {
    // Everything from an earlier showing is reset before loading, so a shop shown again starts
    // with no stale table, data source or pending confirmation.
    releaseBoundMembers();
    m_dataSource.reset();
    m_tableView = nullptr;
    m_awaitingConfirmation = false;
    root = nullptr;
    loadLayout();
    const char* title = shopKind == kPetShop ? "label_shoptitle_pets.png" : "label_shoptitle_characters.png";
    // A missing frame leaves the placeholder title. If the frame exists but no placeholder was
    // bound, the sprite is only retained in the member and never placed in the scene.
    if (engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(title)) {
        if (m_pTitleSprite != nullptr) {
            replacePlaceholderNode(m_pTitleSprite, sprite);
        }
        engine::assignRetained(m_pTitleSprite, sprite);
    }
    // Must follow loadLayout, because it reads the guide that loading binds.
    buildList();
    beginShowing(root);
    // The list is added to the world layer rather than under root, so it is given its own closed
    // scale and opening action.
    if (m_tableView != nullptr) {
        m_tableView->setScale(VRKPopupAnimator::kClosedScale);
        m_tableView->runAction(VRKPopupAnimator::createOpeningAction());
    }
}

void EquipmentShopPopupEventTarget::buildList() {
    // The data source is owned here and handed to the table view as a raw pointer, so it must
    // outlive the table; releaseUI resets it only after releaseAllObjects.
    m_dataSource = std::make_unique<TWLEquipmentShopTableViewDataSource>();
    m_dataSource->setType(stuffType());
    m_dataSource->setCellDelegate(this);
    // Without the guide the data source still exists but there is no table view; m_tableView stays
    // null, and every later use checks for that.
    if (m_pTableViewGuideLayerColor == nullptr) {
        engine::GELog("equipment shop: the scene file has no list guide; the list is not shown");
        return;
    }
    // The guide's content size becomes the list's viewport.
    const engine::GESize size = m_pTableViewGuideLayerColor->getContentSize();
    m_tableView = engine::extension::GETableView::create(m_dataSource.get(), size);
    if (m_tableView == nullptr) {
        return;
    }
    const engine::GESize window = engine::GEDirector::sharedDirector()->getWinSize();
    // The guide stands in a panel of its own: the list takes its height in the window.
    const engine::GEPoint guide = m_pTableViewGuideLayerColor->getParent() != nullptr
                                      ? m_pTableViewGuideLayerColor->getParent()->convertToWorldSpace(
                                            m_pTableViewGuideLayerColor->getPosition())
                                      : m_pTableViewGuideLayerColor->getPosition();
    // The list is centred across the window whatever the guide's x; a 480-wide window and a
    // 400-wide guide put it at x = 40.
    m_tableView->setPosition(engine::GEPoint(window.width / 2 - size.width / 2, guide.y));
    // The guide is only a measure and leaves the scene here; the member still holds its retained
    // reference until the bindings are released.
    m_pTableViewGuideLayerColor->removeFromParent(true);
    m_tableView->setDelegate(this);
    m_tableView->setDirection(engine::extension::kScrollViewDirectionHorizontal);
    // With no world layer the table is created but never added to the scene.
    if (engine::GENode* layer = getLayer(kWorldLayer)) {
        layer->addChild(m_tableView);
    }
    // Cells are built only now, after the data source's type and the delegate were set.
    m_tableView->reloadData();
}

void EquipmentShopPopupEventTarget::loadLayout() {
    root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the shop stays empty").root();
}

void EquipmentShopPopupEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    // The table view is not owned; the pointer is cleared before the layers go, so nothing reaches
    // it afterwards.
    m_tableView = nullptr;
    releaseAllObjects();
    // After the list: its cards go with the layers, then the sheet.
    m_dataSource.reset();
}

void EquipmentShopPopupEventTarget::releaseBoundMembers() {
    // Release works from the same table as binding, so a member added to bindings() is released
    // here too.
    bindings().releaseMembers();
}

SceneBindingTable EquipmentShopPopupEventTarget::bindings() {
    // The background tiles are prepared with useNearestTexels and not kept as members; the three
    // members are retained, and the four selectors route the scene's buttons to this class's
    // handlers.
    return SceneBindingTable(this)
        .preparedNodes(kBackgroundTileMembers, useNearestTexels)
        .retainedMember("m_pTitleSprite", m_pTitleSprite)
        .retainedMember("m_pShopCloseButton", m_pShopCloseButton)
        .retainedMember("m_pTableViewGuideLayerColor", m_pTableViewGuideLayerColor)
        .menuItem("actionCloseButtonDidClick:", &EquipmentShopPopupEventTarget::actionCloseButtonDidClick)
        .menuItem("actionAddGemButtonDidClick:", &EquipmentShopPopupEventTarget::actionAddGemButtonDidClick)
        .menuItem("actionAddCoinButtonDidClick:", &EquipmentShopPopupEventTarget::actionAddCoinButtonDidClick)
        .menuItem("actionAddLifeButtonDidClick:", &EquipmentShopPopupEventTarget::actionAddLifeButtonDidClick);
}

void EquipmentShopPopupEventTarget::onCellButtonClicked(TWLEquipmentShopTableViewCell* cell) {
    if (cell == nullptr || isClosing()) {
        return;
    }
    // One purchase at a time, whichever shop started it; the answer's report
    // reads the selection, which stays as it was meanwhile.
    if (TWLShopInAppItemManager::getInstance()->isPurchaseUnderWay()) {
        engine::GELog("equipment shop: a purchase is on its way; the card waits");
        return;
    }
    // The item and state are copied from the cell, so the confirm, like-page and answer steps read
    // them even after the table reloads its cells.
    m_selectedIndex = static_cast<int>(cell->getIndex());
    m_selectedStuff = cell->getStuff();
    // The stuff type comes from the item itself, not from the shop kind.
    m_selectedStuffType = m_selectedStuff.stuffType;
    m_selectedState = cell->getState();
    switch (m_selectedState) {
        case TWLEquipmentShopTableViewCell::kStateBuy:
            askToBuySelected();
            break;
        case TWLEquipmentShopTableViewCell::kStateEquip:
            // Equipping only records the last used seq on the local user; no request is sent, and
            // the reload redraws every card's state.
            if (TWLSocialUser* me = TWLSocialManager::getInstance()->getMe()) {
                if (m_selectedStuffType == TWLShopStuff::kStuffTypePet) {
                    me->setLastUsedPetSeq(m_selectedStuff.seq);
                } else {
                    me->setLastUsedCharacterSeq(m_selectedStuff.seq);
                }
            }
            if (m_tableView != nullptr) {
                m_tableView->reloadData();
            }
            break;
        case TWLEquipmentShopTableViewCell::kStateLike:
            // A second Like press while the page is open opens nothing.
            if (!m_webViewOpen) {
                m_webViewOpen = true;
                openSimpleWebView(kLikePageUrl, this);
            }
            break;
        case TWLEquipmentShopTableViewCell::kStateDraw:
            // Not offered: no draw is answered by the server yet.
            engine::GELog("equipment shop: item %d is won by a draw, which is not offered", m_selectedStuff.seq);
            break;
        default:
            break;
    }
}

void EquipmentShopPopupEventTarget::askToBuySelected() {
    // Also reached when the like page closes, which no overlay keeps off.
    if (TWLShopInAppItemManager::getInstance()->isPurchaseUnderWay()) {
        engine::GELog("equipment shop: a purchase is on its way; item %d waits", m_selectedStuff.seq);
        return;
    }
    auto* confirm = screens()->getTargetAs<TWLShopConfirmEventTarget>(ScreenId::kShopConfirm);
    // If the screen under kShopConfirm is no confirm target, nothing is asked and no confirmation
    // is awaited.
    if (confirm == nullptr) {
        engine::GELog("equipment shop: screen %d is no purchase confirmation", ScreenId::kShopConfirm);
        return;
    }
    confirm->setTitle(shopTitle(m_selectedStuffType));
    confirm->setDescription(purchaseQuestion(m_selectedStuff).c_str());
    // Set before showing, so onTargetPopped acts only on the pop of a popup this shop opened.
    m_awaitingConfirmation = true;
    screens()->showOver(ScreenId::kShopConfirm);
}

void EquipmentShopPopupEventTarget::onWebViewClosed() {
    m_webViewOpen = false;
    // Liking the page pays for nothing: the liked item is bought, if the
    // player wants it, through the question and the wallet test of Buy.
    if (m_selectedState == TWLEquipmentShopTableViewCell::kStateLike && isRunning()) {
        askToBuySelected();
    }
}

void EquipmentShopPopupEventTarget::onTargetPopped(VRKEventTarget* popped) {
    auto* confirm = poppedTargetAs<TWLShopConfirmEventTarget>(popped, ScreenId::kShopConfirm);
    // Pops of other screens, and of a confirm popup this shop did not open, are ignored.
    if (confirm == nullptr || !m_awaitingConfirmation) {
        return;
    }
    // Cleared before acting, so a second report of the same pop cannot buy twice.
    m_awaitingConfirmation = false;
    if (confirm->confirmed) {
        buySelected();
    }
}

void EquipmentShopPopupEventTarget::buySelected() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        engine::GELog("equipment shop: nobody is logged in; nothing is bought");
        return;
    }
    const TWLShopStuff& stuff = m_selectedStuff;
    // Only an affordable item leads to a request, with this shop as its only listener.
    if (me->canAfford(stuff.buyType, stuff.price)) {
        auto listeners = std::make_unique<VRKHttpListenerList>();
        listeners->push_back(this);
        me->requestBuyStuff(stuff.seq, stuff.stuffType, stuff.price, std::move(listeners));
        // Released in onHttpResponse when the buy answer arrives.
        screens()->networkWait().hold(this);
        return;
    }
    // Short wallet: the matching currency shop is shown over this one and every other popup is
    // closed, this shop kept. Other buy types only log.
    if (stuff.buyType == TWLShopStuff::kBuyTypeGem || stuff.buyType == TWLShopStuff::kBuyTypeCoin) {
        screens()->showOver(stuff.buyType == TWLShopStuff::kBuyTypeGem ? ScreenId::kGemShop : ScreenId::kCoinShop);
        TWLPopupManager::getInstance()->closeAllPopupsExcept(this);
        return;
    }
    engine::GELog("equipment shop: item %d is priced in no known currency", stuff.seq);
}

bool EquipmentShopPopupEventTarget::onHttpResponse(VRKHttpRequest* request) {
    // A null request or the answer to any other request is returned untouched, and the overlay is
    // not released for it.
    if (request == nullptr || request->getRequestName() != TWLSocialUser::kBuyStuffPath) {
        return true;
    }
    screens()->networkWait().release(this);
    // Any code other than kSuccessCode counts as refused; the overlay has already been released
    // either way.
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        // Refused: the account kept everything as it was, and so does the list.
        return true;
    }
    if (m_tableView != nullptr) {
        m_tableView->reloadData();
    }
    // The liked text is used only for a pet from a Like card; a character from a Like card gets
    // the usual text.
    const bool liked = m_selectedStuffType == TWLShopStuff::kStuffTypePet &&
                       m_selectedState == TWLEquipmentShopTableViewCell::kStateLike;
    showPurchaseDone("equipment shop", shopTitle(m_selectedStuffType), liked ? kLikedText : kPurchaseDoneText);
    return true;
}

void EquipmentShopPopupEventTarget::showDetail(TWLEquipmentShopTableViewCell* cell) {
    auto* detail = screens()->getTargetAs<TWLShopDetailPopupEventTarget>(ScreenId::kShopDetail);
    if (detail == nullptr) {
        engine::GELog("equipment shop: screen %d is no detail popup", ScreenId::kShopDetail);
        return;
    }
    // The detail gets the item and state the cell holds at the touch, with confetti off.
    detail->setItem(cell->getStuff(), cell->getState());
    detail->showConfetti = false;
    screens()->showOver(ScreenId::kShopDetail);
}

void EquipmentShopPopupEventTarget::onTableCellTouched(engine::extension::GETableView*,
                                                       engine::extension::GETableViewCell* cell) {
    // A locked card opens no detail on touch, but the detail button in onCellDetailClicked makes
    // no lock test.
    auto* card = dynamic_cast<TWLEquipmentShopTableViewCell*>(cell);
    if (card == nullptr || card->isLocked() || isClosing()) {
        return;
    }
    showDetail(card);
}

void EquipmentShopPopupEventTarget::onCellDetailClicked(TWLEquipmentShopTableViewCell* cell) {
    if (cell == nullptr || isClosing()) {
        return;
    }
    showDetail(cell);
}

// The list needs no reaction to scrolling or zooming; both handlers exist only for the delegate
// interface.
void EquipmentShopPopupEventTarget::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void EquipmentShopPopupEventTarget::onScrollViewZoomed(engine::extension::GEScrollView*) {}

void EquipmentShopPopupEventTarget::actionCloseButtonDidClick(GEObject*) {
    if (isClosing()) {
        return;
    }
    playButtonSound();
    // The list is not under root, so it runs its own closing action beside closeOnce.
    if (m_tableView != nullptr) {
        m_tableView->runAction(VRKPopupAnimator::createClosingAction());
    }
    closeOnce(root);
}

void EquipmentShopPopupEventTarget::switchToShop(ScreenId::Value screenId) {
    if (isClosing()) {
        return;
    }
    playButtonSound();
    // Popups close first, then this shop pops, and only then is the chosen shop shown over what
    // remains.
    TWLPopupManager::getInstance()->closeAllPopups();
    popSelf();
    screens()->showOver(screenId);
}

void EquipmentShopPopupEventTarget::actionAddGemButtonDidClick(GEObject*) {
    switchToShop(ScreenId::kGemShop);
}

void EquipmentShopPopupEventTarget::actionAddCoinButtonDidClick(GEObject*) {
    switchToShop(ScreenId::kCoinShop);
}

void EquipmentShopPopupEventTarget::actionAddLifeButtonDidClick(GEObject*) {
    switchToShop(ScreenId::kLifeShop);
}

}  // namespace VRKLibrary
