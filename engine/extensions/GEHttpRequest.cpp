/*
 * Stores a request's fields, turning null strings and a null body into empty ones. It owns a
 * reference to the response target, which it drops when the target is replaced and in the
 * destructor.
 */
#include "engine/extensions/GEHttpRequest.h"

namespace engine {
namespace extension {

GEHttpRequest::GEHttpRequest()
    : m_requestType(kHttpUnknown), m_target(nullptr), m_selector(nullptr), m_userData(nullptr) {}

GEHttpRequest::~GEHttpRequest() {
    if (m_target != nullptr) {
        m_target->release();
    }
}

void GEHttpRequest::setUrl(const char* url) { m_url = url != nullptr ? url : ""; }

void GEHttpRequest::setRequestData(const char* buffer, unsigned int length) {
    if (buffer == nullptr) {
        m_requestData.clear();
        return;
    }
    // Exactly length bytes are copied, zero bytes included.
    m_requestData.assign(buffer, buffer + length);
}

void GEHttpRequest::setTag(const char* tag) { m_tag = tag != nullptr ? tag : ""; }

void GEHttpRequest::setResponseCallback(GEObject* target, SEL_HttpResponse selector) {
    // Retain first: the new target may be the one already held.
    if (target != nullptr) {
        target->retain();
    }
    if (m_target != nullptr) {
        m_target->release();
    }
    m_target = target;
    m_selector = selector;
}

}  // namespace extension
}  // namespace engine
