#pragma once

#include "game/foundation/BlankET.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

class TWLSocialUser;

// Screen 53: confirms loading the social network's game account: it shows
// the account that remains and the device's account that is retired, with
// Cancel and OK. Records the answer and closes; screen 51 reads it.
class TWLLoginConflictLoadEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_login_conflict_confirm_2.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    TWLLoginConflictLoadEventTarget();
    ~TWLLoginConflictLoadEventTarget() override;

    bool blocksInputBelow() override { return true; }
    // Starts unconfirmed, whatever an earlier showing answered.
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    bool isConfirmed() const { return confirmed; }

    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;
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
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void releaseMembersHeld();
    void answer(bool value);
    void actionCancelButtonDidClick(engine::GEObject* sender);
    void actionOKButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
