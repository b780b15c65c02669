#pragma once

#include <string>
#include <vector>

#include "engine/core/GEObject.h"

namespace engine {
namespace extension {

class GEHttpRequest;

// The answer to one request, made on the main thread just before its handler runs.
class GEHttpResponse : public GEObject {
public:
    // Retains the request; the destructor releases it.
    explicit GEHttpResponse(GEHttpRequest* request);
    ~GEHttpResponse() override;

    GEHttpRequest* getHttpRequest() const { return _pHttpRequest; }
    bool isSucceed() const { return _succeed; }
    // The body bytes as received, in order.
    std::vector<char>* getResponseData() { return &_responseData; }
    // The HTTP status; -1 when none was received.
    int getResponseCode() const { return _responseCode; }
    // Why the transfer failed; empty when it did not fail in transfer.
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseData(std::vector<char> data) { _responseData = std::move(data); }
    void setResponseCode(int code) { _responseCode = code; }
    void setErrorBuffer(std::string text) { _errorBuffer = std::move(text); }

    GEHttpResponse(const GEHttpResponse&) = delete;
    GEHttpResponse& operator=(const GEHttpResponse&) = delete;

protected:
    GEHttpRequest* _pHttpRequest;
    bool _succeed;
    std::vector<char> _responseData;
    int _responseCode;
    std::string _errorBuffer;
};

}  // namespace extension
}  // namespace engine
