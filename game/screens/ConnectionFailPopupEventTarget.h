#pragma once

#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

namespace VRKLibrary {

// ScreenId::kConnectionFail: a game-server request failed. It says so, freezes
// the screen stack while it is up, ends a run in progress, and OK or Close
// throw every shown screen away and switch the game to offline play, which ends
// in the lobby. The purchase-done popup's layout and bindings, with texts of
// its own.
class ConnectionFailPopupEventTarget : public TWLShopPurchaseDoneEventTarget {
public:
    static constexpr char kTitleText[] = "Lost Network Connection";
    static constexpr char kDescriptionText[] = "Please try to reconnect.";

    // ScreenId::kConnectionFail over the display, unless the screen manager is locked.
    static void show();

    // The base's content with the fixed texts; then the screen manager is
    // locked and a run in progress is paused and ended.
    void buildUI() override;

private:
    // The done popup's members, with both its buttons dismissing this popup.
    SceneBindingTable bindings() override;

    void actionDismissDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
