#pragma once

#include <string>

#include "engine/core/GENode.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GESize;
class GESprite;
class GETexture2D;
}  // namespace engine

namespace VRKLibrary {

class VRKHttpRequestManager;

// Shows a picture named by URL (a player's profile picture) at the node's
// width: from the texture cache, from the copy saved by an earlier launch, or
// fetched over plain HTTP with a loading picture meanwhile. A URL has one
// transfer at a time: every node that wants its picture waits for that one.
// HTTPS addresses (the HTTP client has no TLS) and texts that are no
// "http://" address are never fetched; they show the fallback picture. Main
// thread only.
class VRKSpriteFromUrlNode : public engine::GENode, public VRKHttpResponseInterface {
public:
    static constexpr const char* kDefaultPicture = "main_rank_loading.png";

    // The manager through which the nodes send their transfers; the screens
    // set it before they create nodes. None: every node shows the fallback.
    static inline VRKHttpRequestManager* requestManager = nullptr;

    // Nothing is loaded before the node enters the running scene.
    static VRKSpriteFromUrlNode* create(const std::string& url, const engine::GESize& size);
    VRKSpriteFromUrlNode(const std::string& url, const engine::GESize& size);
    ~VRKSpriteFromUrlNode() override;

    // Shows the picture at once when it is cached or saved, else waits for
    // the URL's transfer, started here when none is on its way.
    void onEnter() override;
    // Stops waiting; the transfer goes on and keeps the picture for the next node.
    void onExit() override;
    bool onHttpResponse(VRKHttpRequest* request) override;

    const std::string& getUrl() const { return m_url; }
    bool isRequested() const { return m_requested; }
    bool isAnswered() const { return m_answered; }
    // The loading picture while a transfer runs, else null.
    engine::GESprite* getPlaceholder() const { return m_pPlaceholder; }
    // The picture shown, or null.
    engine::GESprite* getPictureSprite() const { return m_pPicture; }

protected:
    void startDownload();
    void showPlaceholder();
    void showTexture(engine::GETexture2D* texture);

private:
    void removePlaceholder();

    bool m_requested = false;
    bool m_answered = false;
    std::string m_requestKey;
    std::string m_url;
    // Both sprites are retained: a parent may take its children away.
    engine::GESprite* m_pPlaceholder = nullptr;
    std::string m_fallbackPicture = kDefaultPicture;
    std::string m_loadingPicture = kDefaultPicture;
    // Replaced, not stacked, when the node enters the scene again.
    engine::GESprite* m_pPicture = nullptr;
};

}  // namespace VRKLibrary
