#include "engine/extensions/GEHttpRequest.h"

namespace engine {
namespace extension {

GEHttpRequest::GEHttpRequest()
    : _requestType(kHttpUnknown), _pTarget(nullptr), _pSelector(nullptr), _pUserData(nullptr) {}

GEHttpRequest::~GEHttpRequest() {
    if (_pTarget != nullptr) {
        _pTarget->release();
    }
}

void GEHttpRequest::setUrl(const char* url) { _url = url != nullptr ? url : ""; }

void GEHttpRequest::setRequestData(const char* buffer, unsigned int length) {
    if (buffer == nullptr) {
        _requestData.clear();
        return;
    }
    _requestData.assign(buffer, buffer + length);
}

void GEHttpRequest::setTag(const char* tag) { _tag = tag != nullptr ? tag : ""; }

void GEHttpRequest::setResponseCallback(GEObject* target, SEL_HttpResponse selector) {
    // Retain first: the new target may be the one already held.
    if (target != nullptr) {
        target->retain();
    }
    if (_pTarget != nullptr) {
        _pTarget->release();
    }
    _pTarget = target;
    _pSelector = selector;
}

}  // namespace extension
}  // namespace engine
