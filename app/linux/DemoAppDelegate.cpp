/*
 * Starts one of the engine demos in place of the game. It needs the shared GL view, hands it to
 * the director with a 60 frames-per-second interval and no stats, replaces the resource search
 * list, and then runs the scene chosen by the demo name. Going to the background stops the
 * director's animation, and returning starts it again.
 */
#include "app/linux/DemoAppDelegate.h"

#include "app/linux/DemoScreenLayer.h"
#include "app/linux/EngineDemoScene.h"
#include "app/linux/LayerDemoScene.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/platform/GELog.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/platform/linux/EAGLView.h"

using namespace engine;

namespace {

// The demo draws one pixel per point, so the standard-resolution copies come
// first; the search order is the game's for such a screen.
constexpr const char* kResourceDirectories[] = {"iphone_SD_Test", "iphone_SD", "iphone_HD_Test", "iphone_HD",
                                                "default"};

}  // namespace

bool DemoAppDelegate::applicationDidFinishLaunching() {
    // Fails before the director is touched, so nothing is set up without a view.
    if (EAGLView::sharedEGLView() == nullptr) {
        GELog("no GL view: nothing to draw on");
        return false;
    }
    GEDirector* director = GEDirector::sharedDirector();
    director->setOpenGLView(GEEGLView::sharedOpenGLView());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    ResourceDirectoryList* directories = ResourceDirectoryList::getInstance();
    // Cleared first so the list holds exactly these five directories, in this order.
    directories->clear();
    for (const char* directory : kResourceDirectories) {
        directories->add(directory);
    }
    GEScene* scene = nullptr;
    if (m_demo == "layers") {
        scene = LayerDemoScene::create();
    } else if (m_demo == "engine") {
        scene = EngineDemoScene::create();
    } else {
        scene = DemoScreenLayer::scene(m_demoUrl);
    }
    director->runWithScene(scene);
    return true;
}

void DemoAppDelegate::applicationDidEnterBackground() {
    GEDirector::sharedDirector()->stopAnimation();
}

void DemoAppDelegate::applicationWillEnterForeground() {
    GEDirector::sharedDirector()->startAnimation();
}
