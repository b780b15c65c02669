#pragma once

#include "game/screens/LoginConflictPopup.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// ScreenId::kLoginConflictLoad: confirms loading the social network's game
// account: it shows the account that remains and the device's account that is
// retired, with Cancel and OK. Records the answer and closes; the migration
// check (ScreenId::kMigrationCheck) reads it.
class TWLLoginConflictLoadEventTarget : public LoginConflictPopup {
public:
    static constexpr char kLayoutFile[] = "c_popup_login_conflict_confirm_2.gebi";

    TWLLoginConflictLoadEventTarget();
    ~TWLLoginConflictLoadEventTarget() override;

    // Starts unconfirmed, whatever an earlier showing answered.
    void buildUI() override;

    bool isConfirmed() const { return confirmed; }

    engine::GELabelTTF* m_pRemainUserNameLabelTTF = nullptr;
    engine::GELabelTTF* m_pRemainUserDescriptionLabelTTF = nullptr;
    engine::GENode* m_pRemainGuidePhoto = nullptr;
    engine::GELabelTTF* m_pDeletedUserNameLabelTTF = nullptr;
    engine::GELabelTTF* m_pDeletedUserDescriptionLabelTTF = nullptr;
    engine::GENode* m_pDeletedGuidePhoto = nullptr;
    engine::GEMenuItemImage* m_pCancelButton = nullptr;
    engine::GEMenuItemImage* m_pOKButton = nullptr;
    // Set by the migration screen before the push; not owned.
    TWLSocialUser* remainUser = nullptr;
    TWLSocialUser* deletedUser = nullptr;
    bool confirmed = false;

private:
    SceneBindingTable bindings() override;

    void answer(bool value);
    void actionCancelButtonDidClick(engine::GEObject* sender);
    void actionOKButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
