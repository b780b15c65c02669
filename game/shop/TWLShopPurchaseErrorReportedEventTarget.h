#pragma once

#include "game/foundation/BlankET.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

class SceneBindingTable;

// Screen 60: the server accepted the report of a purchase problem; OK closes it.
class TWLShopPurchaseErrorReportedEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_error_reported.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    ~TWLShopPurchaseErrorReportedEventTarget() override;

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
    engine::GEMenuItemImage* m_pOKButton = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void releaseBoundMembers();
    void actionOKButtonDidClick(engine::GEObject* sender);

    bool m_closing = false;
};

}  // namespace VRKLibrary
