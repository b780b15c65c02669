#pragma once

#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

// Stands in for the connection-failed popup (screen 49) until the real
// screen is built: the default popup's layout saying the server could not be
// reached. While it is shown the screen manager is locked; OK unlocks it,
// takes the popup off (the screens below are told), empties the stack and
// goes on in offline play, which opens the lobby.
class ConnectionFailPopupEventTarget : public TWLShopPurchaseDoneEventTarget {
public:
    static constexpr const char* kLayoutFile = "c_popup_default.gebi";
    static constexpr const char* kTitle = "Connection failed";
    static constexpr const char* kDescription = "The game server could not be reached.\nThe game goes on offline.";

    ConnectionFailPopupEventTarget();
    ~ConnectionFailPopupEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Once per showing.
    void actionOkButtonDidClick(engine::GEObject* sender);

private:
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    bool m_closing = false;
    // The lock this popup holds; given back at the latest when it leaves.
    bool m_holdsLock = false;
};

}  // namespace VRKLibrary
