#pragma once

#include <string>

#include "game/screens/LoginConflictPopup.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// ScreenId::kLoginConflict: a guest moving to the social network finds that
// account already has a game account with progress. The popup shows that
// account and asks whether to load it, keep the device's data, or give up; it
// records the answer and closes, and the migration screen
// (ScreenId::kMigrationCheck) reads it.
class TWLLoginConflictEventTarget : public LoginConflictPopup {
public:
    static constexpr char kLayoutFile[] = "c_popup_login_conflict.gebi";
    static constexpr int kChoiceNone = 0;
    static constexpr int kChoiceLoadFacebookAccount = 1;
    static constexpr int kChoiceSyncDeviceData = 2;
    static constexpr int kChoiceClosed = 3;

    TWLLoginConflictEventTarget();
    ~TWLLoginConflictEventTarget() override;

    // Starts with no answer, so a popup closed by the migration screen never
    // hands on the answer of an earlier showing.
    void buildUI() override;

    // "Lv.<level> <name>", and the wallet with the owned characters and pets.
    static std::string nameText(const TWLSocialUser* user);
    static std::string descriptionText(TWLSocialUser* user);
    // The user's texts into the labels and its picture into the holder; nothing for a null user.
    static void showUser(TWLSocialUser* user, engine::GELabelTTF* nameLabel, engine::GELabelTTF* descriptionLabel,
                         engine::GENode* photoHolder);

    int getChoice() const { return choice; }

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
    SceneBindingTable bindings() override;

    void answer(int value);
    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionLoadFacebookAccountButtonDidClick(engine::GEObject* sender);
    void actionSyncDeviceDataButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
