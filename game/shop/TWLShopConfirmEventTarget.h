#pragma once

#include <string>

#include "game/foundation/BlankET.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

// Screen 42: asks the player to confirm a purchase in game currency, with the
// title and description its caller gave before showing it. It buys nothing:
// Buy, Cancel or Close close it, and the shop below reads `confirmed` when
// the popup is taken off the stack. The texts stay for the next showing.
class TWLShopConfirmEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_confirm.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    TWLShopConfirmEventTarget() = default;
    ~TWLShopConfirmEventTarget() override;

    // Every screen below takes no input while the popup is up.
    bool blocksInputBelow() override;
    // The dim layer, the scene file and the texts.
    void buildUI() override;
    // Lets the bound nodes and the content go.
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Shown at the next showing.
    void setTitle(const char* text);
    void setDescription(const char* text);
    const std::string& getTitle() const { return m_title; }
    const std::string& getDescription() const { return m_description; }

    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    // Bound from the scene file while shown; each holds a reference.
    engine::GENode* m_pBGNode = nullptr;
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pCancelButton = nullptr;
    engine::GEMenuItemImage* m_pBuyButton = nullptr;
    // True when the last showing was closed with Buy.
    bool confirmed = false;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void releaseBoundMembers();
    // Records the answer and takes the popup off the stack, once per showing.
    void closeWith(bool buy);

    void actionBuyButtonDidClick(engine::GEObject* sender);
    void actionCancelButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);

    std::string m_title;
    std::string m_description;
    bool m_closing = false;
};

}  // namespace VRKLibrary
