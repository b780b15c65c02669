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

    void setRequestType(HttpRequestType type) { _requestType = type; }
    HttpRequestType getRequestType() const { return _requestType; }

    void setUrl(const char* url);
    const char* getUrl() const { return _url.c_str(); }

    // The POST body: any bytes, sent with their length.
    void setRequestData(const char* buffer, unsigned int length);
    char* getRequestData() { return _requestData.data(); }
    unsigned int getRequestDataSize() const { return static_cast<unsigned int>(_requestData.size()); }

    void setTag(const char* tag);
    const char* getTag() const { return _tag.c_str(); }

    // Keeps the target (retained) and the handler it is called with.
    void setResponseCallback(GEObject* target, SEL_HttpResponse selector);
    GEObject* getTarget() const { return _pTarget; }
    SEL_HttpResponse getSelector() const { return _pSelector; }

    // The caller's, never owned.
    void setUserData(void* userData) { _pUserData = userData; }
    void* getUserData() const { return _pUserData; }

    // Whole header lines, sent in this order.
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    std::vector<std::string> getHeaders() const { return _headers; }

    GEHttpRequest(const GEHttpRequest&) = delete;
    GEHttpRequest& operator=(const GEHttpRequest&) = delete;

protected:
    HttpRequestType _requestType;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    GEObject* _pTarget;
    SEL_HttpResponse _pSelector;
    void* _pUserData;
    std::vector<std::string> _headers;
};

}  // namespace extension
}  // namespace engine
