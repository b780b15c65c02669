#include "game/net/VRKHttpImageSaveRequest.h"

#include "engine/core/GEImage.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/Sha256.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

// The extension of the encoding the bytes hold; they decoded, so it is one of the two.
const char* pictureExtension(const std::string& bytes) {
    static constexpr char kPngSignature[] = "\x89PNG";
    return bytes.compare(0, sizeof kPngSignature - 1, kPngSignature) == 0 ? "png" : "jpg";
}

}  // namespace

VRKHttpImageSaveRequest::VRKHttpImageSaveRequest(const std::string& url, const std::string& name) {
    m_url = url;
    m_name = name;
    m_responseCode = 200;
    savedUrls().emplace(url, false);
}

std::map<std::string, bool>& VRKHttpImageSaveRequest::savedUrls() {
    static std::map<std::string, bool> table;
    return table;
}

std::string VRKHttpImageSaveRequest::savedPicturePath(const std::string& url, const std::string& extension) {
    // Named after the whole URL: two URLs ending in the same name must not
    // share a file, and no URL can steer where the file goes.
    return VRKFileUtils::getInstance()->getUrlImageDirectory() + sha256Hex(url) + "." + extension;
}

std::string VRKHttpImageSaveRequest::userDefaultsKey(const std::string& url) {
    return encodeBase64ForUrl(url);
}

bool VRKHttpImageSaveRequest::onReceiveData(const std::string& data) {
    VRKHttpImageRequest::onReceiveData(data);
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    const std::string key = userDefaultsKey(m_url);

    if (savedUrls()[m_url]) {
        // Saved by an earlier answer of this run: show that file.
        setImage(nullptr);
        const std::string saved = store->getStringForKey(key.c_str(), "");
        if (!saved.empty()) {
            auto* image = new engine::GEImage();
            if (image->initWithImageFile(saved.c_str(), engine::GEImage::kFormatPng)) {
                setImage(image);
            }
            image->release();
        }
        return true;
    }
    if (getImage() == nullptr) {
        return true;  // not a picture: nothing to keep
    }
    // The bytes as received: a decoded and encoded copy would lose the alpha.
    const std::string path = savedPicturePath(m_url, pictureExtension(data));
    if (!VRKFileUtils::getInstance()->writeFileBytes(path, data.data(), data.size())) {
        engine::GELog("the picture from %s could not be saved to %s", m_url.c_str(), path.c_str());
        return true;
    }
    savedUrls()[m_url] = true;
    store->setStringForKey(key.c_str(), path);
    store->flush();
    return true;
}

}  // namespace VRKLibrary
