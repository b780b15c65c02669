#pragma once

#include <string>

#include "engine/extensions/GEScrollViewDelegate.h"
#include "game/foundation/PopupScreen.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace engine::extension {
class GEScrollView;
}  // namespace engine::extension

namespace VRKLibrary {

struct TWLNoticePopupContent;

// The update, news and maintenance notices (kUpdateNotice, kNotice and
// kMaintenanceNotice): a title and a message of any length in a vertically
// scrolling area, an OK button that may open a link and a Close button. The notice check leaves the texts
// with the notice manager; a showing takes them up when they changed.
class TWLNoticeEventTarget : public PopupScreen, public engine::extension::GEScrollViewDelegate {
public:
    static constexpr char kLayoutFile[] = "c_popup_notice.gebi";
    static constexpr unsigned char kDimOpacity = 200;
    static constexpr float kTitleGap = 8.0f;

    TWLNoticeEventTarget();
    ~TWLNoticeEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;

    void setTitle(const std::string& title) { m_title = title; }
    void setMessage(const std::string& message) { m_message = message; }
    // A new link is not opened yet.
    void setLink(const std::string& url);
    // Takes what the notice check gave for this screen.
    void applyContent(const TWLNoticePopupContent& content);

    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionOKButtonDidClick(engine::GEObject* sender);

    const std::string& getLink() const { return m_link; }
    engine::extension::GEScrollView* getScrollView() const { return m_scrollView; }

    // Written by the notice check.
    std::string noticeId;
    bool keepOpenAfterLink = false;

    engine::GENode* m_pBGNode = nullptr;
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pOKButton = nullptr;
    engine::GELayerColor* m_pScrollViewGuideLayerColor = nullptr;
    engine::GESprite* m_pBoundBottomSprite = nullptr;
    engine::GESprite* m_pBoundTopSprite = nullptr;
    engine::GENode* m_pScrollViewContainer = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void releaseMembers() override;
    void takeNoticeContent();
    void buildScrollArea();
    void layoutContent();

    engine::GENode* m_root = nullptr;
    engine::extension::GEScrollView* m_scrollView = nullptr;
    std::string m_title;
    std::string m_message;
    std::string m_link;
    bool m_hasLink = false;
    bool m_linkOpened = false;
    // What the hooks held when it was last taken up.
    std::string m_takenTitle;
    std::string m_takenMessage;
    std::string m_takenLink;
    std::string m_takenId;
    bool m_takenUpdate = false;
    bool m_contentTaken = false;
};

}  // namespace VRKLibrary
