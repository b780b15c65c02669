#pragma once

#include "game/foundation/BlankET.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

class SceneBindingTable;

// What the login-conflict popups share: their scene file over a dim layer
// that takes the input of every screen below, its frame corners left to it,
// and the nodes it binds held for one showing.
class LoginConflictPopup : public BlankET {
public:
    static constexpr unsigned char kDimOpacity = 127;

    ~LoginConflictPopup() override;

    bool blocksInputBelow() override { return true; }
    // The dim layer and a fresh layout; the popup's answer and users are its own.
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Not held: the layer owns it.
    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;

protected:
    explicit LoginConflictPopup(const char* layoutFile);

    // The scene file's members and callbacks, m_pBGNode among them, each listed once.
    virtual SceneBindingTable bindings() = 0;
    // Each popup's destructor calls it too: its members are gone before this
    // class's destructor runs.
    void releaseMembersHeld();

private:
    const char* m_layoutFile;
};

}  // namespace VRKLibrary
