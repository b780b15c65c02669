#pragma once

#include "engine/extensions/GEScrollViewDelegate.h"
#include "game/foundation/PopupScreen.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
class GEMenuItemImage;
}  // namespace engine

namespace engine::extension {
class GEScrollView;
}

namespace VRKLibrary {

// The frame shared by the help and credits popups: "c_main_help.gebi" with a
// title, a Close button and a vertical scrolling area holding a text page
// read from its own scene file. It springs open and shrinks away on Close.
class TWLTextPageEventTarget : public PopupScreen, public engine::extension::GEScrollViewDelegate {
public:
    static constexpr char kFrameFile[] = "c_main_help.gebi";

    TWLTextPageEventTarget(const char* title, const char* pageFile, bool touchScrolling);
    ~TWLTextPageEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;

    void actionCloseButtonDidClick(engine::GEObject* sender);

    engine::extension::GEScrollView* getScrollView() const { return m_scrollView; }

    engine::GENode* m_pBGNode = nullptr;
    engine::GELayerColor* m_pBoundBGLayerColor = nullptr;
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GELayerColor* m_pScrollViewGuideLayerColor = nullptr;

protected:
    // Runs when the opening spring has finished.
    virtual void onOpened();
    // The scene file of the page, read at each showing.
    virtual const char* pageFile() const;
    void buildScrollArea();
    void releaseBoundMembers();

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    const char* m_title;
    const char* m_pageFile;
    bool m_touchScrolling;
    engine::GENode* m_root = nullptr;
    engine::extension::GEScrollView* m_scrollView = nullptr;
};

}  // namespace VRKLibrary
