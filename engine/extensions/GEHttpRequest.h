#pragma once

#include <string>
#include <vector>

#include "engine/core/GEObject.h"

namespace engine {
namespace extension {

class GEHttpClient;
class GEHttpResponse;

// A member function of a request's target that receives the response.
using SEL_HttpResponse = void (GEObject::*)(GEHttpClient*, GEHttpResponse*);

template <typename Class>
SEL_HttpResponse httpresponse_selector(void (Class::*method)(GEHttpClient*, GEHttpResponse*)) {
    return static_cast<SEL_HttpResponse>(method);
}

// What a caller on the main thread fills in and hands to GEHttpClient::send.
// The client copies it into plain data for its worker: the request itself
// never leaves the main thread.
class GEHttpRequest : public GEObject {
public:
    enum HttpRequestType {
        kHttpGet = 0,
        kHttpPost = 1,
        kHttpUnknown = 2,
    };

    GEHttpRequest();
    ~GEHttpRequest() override;

    void setRequestType(HttpRequestType type) { m_requestType = type; }
    HttpRequestType getRequestType() const { return m_requestType; }

    void setUrl(const char* url);
    const char* getUrl() const { return m_url.c_str(); }

    // The POST body: any bytes, sent with their length.
    void setRequestData(const char* buffer, unsigned int length);
    char* getRequestData() { return m_requestData.data(); }
    unsigned int getRequestDataSize() const { return static_cast<unsigned int>(m_requestData.size()); }

    void setTag(const char* tag);
    const char* getTag() const { return m_tag.c_str(); }

    // Keeps the target (retained) and the handler it is called with.
    void setResponseCallback(GEObject* target, SEL_HttpResponse selector);
    GEObject* getTarget() const { return m_target; }
    SEL_HttpResponse getSelector() const { return m_selector; }

    // The caller's, never owned.
    void setUserData(void* userData) { m_userData = userData; }
    void* getUserData() const { return m_userData; }

    // Whole header lines, sent in this order.
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    std::vector<std::string> getHeaders() const { return m_headers; }

    GEHttpRequest(const GEHttpRequest&) = delete;
    GEHttpRequest& operator=(const GEHttpRequest&) = delete;

protected:
    HttpRequestType m_requestType;
    std::string m_url;
    std::vector<char> m_requestData;
    std::string m_tag;
    GEObject* m_target;
    SEL_HttpResponse m_selector;
    void* m_userData;
    std::vector<std::string> m_headers;
};

}  // namespace extension
}  // namespace engine
