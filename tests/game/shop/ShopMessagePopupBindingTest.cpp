/*
 * Checks, for each shop message popup, its binding of nodes and callbacks by name.
 * assignMemberVariable must accept only that popup's own member names, and only when the target is
 * the popup itself, retaining the node once. resolveMenuItemSelector must resolve only its own
 * callbacks, for itself. popupCases lists each popup's members with the node kind to bind, its
 * callbacks, and names other popups use that it must refuse. The fixture keeps one reference of
 * its own to every node and name until it is destroyed, so any change in a retain count comes from
 * the popup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/shop/TWLBoostConfirmEventTarget.h"
#include "game/shop/TWLShopConfirmEventTarget.h"
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"
#include "game/shop/TWLShopPurchaseErrorEventTarget.h"
#include "game/shop/TWLShopPurchaseErrorReportedEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"

using engine::GENode;
using engine::GEString;
using VRKLibrary::ShopMessagePopupEventTarget;

namespace {

// Picks which node class is made for a member before it is bound.
enum class NodeKind { kNode, kLabel, kButton, kSprite };

struct PopupCase {
    const char* popup;
    // Each call gives a fresh popup, which the test releases itself.
    std::function<ShopMessagePopupEventTarget*()> make;
    std::vector<std::pair<std::string, NodeKind>> members;
    std::vector<std::string> callbacks;
    // Names other popups bind that this one's file must not.
    std::vector<std::string> refused;
};

// Wraps new of the concrete popup so the table can hold different classes behind the shared base
// pointer.
template <typename Popup>
std::function<ShopMessagePopupEventTarget*()> maker() {
    return [] { return new Popup(); };
}

const std::vector<PopupCase>& popupCases() {
    using K = NodeKind;
    // Built once on first call. Each refused list takes names from other rows; for example,
    // confirm refuses the OK button and callback that purchase done binds.
    static const std::vector<PopupCase> cases = {
        {"confirm",
         maker<VRKLibrary::TWLShopConfirmEventTarget>(),
         {{"m_pBGNode", K::kNode},
          {"m_pTitleLabelTTF", K::kLabel},
          {"m_pDescriptionLabelTTF", K::kLabel},
          {"m_pCloseButton", K::kButton},
          {"m_pCancelButton", K::kButton},
          {"m_pBuyButton", K::kButton}},
         {"actionCloseButtonDidClick:", "actionCancelButtonDidClick:", "actionBuyButtonDidClick:"},
         {"m_pOKButton", "actionOKButtonDidClick:"}},
        {"purchase done",
         maker<VRKLibrary::TWLShopPurchaseDoneEventTarget>(),
         {{"m_pBGNode", K::kNode},
          {"m_pTitleLabelTTF", K::kLabel},
          {"m_pDescriptionLabelTTF", K::kLabel},
          {"m_pCloseButton", K::kButton},
          {"m_pOKButton", K::kButton}},
         {"actionCloseButtonDidClick:", "actionOKButtonDidClick:"},
         {"m_pBuyButton", "actionBuyButtonDidClick:"}},
        {"boost confirm",
         maker<VRKLibrary::TWLBoostConfirmEventTarget>(),
         {{"m_pBGNode", K::kNode},
          {"m_pCloseButton", K::kButton},
          {"m_pPlayButton", K::kButton},
          {"m_pGetCoinButton", K::kButton}},
         {"actionCloseButtonDidClick:", "actionPlayButtonDidClick:", "actionGetCoinButtonDidClick:"},
         {"m_pTitleLabelTTF", "m_pDescriptionLabelTTF", "actionOKButtonDidClick:"}},
        {"purchase error",
         maker<VRKLibrary::TWLShopPurchaseErrorEventTarget>(),
         {{"m_pBGNode", K::kNode}, {"m_pContactButton", K::kButton}, {"m_pLaterButton", K::kButton}},
         {"actionContactButtonDidClick:", "actionLaterButtonDidClick:"},
         {"m_pTitleLabelTTF", "m_pDescriptionLabelTTF", "actionCloseButtonDidClick:"}},
        {"purchase error reported",
         maker<VRKLibrary::TWLShopPurchaseErrorReportedEventTarget>(),
         {{"m_pBGNode", K::kNode}, {"m_pOKButton", K::kButton}},
         {"actionOKButtonDidClick:"},
         {"m_pTitleLabelTTF", "m_pDescriptionLabelTTF", "m_pCloseButton", "actionCloseButtonDidClick:"}},
        {"random equipment confirm",
         maker<VRKLibrary::TWLShopRandomEquipmentConfirmEventTarget>(),
         {{"m_pBGNode", K::kNode},
          {"m_pTitleLabelTTF", K::kLabel},
          {"m_pDescriptionLabelTTF", K::kLabel},
          {"m_pOKButton", K::kButton},
          {"m_pRewardImageSprite", K::kSprite}},
         {"actionOKButtonDidClick:"},
         {"m_pCloseButton", "actionCloseButtonDidClick:"}},
    };
    return cases;
}

// Every node and name the test makes holds one reference of the test's own,
// let go at the end.
class ShopMessagePopupBindingTest : public ::testing::Test {
protected:
    // One release per entry balances own's retain for nodes and the new for names.
    ~ShopMessagePopupBindingTest() override {
        for (engine::GEObject* object : owned) {
            object->release();
        }
    }

    template <typename T>
    T* own(T* object) {
        // Adds the test's reference on top of whatever the created node already holds.
        object->retain();
        owned.push_back(object);
        return object;
    }

    GENode* make(NodeKind kind) {
        switch (kind) {
            case NodeKind::kLabel:
                return own(engine::GELabelTTF::create());
            case NodeKind::kButton:
                return own(engine::GEMenuItemImage::create());
            case NodeKind::kSprite:
                return own(engine::GESprite::create());
            case NodeKind::kNode:
                break;
        }
        // The kNode case falls out of the switch to a plain node.
        return own(GENode::create());
    }

    GEString* name(const std::string& text) {
        // new already gives the test its one reference, so names are recorded without a retain.
        GEString* string = new GEString(text.c_str());
        owned.push_back(string);
        return string;
    }

    std::vector<engine::GEObject*> owned;
};

// Each popup binds the shared frame and its own members, holding one
// reference to each until it goes; its callbacks resolve by name; any other
// name or target is refused and holds nothing.
TEST_F(ShopMessagePopupBindingTest, EachPopupBindsItsOwnNamesOnceAndRefusesTheRest) {
    for (const PopupCase& c : popupCases()) {
        SCOPED_TRACE(c.popup);
        ShopMessagePopupEventTarget* popup = c.make();
        ShopMessagePopupEventTarget* other = c.make();
        // Each bound node is kept with its count before binding, so it can be checked again after
        // the popup is released.
        std::vector<std::pair<GENode*, unsigned int>> held;
        for (const auto& [member, kind] : c.members) {
            SCOPED_TRACE(member);
            GENode* node = make(kind);
            const unsigned int before = node->retainCount();
            // Binding for another target must fail and leave the count alone. Binding for the
            // popup itself then succeeds and adds exactly one.
            EXPECT_FALSE(popup->assignMemberVariable(other, name(member), node));
            EXPECT_EQ(node->retainCount(), before);
            EXPECT_TRUE(popup->assignMemberVariable(popup, name(member), node));
            EXPECT_EQ(node->retainCount(), before + 1);
            held.emplace_back(node, before);
        }
        // Each refused name is tried with both a label and a button, so refusal does not hinge on
        // node type. It must also fail to resolve as a callback.
        for (const std::string& refused : c.refused) {
            GENode* label = make(NodeKind::kLabel);
            GENode* button = make(NodeKind::kButton);
            const unsigned int labelBefore = label->retainCount();
            const unsigned int buttonBefore = button->retainCount();
            EXPECT_FALSE(popup->assignMemberVariable(popup, name(refused), label)) << refused;
            EXPECT_FALSE(popup->assignMemberVariable(popup, name(refused), button)) << refused;
            EXPECT_EQ(label->retainCount(), labelBefore);
            EXPECT_EQ(button->retainCount(), buttonBefore);
            EXPECT_EQ(popup->resolveMenuItemSelector(popup, name(refused)), nullptr) << refused;
        }
        // A name no popup binds is refused, and so is a null name.
        EXPECT_FALSE(popup->assignMemberVariable(popup, name("m_pBogus"), make(NodeKind::kNode)));
        EXPECT_FALSE(popup->assignMemberVariable(popup, nullptr, make(NodeKind::kNode)));
        for (const std::string& callback : c.callbacks) {
            EXPECT_NE(popup->resolveMenuItemSelector(popup, name(callback)), nullptr) << callback;
            // A callback resolves only when the popup asks for itself.
            EXPECT_EQ(popup->resolveMenuItemSelector(other, name(callback)), nullptr) << callback;
        }
        EXPECT_EQ(popup->resolveMenuItemSelector(popup, nullptr), nullptr);
        // Every case lists m_pBGNode, so the members loop must have bound it.
        EXPECT_NE(popup->m_pBGNode, nullptr);
        popup->release();
        other->release();
        // Back to the count before binding: the popup let go of each node exactly once.
        for (const auto& [node, before] : held) {
            EXPECT_EQ(node->retainCount(), before);
        }
    }
}

}  // namespace
