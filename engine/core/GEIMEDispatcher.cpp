/*
 * Keeps one process-wide list of IME delegates and the single attached one. Delegates enter and
 * leave through add and remove. Attaching asks the current delegate to let go and the newcomer to
 * accept, and only then swaps them and tells each. Text and deletes go only to the attached
 * delegate. Keyboard show and hide notices go to every registered delegate, newest first, through
 * one shared loop over a member-function pointer.
 */
#include "engine/core/GEIMEDispatcher.h"

#include <algorithm>

namespace engine {

GEIMEDispatcher* GEIMEDispatcher::sharedDispatcher() {
    static GEIMEDispatcher instance;
    return &instance;
}

bool GEIMEDispatcher::isRegistered(const GEIMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void GEIMEDispatcher::addDelegate(GEIMEDelegate* delegate) {
    if (delegate == nullptr || isRegistered(delegate)) {
        return;
    }
    // Inserting at the front is what makes iteration newest first.
    m_delegates.insert(m_delegates.begin(), delegate);
}

void GEIMEDispatcher::removeDelegate(GEIMEDelegate* delegate) {
    if (delegate == nullptr || !isRegistered(delegate)) {
        return;
    }
    if (m_attached == delegate) {
        // This runs from GEIMEDelegate's destructor, where a virtual call would no longer reach
        // the derived class, so no didDetachWithIME is sent.
        m_attached = nullptr;
    }
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

bool GEIMEDispatcher::attachDelegateWithIME(GEIMEDelegate* delegate) {
    if (delegate == nullptr || !isRegistered(delegate)) {
        return false;
    }
    if (m_attached != nullptr) {
        // Re-attaching the delegate that is already attached also takes this path: it is asked
        // both questions, then gets didDetachWithIME and didAttachWithIME in turn.
        if (!m_attached->canDetachWithIME() || !delegate->canAttachWithIME()) {
            return false;
        }
        GEIMEDelegate* old = m_attached;
        // m_attached is cleared before the old delegate is told, so inside didDetachWithIME,
        // attachedDelegate() already reports none.
        m_attached = nullptr;
        old->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    m_attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool GEIMEDispatcher::detachDelegateWithIME(GEIMEDelegate* delegate) {
    if (delegate == nullptr || delegate != m_attached || !delegate->canDetachWithIME()) {
        return false;
    }
    m_attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void GEIMEDispatcher::dispatchInsertText(const char* text, int length) {
    // Zero or negative lengths are dropped before they reach the delegate.
    if (text == nullptr || length <= 0 || m_attached == nullptr) {
        return;
    }
    m_attached->insertText(text, length);
}

void GEIMEDispatcher::dispatchDeleteBackward() {
    if (m_attached != nullptr) {
        m_attached->deleteBackward();
    }
}

void GEIMEDispatcher::notifyAll(Notification notification, GEIMEKeyboardNotificationInfo& info) {
    // A delegate may leave (or be destroyed) while another one is told; the
    // ones that left are skipped.
    const std::vector<GEIMEDelegate*> snapshot = m_delegates;
    for (GEIMEDelegate* delegate : snapshot) {
        // A delegate added during the loop is not in the snapshot and misses this notice.
        if (isRegistered(delegate)) {
            (delegate->*notification)(info);
        }
    }
}

void GEIMEDispatcher::dispatchKeyboardWillShow(GEIMEKeyboardNotificationInfo& info) {
    notifyAll(&GEIMEDelegate::keyboardWillShow, info);
}

void GEIMEDispatcher::dispatchKeyboardDidShow(GEIMEKeyboardNotificationInfo& info) {
    notifyAll(&GEIMEDelegate::keyboardDidShow, info);
}

void GEIMEDispatcher::dispatchKeyboardWillHide(GEIMEKeyboardNotificationInfo& info) {
    notifyAll(&GEIMEDelegate::keyboardWillHide, info);
}

void GEIMEDispatcher::dispatchKeyboardDidHide(GEIMEKeyboardNotificationInfo& info) {
    notifyAll(&GEIMEDelegate::keyboardDidHide, info);
}

}  // namespace engine
