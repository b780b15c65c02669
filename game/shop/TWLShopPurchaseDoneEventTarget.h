#pragma once

#include <string>

#include "game/foundation/BlankET.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

// Screen 43: tells the player that a purchase went through, with the title
// and description its caller gave before showing it; OK and Close only close
// it. The texts stay for the next showing. Base of the one-message popups.
class TWLShopPurchaseDoneEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_done.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    TWLShopPurchaseDoneEventTarget() = default;
    ~TWLShopPurchaseDoneEventTarget() override;

    // Every screen below takes no input while the popup is up.
    bool blocksInputBelow() override;
    // The dim layer, the scene file and the texts.
    void buildUI() override;
    // Lets the bound nodes and the content go.
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Shown at the next showing.
    void setTitle(const char* text);
    void setDescription(const char* text);
    const std::string& getTitle() const { return m_title; }
    const std::string& getDescription() const { return m_description; }

    // Bound from the scene file while shown; each holds a reference.
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pOKButton = nullptr;

protected:
    void releaseBoundMembers();
    // Takes the popup off the stack, once per showing: true when this press closes it.
    bool closeOnce();
    // Gives the popup's answer a showing of its own.
    void beginShowing() { m_closing = false; }
    bool isClosing() const { return m_closing; }

    void actionOKButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);

    std::string m_title;
    std::string m_description;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    bool m_closing = false;
};

}  // namespace VRKLibrary
