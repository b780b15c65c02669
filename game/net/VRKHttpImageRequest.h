#pragma once

#include <string>

#include "game/net/UrlGetRequest.h"

namespace engine {
class GEImage;
}

namespace VRKLibrary {

// A GET of a picture (PNG or JPEG) whose answer becomes an engine image.
// Bytes that do not decode leave no image; the request still counts as
// answered, so that its listeners can show something else.
class VRKHttpImageRequest : public UrlGetRequest {
public:
    VRKHttpImageRequest() = default;
    // Releases the image.
    ~VRKHttpImageRequest() override;

    // Decodes the bytes into the image; always a success.
    bool onReceiveData(const std::string& data) override;

    // The decoded picture, or null when there is none.
    engine::GEImage* getImage() const { return m_pImage; }

protected:
    // Retains the new image and releases the old one.
    void setImage(engine::GEImage* image);

private:
    engine::GEImage* m_pImage = nullptr;
};

}  // namespace VRKLibrary
