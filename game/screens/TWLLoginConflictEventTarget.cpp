#include "game/screens/TWLLoginConflictEventTarget.h"

#include <cstdio>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/TWLUserInventory.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

namespace {

constexpr int kCharacterKind = 0;
constexpr int kPetKind = 1;

}  // namespace

TWLLoginConflictEventTarget::TWLLoginConflictEventTarget() = default;

TWLLoginConflictEventTarget::~TWLLoginConflictEventTarget() {
    releaseMembersHeld();
}

std::string TWLLoginConflictEventTarget::nameText(const TWLSocialUser* user) {
    char text[512];
    std::snprintf(text, sizeof text, "Lv.%d %s", user->getLevel(), user->getNickName().c_str());
    return text;
}

std::string TWLLoginConflictEventTarget::descriptionText(TWLSocialUser* user) {
    char text[256];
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
    if (nameLabel != nullptr) {
        nameLabel->setString(nameText(user).c_str());
    }
    if (descriptionLabel != nullptr) {
        descriptionLabel->setString(descriptionText(user).c_str());
    }
    if (photoHolder != nullptr) {
        photoHolder->removeAllChildren(true);
        if (VRKSpriteFromUrlNode* photo = VRKSpriteFromUrlNode::create(user->getPicture(), photoHolder->getContentSize())) {
            photo->setAnchorPoint(engine::GEPoint(0, 0));
            photo->setPosition(engine::GEPoint(0, 0));
            photoHolder->addChild(photo);
        }
    }
}

void TWLLoginConflictEventTarget::buildUI() {
    addDimLayer(this, kDimOpacity);
    releaseMembersHeld();
    root = nullptr;
    choice = kChoiceNone;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    showUser(serverUser, m_pUserNameLabelTTF, m_pUserDescriptionLabelTTF, m_pGuidePhoto);
}

void TWLLoginConflictEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLLoginConflictEventTarget::releaseMembersHeld() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pUserNameLabelTTF);
    engine::releaseRetained(m_pUserDescriptionLabelTTF);
    engine::releaseRetained(m_pGuidePhoto);
    engine::releaseRetained(m_pCloseButton);
    engine::releaseRetained(m_pLoadFacebookAccountButton);
    engine::releaseRetained(m_pSyncDeviceDataButton);
}

void TWLLoginConflictEventTarget::releaseUI() {
    releaseMembersHeld();
    releaseAllObjects();
    root = nullptr;
}

bool TWLLoginConflictEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (filterFrameCorner(name, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    if (name == "m_pBGNode") {
        engine::assignRetained(m_pBGNode, node);
    } else if (name == "m_pUserNameLabelTTF") {
        engine::assignRetained(m_pUserNameLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pUserDescriptionLabelTTF") {
        engine::assignRetained(m_pUserDescriptionLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pGuidePhoto") {
        engine::assignRetained(m_pGuidePhoto, node);
    } else if (name == "m_pCloseButton") {
        engine::assignRetained(m_pCloseButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pLoadFacebookAccountButton") {
        engine::assignRetained(m_pLoadFacebookAccountButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pSyncDeviceDataButton") {
        engine::assignRetained(m_pSyncDeviceDataButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLLoginConflictEventTarget::resolveMenuItemSelector(GEObject* target,
                                                                             GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&TWLLoginConflictEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionLoadFacebookAccountButtonDidClick:") {
        return engine::menu_selector(&TWLLoginConflictEventTarget::actionLoadFacebookAccountButtonDidClick);
    }
    if (name == "actionSyncDeviceDataButtonDidClick:") {
        return engine::menu_selector(&TWLLoginConflictEventTarget::actionSyncDeviceDataButtonDidClick);
    }
    return nullptr;
}

void TWLLoginConflictEventTarget::answer(int value) {
    playButtonSound();
    choice = value;
    TWLEventTargetManager::getInstance()->popTarget(this);
}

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
