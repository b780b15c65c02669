#pragma once

#include <string>

#include "game/net/VRKHttpRequest.h"

namespace engine {
class GEImage;
}

namespace VRKLibrary {

// A GET of a picture (PNG or JPEG) whose answer becomes an engine image.
// Bytes that do not decode leave no image; the request still counts as
// answered, so that its listeners can show something else.
class VRKHttpImageRequest : public VRKHttpRequest {
public:
    VRKHttpImageRequest() = default;
    // Releases the image.
    ~VRKHttpImageRequest() override;

    int getRequestType() const override { return kRequestTypeGet; }
    const std::string& getUrl() override { return m_url; }
    std::string getPostData(std::size_t& length) override;
    // Decodes the bytes into the image; always a success.
    bool onReceiveData(const std::string& data) override;
    std::string getRequestName() const override { return m_name; }
    int getResponseCode() const override { return m_responseCode; }
    void setResponseCode(int code) override { m_responseCode = code; }

    // The decoded picture, or null when there is none.
    engine::GEImage* getImage() const { return m_pImage; }

protected:
    // Retains the new image and releases the old one.
    void setImage(engine::GEImage* image);

    std::string m_url;
    std::string m_name;
    int m_responseCode = 200;

private:
    engine::GEImage* m_pImage = nullptr;
};

}  // namespace VRKLibrary
