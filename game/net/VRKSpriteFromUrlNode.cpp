/*
 * Shows a URL's picture in a node of fixed size. On entering the scene it tries the texture cache
 * under the URL, then a file path saved in user defaults for the URL, and only then downloads,
 * joining a pending request of that name when there is one. A loading placeholder stands in
 * meanwhile. The answer replaces it with the decoded picture, cached under the URL, or with the
 * fallback picture.
 */
#include "game/net/VRKSpriteFromUrlNode.h"

#include <memory>

#include "engine/core/GERetained.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/VRKHttpImageSaveRequest.h"
#include "game/net/VRKHttpRequestManager.h"

using engine::GESprite;
using engine::GETexture2D;
using engine::GETextureCache;

namespace VRKLibrary {

VRKSpriteFromUrlNode* VRKSpriteFromUrlNode::create(const std::string& url, const engine::GESize& size) {
    auto* node = new VRKSpriteFromUrlNode(url, size);
    node->autorelease();
    return node;
}

VRKSpriteFromUrlNode::VRKSpriteFromUrlNode(const std::string& url, const engine::GESize& size) : m_url(url) {
    setContentSize(size);
}

VRKSpriteFromUrlNode::~VRKSpriteFromUrlNode() {
    engine::releaseRetained(m_pPlaceholder);
    engine::releaseRetained(m_pPicture);
}

void VRKSpriteFromUrlNode::onEnter() {
    GENode::onEnter();
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    if (GETexture2D* texture = cache->textureForKey(m_url.c_str())) {
        showTexture(texture);
        return;
    }
    const std::string saved =
        engine::GEUserDefault::sharedUserDefault()->getStringForKey(VRKHttpImageSaveRequest::userDefaultsKey(m_url).c_str(), "");
    // The saved path is used only while the file still exists; a missing or undecodable file falls
    // through to a download.
    if (!saved.empty() && VRKFileUtils::getInstance()->isRegularFile(saved)) {
        if (GETexture2D* texture = cache->addImage(saved.c_str())) {
            showTexture(texture);
            return;
        }
    }
    startDownload();
}

void VRKSpriteFromUrlNode::onExit() {
    // The transfer is not cancelled: the answer would come all the same, and
    // the next node of the URL (a table reloaded meanwhile) waits for it.
    if (m_requested && !m_answered && requestManager != nullptr) {
        // Only while still awaited: once answered, the list was already released when this node
        // was told.
        requestManager->removeListener(m_requestKey, this);
    }
    GENode::onExit();
}

void VRKSpriteFromUrlNode::startDownload() {
    // Pictures come over plain HTTP from the game's own hosts; a record's
    // placeholder name ("no-image") or any other address is never asked for.
    const bool plainHttp = m_url.rfind("http://", 0) == 0 && m_url.find("https://") == std::string::npos;
    if (!plainHttp || requestManager == nullptr) {
        showTexture(GETextureCache::sharedTextureCache()->addImage(m_fallbackPicture.c_str()));
        return;
    }
    // Joins an existing request for this URL, so several nodes share one transfer; only when there
    // is none is a new saving request sent, with the URL also as its name.
    m_requestKey = requestManager->addListenerToRequestNamed(m_url, this);
    if (m_requestKey.empty()) {
        m_requestKey = requestManager->sendWithListener(std::make_unique<VRKHttpImageSaveRequest>(m_url, m_url), this);
    }
    m_requested = true;
    m_answered = false;
    showPlaceholder();
}

void VRKSpriteFromUrlNode::showPlaceholder() {
    removePlaceholder();
    GESprite* placeholder = GESprite::create(m_loadingPicture.c_str());
    if (placeholder == nullptr) {
        engine::GELog("the loading picture %s is missing", m_loadingPicture.c_str());
        return;
    }
    engine::assignRetained(m_pPlaceholder, placeholder);
    addChild(m_pPlaceholder);
    const engine::GESize& size = getContentSize();
    // Scaled uniformly so its width fills the node, and centred.
    m_pPlaceholder->setScale(size.width / m_pPlaceholder->getContentSize().width);
    m_pPlaceholder->setPosition(engine::GEPoint(size.width * 0.5f, size.height * 0.5f));
}

void VRKSpriteFromUrlNode::showTexture(GETexture2D* texture) {
    if (texture == nullptr) {
        engine::GELog("no picture to show for %s", m_url.c_str());
        return;
    }
    GESprite* sprite = GESprite::createWithTexture(texture);
    if (sprite == nullptr) {
        return;
    }
    // The previous picture, if any, is taken off the node before the new one is kept.
    if (m_pPicture != nullptr) {
        m_pPicture->removeFromParent(true);
    }
    engine::assignRetained(m_pPicture, sprite);
    // Uniform scale by width: a 200-pixel-wide texture in a 100-wide node gets 0.5, so the height
    // follows the texture's shape and may differ from the node's.
    sprite->setScale(getContentSize().width / sprite->getContentSize().width);
    sprite->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
    sprite->setPosition(engine::GEPoint(0.0f, 0.0f));
    addChild(sprite);
}

bool VRKSpriteFromUrlNode::onHttpResponse(VRKHttpRequest* request) {
    // Answers for other names are ignored, and returning true lets the listeners after this one
    // still be told.
    if (request->getRequestName() != m_url) {
        return true;
    }
    removePlaceholder();
    m_answered = true;
    GETexture2D* texture = nullptr;
    auto* pictureRequest = dynamic_cast<VRKHttpImageRequest*>(request);
    if (pictureRequest != nullptr && pictureRequest->getImage() != nullptr) {
        // Cached under the URL, which is what onEnter looks up first next time.
        texture = GETextureCache::sharedTextureCache()->addDecodedImage(pictureRequest->getImage(), m_url.c_str());
    }
    if (texture == nullptr) {
        // A request of another type, or one with no decoded image, ends in the fallback picture.
        texture = GETextureCache::sharedTextureCache()->addImage(m_fallbackPicture.c_str());
    }
    showTexture(texture);
    return true;
}

void VRKSpriteFromUrlNode::removePlaceholder() {
    if (m_pPlaceholder != nullptr) {
        m_pPlaceholder->removeFromParent(true);
        engine::releaseRetained(m_pPlaceholder);
    }
}

}  // namespace VRKLibrary
