#pragma once

#include <string>

#include "game/foundation/PopupScreen.h"

namespace engine {
class GELabelTTF;
class GENode;
}  // namespace engine

namespace VRKLibrary {

// What the shop's message popups share: each is one scene file over a dimmed
// screen, with a frame node `m_pBGNode` and, where the file has them, the
// title and description its caller gave before showing it.
class ShopMessagePopupEventTarget : public PopupScreen {
public:
    static constexpr unsigned char kDimOpacity = 127;

    ~ShopMessagePopupEventTarget() override;

    // The dim layer, the scene file, the texts, then the popup's own content.
    void buildUI() override;
    // Lets the bound nodes and the content go.
    void releaseUI() override;
    void loadLayout() override;

    // Shown at the next showing; they stay for the showings after it.
    void setTitle(const char* text);
    void setDescription(const char* text);
    const std::string& getDescription() const { return m_description; }

    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    // Bound from the scene file while shown; each holds a reference.
    engine::GENode* m_pBGNode = nullptr;
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;

protected:
    explicit ShopMessagePopupEventTarget(const char* layoutFile);

    // The frame every popup binds: m_pBGNode, and its corners set up and not
    // kept. Each popup adds its own members and callbacks, the texts among
    // them where its file has them.
    SceneBindingTable bindings() override;
    // Lets go of every node the scene file bound, m_pBGNode among them. Each
    // popup's destructor calls it: its own members are gone before this
    // class's destructor runs.
    void releaseBoundMembers();
    // Fills the freshly read layout past the texts: animations, values.
    virtual void showContent() {}

private:
    const char* m_layoutFile;
    std::string m_title;
    std::string m_description;
};

}  // namespace VRKLibrary
