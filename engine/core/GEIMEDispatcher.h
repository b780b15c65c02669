#pragma once

#include <vector>

#include "engine/core/GEIMEDelegate.h"

namespace engine {

// Hands keyboard text and deletes to the one attached delegate, and the
// keyboard's comings and goings to every registered one. Delegates are not
// owned; they register and leave by themselves.
class GEIMEDispatcher {
public:
    static GEIMEDispatcher* sharedDispatcher();

    // Null or already registered: nothing. Newest first.
    void addDelegate(GEIMEDelegate* delegate);
    // Also detaches it, without telling it.
    void removeDelegate(GEIMEDelegate* delegate);

    // The attached delegate must agree to leave and the new one to come.
    bool attachDelegateWithIME(GEIMEDelegate* delegate);
    bool detachDelegateWithIME(GEIMEDelegate* delegate);

    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();

    void dispatchKeyboardWillShow(GEIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(GEIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(GEIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(GEIMEKeyboardNotificationInfo& info);

    GEIMEDelegate* attachedDelegate() const { return m_attached; }
    bool isRegistered(const GEIMEDelegate* delegate) const;

    GEIMEDispatcher(const GEIMEDispatcher&) = delete;
    GEIMEDispatcher& operator=(const GEIMEDispatcher&) = delete;

private:
    GEIMEDispatcher() = default;
    ~GEIMEDispatcher() = default;

    using Notification = void (GEIMEDelegate::*)(GEIMEKeyboardNotificationInfo&);
    void notifyAll(Notification notification, GEIMEKeyboardNotificationInfo& info);

    std::vector<GEIMEDelegate*> m_delegates;
    GEIMEDelegate* m_attached = nullptr;
};

}  // namespace engine
