#pragma once

#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

namespace VRKLibrary {

class SceneBindingTable;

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
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void actionDismissDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
