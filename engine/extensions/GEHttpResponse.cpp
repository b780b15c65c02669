/*
 * Holds a reference to the request it answers for its whole life, so a handler can still read that
 * request.
 */
#include "engine/extensions/GEHttpResponse.h"

#include "engine/extensions/GEHttpRequest.h"

namespace engine {
namespace extension {

GEHttpResponse::GEHttpResponse(GEHttpRequest* request)
    : m_httpRequest(request), m_succeed(false), m_responseCode(-1) {
    if (m_httpRequest != nullptr) {
        m_httpRequest->retain();
    }
}

GEHttpResponse::~GEHttpResponse() {
    if (m_httpRequest != nullptr) {
        m_httpRequest->release();
    }
}

}  // namespace extension
}  // namespace engine
