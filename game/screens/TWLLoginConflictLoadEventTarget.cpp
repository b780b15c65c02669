/*
 * Fills the load confirmation with two accounts, using the conflict popup's static showUser for
 * the retired device account and for the one that remains, and turns Cancel and OK into a recorded
 * no or yes. buildUI resets the answer before the base popup binds the layout, and then draws each
 * user into its own three bound members.
 */
#include "game/screens/TWLLoginConflictLoadEventTarget.h"

#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/screens/TWLLoginConflictEventTarget.h"

using engine::GEObject;

namespace VRKLibrary {

TWLLoginConflictLoadEventTarget::TWLLoginConflictLoadEventTarget() : LoginConflictPopup(kLayoutFile) {}

TWLLoginConflictLoadEventTarget::~TWLLoginConflictLoadEventTarget() {
    // The two users shown are not owned and are not freed here.
    releaseMembersHeld();
}

void TWLLoginConflictLoadEventTarget::buildUI() {
    confirmed = false;
    LoginConflictPopup::buildUI();
    TWLLoginConflictEventTarget::showUser(deletedUser, m_pDeletedUserNameLabelTTF, m_pDeletedUserDescriptionLabelTTF,
                                          m_pDeletedGuidePhoto);
    // A null remainUser or deletedUser leaves its side as the layout made it.
    TWLLoginConflictEventTarget::showUser(remainUser, m_pRemainUserNameLabelTTF, m_pRemainUserDescriptionLabelTTF,
                                          m_pRemainGuidePhoto);
}

SceneBindingTable TWLLoginConflictLoadEventTarget::bindings() {
    return LoginConflictPopup::bindings()
        .retainedMember("m_pRemainUserNameLabelTTF", m_pRemainUserNameLabelTTF)
        .retainedMember("m_pRemainUserDescriptionLabelTTF", m_pRemainUserDescriptionLabelTTF)
        .retainedMember("m_pRemainGuidePhoto", m_pRemainGuidePhoto)
        .retainedMember("m_pDeletedUserNameLabelTTF", m_pDeletedUserNameLabelTTF)
        .retainedMember("m_pDeletedUserDescriptionLabelTTF", m_pDeletedUserDescriptionLabelTTF)
        .retainedMember("m_pDeletedGuidePhoto", m_pDeletedGuidePhoto)
        .retainedMember("m_pCancelButton", m_pCancelButton)
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionCancelButtonDidClick:", &TWLLoginConflictLoadEventTarget::actionCancelButtonDidClick)
        .menuItem("actionOKButtonDidClick:", &TWLLoginConflictLoadEventTarget::actionOKButtonDidClick);
}

void TWLLoginConflictLoadEventTarget::answer(bool value) {
    // The first press of a showing answers; the migration screen reads it as the popup goes.
    if (isClosing()) {
        return;
    }
    // Only the first press counts: Cancel and then OK in one showing leaves confirmed false.
    confirmed = value;
    closeOnPress();
}

// A popup that closes without any press also reads as false, because buildUI set it so.
void TWLLoginConflictLoadEventTarget::actionCancelButtonDidClick(GEObject*) {
    answer(false);
}

void TWLLoginConflictLoadEventTarget::actionOKButtonDidClick(GEObject*) {
    answer(true);
}

}  // namespace VRKLibrary
