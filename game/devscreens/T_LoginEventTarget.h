#pragma once

#include <string>

#include "engine/core/GEObject.h"
#include "engine/extensions/GEControl.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GETextFieldTTF;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kTestLogin: logs a developer in as an offline test player under a
// typed id (no server), then opens the developer title. The first entry of a
// process logs in at once with the id of the last test login when one is
// stored.
class T_LoginEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr const char* kLayoutFile = "t_geb_login_ui.gebi";
    static constexpr const char* kLastLoginIdKey = "OfflineTest_LastLoginId";
    static constexpr const char* kPlaceholder = "Input ID";

    T_LoginEventTarget();
    // Lets the bound guide go.
    ~T_LoginEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    // Only the first step of the process: the automatic login or the input field.
    void onFixedUpdate(float dt) override;

    // Logs in with the field's text. Before the field exists (before the
    // first step) a press is ignored.
    void actionLoginButtonClick(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void showInputField();
    void loginWithId();

    engine::GETextFieldTTF* getInputField() const { return m_inputField; }

    engine::GENode* m_pGELabelGuideId = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    engine::GENode* m_root = nullptr;
    // Belongs to the world layer while the screen is shown.
    engine::GETextFieldTTF* m_inputField = nullptr;
    bool m_firstEntryDone = false;
    std::string m_loginId;
};

}  // namespace VRKLibrary
