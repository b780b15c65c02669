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

    GEHttpRequest* getHttpRequest() const { return m_httpRequest; }
    bool isSucceed() const { return m_succeed; }
    // The body bytes as received, in order.
    std::vector<char>* getResponseData() { return &m_responseData; }
    // The HTTP status; -1 when none was received.
    int getResponseCode() const { return m_responseCode; }
    // Why the transfer failed; empty when it did not fail in transfer.
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }

    void setSucceed(bool succeed) { m_succeed = succeed; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }
    void setResponseCode(int code) { m_responseCode = code; }
    void setErrorBuffer(std::string text) { m_errorBuffer = std::move(text); }

    GEHttpResponse(const GEHttpResponse&) = delete;
    GEHttpResponse& operator=(const GEHttpResponse&) = delete;

protected:
    GEHttpRequest* m_httpRequest;
    bool m_succeed;
    std::vector<char> m_responseData;
    int m_responseCode;
    std::string m_errorBuffer;
};

}  // namespace extension
}  // namespace engine
