#pragma once

#include "game/foundation/PopupScreen.h"

namespace VRKLibrary {

// ScreenId::kRestoreConfirm: over the lobby, offers to send the result of a run
// that was interrupted before the game server had it. OK starts the restore;
// when no stored result can be read, the checkpoint is dropped and the popup
// closes.
class RestoreResultConfirmEventTarget : public PopupScreen {
public:
    static constexpr const char* kLayoutFile = "c_popup_restore_result_confirm.gebi";
    static constexpr const char* kEntrySound = "Result_Tip";
    static constexpr unsigned char kDimOpacity = 127;

    RestoreResultConfirmEventTarget();
    ~RestoreResultConfirmEventTarget() override;

    void onFixedUpdate(float dt) override;
    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;
    virtual void onLayoutLoaded();

    void onOk(engine::GEObject* sender);

    engine::GENode* getMainRoot() const { return m_mainRoot; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;
    // The end of OK's close: the restore, or the checkpoint dropped and the popup closed.
    void sendResult();

    engine::GENode* m_mainRoot = nullptr;
};

}  // namespace VRKLibrary
