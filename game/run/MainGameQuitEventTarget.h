#pragma once

#include "game/foundation/PopupScreen.h"

namespace VRKLibrary {

// Asks whether the paused run should really end (ScreenId::kQuitConfirm).
// Quitting ends the run as if it had ended in play: it is scored, reported and
// followed by the result page.
class MainGameQuitEventTarget : public PopupScreen {
public:
    static constexpr const char* kLayoutFile = "c_pause_quit.gebi";

    MainGameQuitEventTarget();

    virtual void onGoBack(engine::GEObject* sender = nullptr);
    virtual void onQuit(engine::GEObject* sender = nullptr);
    void loadLayout() override;

    void backKeyPressed() override;
    void buildUI() override;
    void releaseUI() override;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    engine::GENode* m_root = nullptr;
};

}  // namespace VRKLibrary
