#pragma once

#include <string>

#include "game/net/VRKHttpRequest.h"

namespace VRKLibrary {

// A GET of a whole URL with nothing to send, named by its sender; a new one
// counts as answered with 200 until a transfer says otherwise.
class UrlGetRequest : public VRKHttpRequest {
public:
    int getRequestType() const override { return kRequestTypeGet; }
    const std::string& getUrl() override { return m_url; }
    // Nothing to send; `length` is left as it is.
    std::string getPostData(std::size_t& length) override;
    std::string getRequestName() const override { return m_name; }
    int getResponseCode() const override { return m_responseCode; }
    void setResponseCode(int code) override { m_responseCode = code; }

protected:
    UrlGetRequest() = default;
    UrlGetRequest(const std::string& url, const std::string& name) : m_url(url), m_name(name) {}

    std::string m_url;
    std::string m_name;
    int m_responseCode = 200;
};

}  // namespace VRKLibrary
