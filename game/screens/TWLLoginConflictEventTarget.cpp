/*
 * Fills the conflict popup with the server account's level and name, its wallet, its owned
 * characters and pets, and its picture, and turns each of the three buttons into a recorded
 * choice. buildUI clears the choice, lets the base popup load and bind the layout, and then shows
 * serverUser in the bound members. Every button goes through answer, which keeps only the first
 * press of a showing before closing. showUser and the two text builders are static, so the load
 * confirmation reuses them for its two accounts.
 */
#include "game/screens/TWLLoginConflictEventTarget.h"

#include <cstdio>
#include <limits>

#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/TWLUserInventory.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/VRKSpriteFromUrlNode.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// The inventory kinds counted in the description: 0 for characters and 1 for pets.
constexpr int kCharacterKind = 0;
constexpr int kPetKind = 1;

}  // namespace

TWLLoginConflictEventTarget::TWLLoginConflictEventTarget() : LoginConflictPopup(kLayoutFile) {}

TWLLoginConflictEventTarget::~TWLLoginConflictEventTarget() {
    releaseMembersHeld();
}

std::string TWLLoginConflictEventTarget::nameText(const TWLSocialUser* user) {
    char text[512];
    // A user at level 12 gives "Lv.12 " followed by the nickname; snprintf cuts a name that would
    // overflow the 512 bytes.
    std::snprintf(text, sizeof text, "Lv.%d %s", user->getLevel(), user->getNickName().c_str());
    return text;
}

std::string TWLLoginConflictEventTarget::descriptionText(TWLSocialUser* user) {
    char text[256];
    // The 256-byte buffer truncates the text rather than overrun when the numbers and counts run
    // long.
    std::snprintf(text, sizeof text, "%s Gems, %s Coins\n%d Wendler(s), %d Charm(s)",
                  formatNumberWithCommas(user->getGems()).c_str(), formatNumberWithCommas(user->getCoins()).c_str(),
                  user->getInventory()->getKindCount(kCharacterKind), user->getInventory()->getKindCount(kPetKind));
    return text;
}

void TWLLoginConflictEventTarget::showUser(TWLSocialUser* user, engine::GELabelTTF* nameLabel,
                                           engine::GELabelTTF* descriptionLabel, engine::GENode* photoHolder) {
    if (user == nullptr) {
        return;
    }
    // The name keeps to the column of the account's description under it.
    const float descriptionWidth = descriptionLabel != nullptr ? descriptionLabel->getDimensions().width : 0.0f;
    setTextWithin(nameLabel, nameText(user),
                  descriptionWidth > 0.0f ? descriptionWidth : std::numeric_limits<float>::max());
    if (descriptionLabel != nullptr) {
        descriptionLabel->setString(descriptionText(user).c_str());
    }
    if (photoHolder != nullptr) {
        // Clears the picture of an earlier showing. The new one fills the holder from its origin,
        // and nothing is added when create fails.
        photoHolder->removeAllChildren(true);
        if (VRKSpriteFromUrlNode* photo = VRKSpriteFromUrlNode::create(user->getPicture(), photoHolder->getContentSize())) {
            photo->setAnchorPoint(engine::GEPoint(0, 0));
            photo->setPosition(engine::GEPoint(0, 0));
            photoHolder->addChild(photo);
        }
    }
}

void TWLLoginConflictEventTarget::buildUI() {
    choice = kChoiceNone;
    LoginConflictPopup::buildUI();
    // serverUser is read only now, after the layout has bound the labels; a null user leaves them
    // as the file made them.
    showUser(serverUser, m_pUserNameLabelTTF, m_pUserDescriptionLabelTTF, m_pGuidePhoto);
}

SceneBindingTable TWLLoginConflictEventTarget::bindings() {
    return LoginConflictPopup::bindings()
        .retainedMember("m_pUserNameLabelTTF", m_pUserNameLabelTTF)
        .retainedMember("m_pUserDescriptionLabelTTF", m_pUserDescriptionLabelTTF)
        .retainedMember("m_pGuidePhoto", m_pGuidePhoto)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pLoadFacebookAccountButton", m_pLoadFacebookAccountButton)
        .retainedMember("m_pSyncDeviceDataButton", m_pSyncDeviceDataButton)
        .menuItem("actionCloseButtonDidClick:", &TWLLoginConflictEventTarget::actionCloseButtonDidClick)
        .menuItem("actionLoadFacebookAccountButtonDidClick:",
                  &TWLLoginConflictEventTarget::actionLoadFacebookAccountButtonDidClick)
        .menuItem("actionSyncDeviceDataButtonDidClick:",
                  &TWLLoginConflictEventTarget::actionSyncDeviceDataButtonDidClick);
}

void TWLLoginConflictEventTarget::answer(int value) {
    // The first press of a showing answers; the migration screen reads it as the popup goes.
    if (isClosing()) {
        return;
    }
    // The choice is recorded before the close begins. For example, Load and then Close in one
    // showing leaves choice at 1.
    choice = value;
    closeOnPress();
}

// The buttons map to choices 3, 1 and 2. kChoiceNone, 0, remains only when the popup closes
// without any press.
void TWLLoginConflictEventTarget::actionCloseButtonDidClick(GEObject*) {
    answer(kChoiceClosed);
}

void TWLLoginConflictEventTarget::actionLoadFacebookAccountButtonDidClick(GEObject*) {
    answer(kChoiceLoadFacebookAccount);
}

void TWLLoginConflictEventTarget::actionSyncDeviceDataButtonDidClick(GEObject*) {
    answer(kChoiceSyncDeviceData);
}

}  // namespace VRKLibrary
