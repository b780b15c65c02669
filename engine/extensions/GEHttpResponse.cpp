#include "engine/extensions/GEHttpResponse.h"

#include "engine/extensions/GEHttpRequest.h"

namespace engine {
namespace extension {

GEHttpResponse::GEHttpResponse(GEHttpRequest* request)
    : _pHttpRequest(request), _succeed(false), _responseCode(-1) {
    if (_pHttpRequest != nullptr) {
        _pHttpRequest->retain();
    }
}

GEHttpResponse::~GEHttpResponse() {
    if (_pHttpRequest != nullptr) {
        _pHttpRequest->release();
    }
}

}  // namespace extension
}  // namespace engine
