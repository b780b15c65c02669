/*
 * Routes the window's events to their handlers: touches to the shared EAGLView, keyboard text and
 * edits to the current first responder, back and menu keys to the director's keypad dispatcher,
 * and life-cycle events unchanged to the AppController. Each input route looks up its target when
 * the event arrives and drops the event when there is none, so nothing is queued for later. The
 * controller is held by reference, so it must outlive the router.
 */
#include "app/linux/AppEventRouter.h"

#include "app/linux/AppController.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/linux/UIResponder.h"

using namespace engine;

// Touches take the platform view's path (which holds them back while the
// keyboard is up), then the engine view's touch slots and design-point mapping.
void AppEventRouter::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    // The ids, xs and ys arrays are passed on as given, each holding count entries for the same
    // touches.
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->touchesBegan(count, ids, xs, ys);
    }
}

void AppEventRouter::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->touchesMoved(count, ids, xs, ys);
    }
}

// Ended and cancelled touches take the same null-checked route as began and moved ones.
void AppEventRouter::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->touchesEnded(count, ids, xs, ys);
    }
}

void AppEventRouter::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->touchesCancelled(count, ids, xs, ys);
    }
}

// Keyboard text goes to whoever holds the keyboard, if anyone does.
void AppEventRouter::insertText(const char* text, std::size_t length) {
    if (UIResponder* responder = UIResponder::firstResponder()) {
        responder->insertText(text, length);
    }
}

void AppEventRouter::deleteBackward() {
    if (UIResponder* responder = UIResponder::firstResponder()) {
        responder->deleteBackward();
    }
}

// Marked text goes the same way as inserted text and is dropped when no responder holds the
// keyboard.
void AppEventRouter::setMarkedText(const char* text) {
    if (UIResponder* responder = UIResponder::firstResponder()) {
        responder->setMarkedText(text);
    }
}

void AppEventRouter::backKeyPressed() {
    // Both keys are dropped when the director has no keypad dispatcher; they differ only in the
    // message type sent.
    if (GEKeypadDispatcher* dispatcher = GEDirector::sharedDirector()->getKeypadDispatcher()) {
        dispatcher->dispatchKeypadMSG(GEKeypadDispatcher::kTypeBackClicked);
    }
}

void AppEventRouter::menuKeyPressed() {
    if (GEKeypadDispatcher* dispatcher = GEDirector::sharedDirector()->getKeypadDispatcher()) {
        dispatcher->dispatchKeypadMSG(GEKeypadDispatcher::kTypeMenuClicked);
    }
}

// Life-cycle events need no target lookup, since the controller reference is set at construction.
void AppEventRouter::applicationWillResignActive() {
    m_controller.applicationWillResignActive();
}

void AppEventRouter::applicationDidBecomeActive() {
    m_controller.applicationDidBecomeActive();
}

void AppEventRouter::applicationDidEnterBackground() {
    m_controller.applicationDidEnterBackground();
}

void AppEventRouter::applicationWillEnterForeground() {
    m_controller.applicationWillEnterForeground();
}

void AppEventRouter::applicationWillTerminate() {
    m_controller.applicationWillTerminate();
}

void AppEventRouter::applicationDidReceiveMemoryWarning() {
    m_controller.applicationDidReceiveMemoryWarning();
}
