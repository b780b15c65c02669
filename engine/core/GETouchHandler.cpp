#include "engine/core/GETouchHandler.h"

#include "engine/core/GETouchDelegate.h"
#include "engine/core/GERetained.h"

namespace engine {

GETouchHandler::GETouchHandler() : m_pDelegate(nullptr), m_nPriority(0) {}

GETouchHandler::~GETouchHandler() {
    setDelegate(nullptr);
}

bool GETouchHandler::initWithDelegate(GETouchDelegate* delegate, int priority) {
    setDelegate(delegate);
    m_nPriority = priority;
    return true;
}

void GETouchHandler::setDelegate(GETouchDelegate* delegate) {
    assignRetainedDelegate(m_pDelegate, delegate);
}

}  // namespace engine
