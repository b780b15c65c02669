/*
 * Drives the loading overlay shown before a run. buildUI loads the layout, plays the start sound
 * and preloads the run's music. loadLayout plays the loading timeline with this object as its
 * delegate. The timeline's end, or a missing root or timeline, calls onLoadingFinished, which sets
 * m_finished and calls enterRun. enterRun replaces the shown screens with the run, unless the
 * manager is locked or this overlay is no longer shown. The retained timeline manager is detached
 * and released in releaseTimelines, which the destructor, releaseUI and every reload call.
 */
#include "game/run/MainGameLoadingEventTarget.h"

#include <cstring>

#include "engine/extensions/GEBAnimationManager.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"

namespace VRKLibrary {

MainGameLoadingEventTarget::~MainGameLoadingEventTarget() {
    // Clearing the delegate before the release keeps a late sequence end from reaching a destroyed
    // object.
    releaseTimelines();
}

void MainGameLoadingEventTarget::buildUI() {
    loadLayout();
    m_finished = false;
    auto* sounds = TWLSimpleSoundManager::getInstance();
    sounds->playEffect("SoundEff_GameStart");
    sounds->preloadBackgroundMusic("SoundBgm_MainGameBgm");
}

void MainGameLoadingEventTarget::loadLayout() {
    const SceneLayout layout = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the run starts at once");
    m_root = layout.root();
    if (m_root == nullptr) {
        // Without the timeline nothing would ever start the run.
        onLoadingFinished();
        return;
    }
    // A rebuild drops the manager from the earlier load first, so its retain is not lost and its
    // delegate is not left pointing here.
    releaseTimelines();
    m_timelines = layout.timelines();
    if (m_timelines == nullptr) {
        onLoadingFinished();
        return;
    }
    // This retain is balanced by the release in releaseTimelines. The delegate is set before play,
    // so the end of kTimeline reaches onSequenceFinished.
    m_timelines->retain();
    m_timelines->setDelegate(this);
    m_timelines->playSequence(kTimeline);
}

void MainGameLoadingEventTarget::onSequenceFinished(const char* name) {
    // Only the loading sequence ends the overlay; null and other sequence names are ignored.
    if (name != nullptr && std::strcmp(name, kTimeline) == 0) {
        onLoadingFinished();
    }
}

void MainGameLoadingEventTarget::onLoadingFinished() {
    m_finished = true;
    enterRun();
}

void MainGameLoadingEventTarget::enterRun() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // When the manager is locked nothing is cleared or pushed, yet runTargets below still runs
    // what it already holds.
    if (!screens->isLocked()) {
        if (!screens->isShown(this)) {
            // Thrown away before its end (the connection-fail popup does
            // that): the run it led to is over before it began.
            return;
        }
        // Clearing first makes the run replace every shown screen. The run goes in before its HUD,
        // and the tutorial is pushed last.
        screens->clearTargets();
        screens->pushTarget(ScreenId::kRun);
        screens->pushTarget(ScreenId::kRunHud);
        if (TWLTutorialManager::getInstance()->isSettingOn()) {
            screens->pushTarget(ScreenId::kTutorial);
        }
    }
    screens->runTargets(true);
}

void MainGameLoadingEventTarget::releaseTimelines() {
    if (m_timelines != nullptr) {
        m_timelines->setDelegate(nullptr);
        m_timelines->release();
        m_timelines = nullptr;
    }
}

void MainGameLoadingEventTarget::releaseUI() {
    releaseTimelines();
    releaseAllObjects();
    m_root = nullptr;
}

}  // namespace VRKLibrary
