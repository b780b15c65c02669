#pragma once

#include <string>

#include "game/foundation/BlankET.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

class TWLSocialUser;

// Screen 52: a guest moving to the social network finds that account
// already has a game account with progress. The popup shows that account and
// asks whether to load it, keep the device's data, or give up; it records
// the answer and closes, and the migration screen (51) reads it.
class TWLLoginConflictEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_login_conflict.gebi";
    static constexpr unsigned char kDimOpacity = 127;
    static constexpr int kChoiceNone = 0;
    static constexpr int kChoiceLoadFacebookAccount = 1;
    static constexpr int kChoiceSyncDeviceData = 2;
    static constexpr int kChoiceClosed = 3;

    TWLLoginConflictEventTarget();
    ~TWLLoginConflictEventTarget() override;

    bool blocksInputBelow() override { return true; }
    // Starts with no answer, so a popup closed by the migration screen never
    // hands on the answer of an earlier showing.
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // "Lv.<level> <name>", and the wallet with the owned characters and pets.
    static std::string nameText(const TWLSocialUser* user);
    static std::string descriptionText(TWLSocialUser* user);
    // The user's texts into the labels and its picture into the holder; nothing for a null user.
    static void showUser(TWLSocialUser* user, engine::GELabelTTF* nameLabel, engine::GELabelTTF* descriptionLabel,
                         engine::GENode* photoHolder);

    int getChoice() const { return choice; }

    // Not held: the layer owns it.
    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;
    engine::GELabelTTF* m_pUserNameLabelTTF = nullptr;
    engine::GELabelTTF* m_pUserDescriptionLabelTTF = nullptr;
    engine::GENode* m_pGuidePhoto = nullptr;
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pLoadFacebookAccountButton = nullptr;
    engine::GEMenuItemImage* m_pSyncDeviceDataButton = nullptr;
    // Set by the migration screen before the push; not owned.
    TWLSocialUser* serverUser = nullptr;
    int choice = kChoiceNone;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void releaseMembersHeld();
    void answer(int value);
    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionLoadFacebookAccountButtonDidClick(engine::GEObject* sender);
    void actionSyncDeviceDataButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
