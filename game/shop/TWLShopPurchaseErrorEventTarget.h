#pragma once

#include "game/foundation/BlankET.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

class SceneBindingTable;

// Screen 59: the store holds a paid purchase that no pending record matches.
// Contact closes the popup and has the purchase reported to the server;
// Later only closes it (the lobby finds the purchase again next time).
class TWLShopPurchaseErrorEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_error.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    ~TWLShopPurchaseErrorEventTarget() override;

    bool blocksInputBelow() override { return true; }
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    // Bound from the scene file while shown; each holds a reference.
    engine::GENode* m_pBGNode = nullptr;
    engine::GEMenuItemImage* m_pContactButton = nullptr;
    engine::GEMenuItemImage* m_pLaterButton = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void releaseBoundMembers();
    // Pops the popup once per showing: true for the press that closes it.
    bool closeOnce();
    void actionContactButtonDidClick(engine::GEObject* sender);
    void actionLaterButtonDidClick(engine::GEObject* sender);

    bool m_closing = false;
};

}  // namespace VRKLibrary
