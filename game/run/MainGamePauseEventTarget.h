#pragma once

#include "game/foundation/PopupScreen.h"

namespace VRKLibrary {

// The popup over a paused run (ScreenId::kPause): resume, or quit through the
// quit popup. The run screen pauses and resumes itself; this popup only keeps
// the music paused while it is up.
class MainGamePauseEventTarget : public PopupScreen {
public:
    static constexpr const char* kLayoutFile = "c_pause.gebi";

    MainGamePauseEventTarget();

    virtual void onResume(engine::GEObject* sender = nullptr);
    virtual void onQuit(engine::GEObject* sender = nullptr);
    // Music that starts while the popup is up is paused again.
    virtual void keepMusicPaused();
    void loadLayout() override;

    void onFixedUpdate(float dt) override;
    void onTargetPopped(VRKEventTarget* popped) override;
    void backKeyPressed() override;
    void buildUI() override;
    void releaseUI() override;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    engine::GENode* m_root = nullptr;
};

}  // namespace VRKLibrary
