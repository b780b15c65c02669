/*
 * Shows the empty-mailbox panel and its one button, which asks every friend for lives through the
 * app request manager. A press does nothing, not even the click sound, unless the player is logged
 * in through the social network.
 */
#include "game/screens/TWLMailBoxNoRequestNode.h"

#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"

TWLMailBoxNoRequestNode::TWLMailBoxNoRequestNode() {
    // The node takes the scene root's size, so the mailbox can centre it by its anchor.
    if (engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root()) {
        setContentSize(root->getContentSize());
    }
}

TWLMailBoxNoRequestNode::~TWLMailBoxNoRequestNode() = default;

VRKLibrary::SceneBindingTable TWLMailBoxNoRequestNode::bindings() {
    return VRKLibrary::SceneBindingTable(this).menuItem("actionAskAllFriends",
                                                        &TWLMailBoxNoRequestNode::actionAskAllFriends);
}

void TWLMailBoxNoRequestNode::actionAskAllFriends(engine::GEObject*) {
    VRKLibrary::TWLSocialUser* me = VRKLibrary::TWLSocialManager::getInstance()->getMe();
    if (me == nullptr || me->getLoginType() != VRKLibrary::VRKSocialLoginData::kLoginTypeFacebook) {
        return;
    }
    VRKLibrary::TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    VRKLibrary::TWLFacebookAppRequestManager::getInstance()->askFriendsForLives();
}
