#include "AppEventRouter.h"

#include "AppController.h"
#include "GEDirector.h"
#include "GEEGLView.h"
#include "GEKeypadDispatcher.h"
#include "GETouchDispatcher.h"
#include "TouchSlotTable.h"

using namespace engine;

namespace {

TouchViewMapping currentMapping() {
    TouchViewMapping mapping;
    GEEGLView* view = GEEGLView::sharedOpenGLView();
    mapping.viewportX = view->getViewPortRect().origin.x;
    mapping.viewportY = view->getViewPortRect().origin.y;
    mapping.scaleX = view->getScaleX();
    mapping.scaleY = view->getScaleY();
    mapping.retinaEnabled = view->isRetinaEnabled();
    return mapping;
}

EGLTouchDelegate* touchDelegate() {
    return GEDirector::sharedDirector()->getTouchDispatcher();
}

}  // namespace

void AppEventRouter::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesBegin(touchDelegate(), currentMapping(), count, ids, xs, ys);
}

void AppEventRouter::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesMove(touchDelegate(), currentMapping(), count, ids, xs, ys);
}

void AppEventRouter::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesEnd(touchDelegate(), currentMapping(), count, ids, xs, ys);
}

void AppEventRouter::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesCancel(touchDelegate(), currentMapping(), count, ids, xs, ys);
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
