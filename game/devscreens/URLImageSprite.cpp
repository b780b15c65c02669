/*
 * Implements a node that starts an HTTP GET for its URL each time it enters the scene. The answer
 * callback keeps only a 200 response that decodes as an image. It saves that image as PNG in a
 * folder under the writable path, keyed by a SHA-256 of the URL, and records the path in user
 * defaults. Then it adds a sprite of the image scaled to the node's width.
 */
#include "game/devscreens/URLImageSprite.h"

#include <vector>

#include "engine/core/GEImage.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/extensions/GEHttpRequest.h"
#include "engine/extensions/GEHttpResponse.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETextureCache.h"
#include "game/foundation/Sha256.h"
#include "game/foundation/VRKFileUtils.h"

namespace VRKLibrary {

namespace {

constexpr int kHttpOk = 200;

std::string writableFolder() {
    std::string path = engine::GEFileUtils::sharedFileUtils()->getWritablePath();
    // Adds the missing slash; an empty writable path gives "/MessengerImages/".
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path + URLImageSprite::kFolder;
}

}  // namespace

URLImageSprite* URLImageSprite::create() {
    auto* sprite = new URLImageSprite();
    sprite->autorelease();
    return sprite;
}

std::string URLImageSprite::savedPicturePath(const std::string& url) {
    // The picture is written as PNG whatever the URL says.
    return writableFolder() + sha256Hex(url) + ".png";
}

std::string URLImageSprite::userDefaultsKey(const std::string& url) {
    // The same hash as the file name, so the key and the file match for one URL.
    return kKeyPrefix + sha256Hex(url);
}

void URLImageSprite::onEnter() {
    engine::GENode::onEnter();
    // No URL set means no request is sent.
    if (m_url.empty()) {
        return;
    }
    auto* request = new engine::extension::GEHttpRequest();
    request->setRequestType(engine::extension::GEHttpRequest::kHttpGet);
    request->setUrl(m_url.c_str());
    request->setResponseCallback(this, engine::extension::httpresponse_selector(&URLImageSprite::onDownloaded));
    engine::extension::GEHttpClient::getInstance()->send(request);
    // Drops this function's reference after the request is handed to the client.
    request->release();
}

void URLImageSprite::onDownloaded(engine::extension::GEHttpClient*, engine::extension::GEHttpResponse* response) {
    // A missing response or a code other than 200 is ignored without a log entry.
    if (response == nullptr || response->getResponseCode() != kHttpOk) {
        return;
    }
    // A picture cut off on its way may still decode, half drawn; none is kept.
    if (!response->isSucceed()) {
        engine::GELog("URLImageSprite: the picture did not come whole: %s", response->getErrorBuffer());
        return;
    }
    const std::vector<char>* bytes = response->getResponseData();
    auto* image = new engine::GEImage();
    image->autorelease();
    // Empty data is rejected before any decoding is tried.
    if (bytes->empty() || !image->initWithImageData(bytes->data(), static_cast<long>(bytes->size()),
                                                    engine::GEImage::kFormatOther, 0, 0, 8)) {
        engine::GELog("URLImageSprite: the picture could not be read");
        return;
    }
    const std::string folder = writableFolder();
    // The folder is created before the save, which would fail without it.
    VRKFileUtils::getInstance()->createDirectory(folder);
    const std::string path = savedPicturePath(m_url);
    // The path is recorded only after a successful save; the flush writes the store at once.
    if (image->saveToFile(path.c_str(), true)) {
        engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
        store->setStringForKey(userDefaultsKey(m_url).c_str(), path);
        store->flush();
    }
    engine::GETexture2D* texture =
        engine::GETextureCache::sharedTextureCache()->addDecodedImage(image, m_url.c_str());
    engine::GESprite* sprite = texture != nullptr ? engine::GESprite::createWithTexture(texture) : nullptr;
    if (sprite == nullptr) {
        return;
    }
    const float width = sprite->getContentSize().width;
    // A zero-width picture is left unscaled; otherwise a 200-wide picture in a 100-wide node is
    // scaled to 0.5, with its height scaled alike.
    if (width > 0) {
        sprite->setScale(getContentSize().width / width);
    }
    // Anchored bottom-left at the node's origin.
    sprite->setAnchorPoint(engine::GEPoint(0, 0));
    sprite->setPosition(engine::GEPoint(0, 0));
    addChild(sprite);
}

}  // namespace VRKLibrary
