#pragma once

#include <string>
#include <vector>

#include "game/foundation/VRKModalLayer.h"

namespace engine {
class GENode;
class GESprite;
class VRKSimpleWebViewDelegate;
}  // namespace engine

// A popup that shows a web page over the game in a framed panel with a close
// button, growing in with a short bounce. There is no browser engine here:
// the page is a white panel that names the URL, and the URL is recorded. The
// popup takes every touch while it is open (only its close button does
// anything) and keeps itself alive until it is closed. Main thread only.
//
// Geometry, in points from the top left as the page is laid out: the window
// is W x H (landscape), the page w = W - 67 by h = H - 42 at ((W - w) / 2,
// (H - h) / 2), and the close button's left edge at x = w with its middle at
// y = (H - h) / 2; all whole numbers.
class VRKSimpleWebViewiOS : public VRKLibrary::VRKModalLayer {
public:
    static constexpr const char* kFrameImage = "iphone_SD_Test/fb_frame.png";
    static constexpr const char* kCloseButtonImage = "iphone_SD_Test/fb_btn_x.png";
    static constexpr int kPageWidthMargin = 67;
    static constexpr int kPageHeightMargin = 42;

    // A popup added to the parent node, showing the URL.
    static VRKSimpleWebViewiOS* showSimpleWebView(const std::string& url, engine::GENode* targetView);
    // The same over the running scene; null when there is none.
    static VRKSimpleWebViewiOS* showSimpleWebView(const std::string& url);

    void setDelegate(engine::VRKSimpleWebViewDelegate* delegate) { m_delegate = delegate; }
    // The close button: tells the delegate, disables the button, removes the
    // popup and lets it go.
    void actionClose(engine::GEObject* sender);

    const std::string& getUrl() const { return m_url; }
    int getPageWidth() const { return m_windowWidth - kPageWidthMargin; }
    int getPageHeight() const { return m_windowHeight - kPageHeightMargin; }
    // The page and the close button, in the popup's own space (origin bottom left).
    engine::GERect getPageRect() const;
    engine::GERect getCloseButtonRect() const;
    bool isCloseEnabled() const { return m_closeEnabled; }

    // Every URL shown so far, in order (tests).
    static std::vector<std::string>& shownUrls();

    void touchEnded(engine::GETouch* touch, void* event) override;

protected:
    VRKSimpleWebViewiOS();
    ~VRKSimpleWebViewiOS() override;
    bool init() override;
    void showURL(const std::string& url);

private:
    engine::VRKSimpleWebViewDelegate* m_delegate = nullptr;
    std::string m_url;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    engine::GENode* m_pContentView = nullptr;
    engine::GENode* m_pCloseButton = nullptr;
    bool m_closeEnabled = true;
    bool m_keptAlive = false;
};
