/*
 * Turns a picture answer into an engine image held by the request, replacing any earlier one; a
 * failed decode clears it and is only logged.
 */
#include "game/net/VRKHttpImageRequest.h"

#include "engine/core/GEImage.h"
#include "engine/core/GERetained.h"
#include "engine/platform/GELog.h"

namespace VRKLibrary {

VRKHttpImageRequest::~VRKHttpImageRequest() {
    setImage(nullptr);
}

bool VRKHttpImageRequest::onReceiveData(const std::string& data) {
    auto* image = new engine::GEImage();
    if (image->initWithImageData(data.data(), static_cast<long>(data.size()), engine::GEImage::kFormatOther, 0, 0, 8)) {
        setImage(image);
    } else {
        engine::GELog("the picture from %s does not decode (%zu bytes)", m_url.c_str(), data.size());
        setImage(nullptr);
    }
    // Drops the reference from new; setImage holds its own when decoding worked.
    image->release();
    return true;
}

void VRKHttpImageRequest::setImage(engine::GEImage* image) {
    engine::assignRetained(m_pImage, image);
}

}  // namespace VRKLibrary
