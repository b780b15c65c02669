#include "AppEventRouter.h"

#include "AppController.h"
#include "GEDirector.h"
#include "GEEGLView.h"
#include "GEKeypadDispatcher.h"

using namespace engine;

// Touches take the view's own path: its touch slots and design-point mapping.
void AppEventRouter::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    GEEGLView::sharedOpenGLView()->handleTouchesBegin(count, ids, xs, ys);
}

void AppEventRouter::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    GEEGLView::sharedOpenGLView()->handleTouchesMove(count, ids, xs, ys);
}

void AppEventRouter::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    GEEGLView::sharedOpenGLView()->handleTouchesEnd(count, ids, xs, ys);
}

void AppEventRouter::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    GEEGLView::sharedOpenGLView()->handleTouchesCancel(count, ids, xs, ys);
}

void AppEventRouter::backKeyPressed() {
    if (GEKeypadDispatcher* dispatcher = GEDirector::sharedDirector()->getKeypadDispatcher()) {
        dispatcher->dispatchKeypadMSG(GEKeypadDispatcher::kTypeBackClicked);
    }
}

void AppEventRouter::menuKeyPressed() {
    if (GEKeypadDispatcher* dispatcher = GEDirector::sharedDirector()->getKeypadDispatcher()) {
        dispatcher->dispatchKeypadMSG(GEKeypadDispatcher::kTypeMenuClicked);
    }
}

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
