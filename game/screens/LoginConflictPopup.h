#pragma once

#include "game/foundation/PopupScreen.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

// What the login-conflict popups share: their scene file over a dim layer,
// its frame corners left to it, the nodes it binds held for one showing, and
// one answer per showing.
class LoginConflictPopup : public PopupScreen {
public:
    static constexpr unsigned char kDimOpacity = 127;

    ~LoginConflictPopup() override;

    // The dim layer and a fresh layout; the popup's answer and users are its own.
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;

    // Not held: the layer owns it.
    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;

protected:
    explicit LoginConflictPopup(const char* layoutFile);

    // The frame: m_pBGNode, and its corners set up and not kept. Each popup
    // adds its own members and callbacks.
    SceneBindingTable bindings() override;
    // Each popup's destructor calls it too: its members are gone before this
    // class's destructor runs.
    void releaseMembersHeld();

private:
    const char* m_layoutFile;
};

}  // namespace VRKLibrary
