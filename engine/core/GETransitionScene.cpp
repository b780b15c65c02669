/*
 * Runs a scene change as a scene of its own. It holds the incoming scene and the director's
 * running scene and draws both in the order setSceneOrder picks. Touch dispatch is off from init
 * until onExit or switchToNewScene. finish resets both scenes and schedules switchToNewScene,
 * which hands the incoming scene to the director.
 */
#include "engine/core/GETransitionScene.h"

#include "engine/core/GECamera.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GETouchDispatcher.h"

namespace engine {

namespace {

// Does nothing when the director has no touch dispatcher.
void setTouchDispatch(bool on) {
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->setDispatchEvents(on);
    }
}

// Undoes any move, scale or rotation on the scene and restores its camera.
void resetPlacement(GEScene* scene) {
    scene->setPosition(GEPoint(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}

}  // namespace

GETransitionScene::GETransitionScene()
    : m_inScene(nullptr),
      m_outScene(nullptr),
      m_duration(0.0f),
      m_isInSceneOnTop(false),
      m_isSendCleanupToScene(false) {}

GETransitionScene::~GETransitionScene() {
    if (m_inScene != nullptr) {
        m_inScene->release();
    }
    if (m_outScene != nullptr) {
        m_outScene->release();
    }
}

bool GETransitionScene::initWithDurationAndScene(float duration, GEScene* scene) {
    if (scene == nullptr || !GEScene::init()) {
        return false;
    }
    m_duration = duration;
    // Retained before the old one is released, so initialising again with the same scene does not
    // free it.
    scene->retain();
    if (m_inScene != nullptr) {
        m_inScene->release();
    }
    m_inScene = scene;

    // With no running scene, a new empty scene becomes the outgoing one, so draw, onExit and
    // finish never meet null.
    GEScene* outgoing = GEDirector::sharedDirector()->getRunningScene();
    if (outgoing == nullptr) {
        outgoing = GEScene::create();
    }
    outgoing->retain();
    if (m_outScene != nullptr) {
        m_outScene->release();
    }
    m_outScene = outgoing;

    setTouchDispatch(false);
    setSceneOrder();
    return true;
}

void GETransitionScene::setSceneOrder() {
    // The incoming scene is visited last, so it is drawn over the outgoing one.
    m_isInSceneOnTop = true;
}

void GETransitionScene::sketch(GEFrameSketch& sketch) { sketch.addChangingDraw(); }

void GETransitionScene::draw() {
    GEScene::draw();
    if (m_isInSceneOnTop) {
        m_outScene->visit();
        m_inScene->visit();
    } else {
        m_inScene->visit();
        m_outScene->visit();
    }
}

void GETransitionScene::onEnter() {
    GEScene::onEnter();
    // The outgoing scene keeps running until the transition exits.
    m_inScene->onEnter();
}

void GETransitionScene::onExit() {
    GEScene::onExit();
    m_outScene->onExit();
    m_inScene->onEnterTransitionFinished();
    // Touches come back however the transition ends, cut short by another scene too.
    setTouchDispatch(true);
}

void GETransitionScene::cleanup() {
    GEScene::cleanup();
    // The flag is set in switchToNewScene from the director's setting at the moment of the switch.
    if (m_isSendCleanupToScene) {
        m_outScene->cleanup();
    }
}

void GETransitionScene::finish() {
    m_inScene->setVisible(true);
    resetPlacement(m_inScene);
    m_outScene->setVisible(false);
    resetPlacement(m_outScene);
    // The switch runs from a zero-interval scheduled callback, which unschedules itself first, so
    // it runs once.
    schedule(schedule_selector(&GETransitionScene::switchToNewScene), 0.0f);
}

void GETransitionScene::switchToNewScene(float) {
    unschedule(schedule_selector(&GETransitionScene::switchToNewScene));
    GEDirector* director = GEDirector::sharedDirector();
    m_isSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_inScene);
    setTouchDispatch(true);
    // Undoes finish's hiding of the outgoing scene once the incoming scene has been handed to the
    // director.
    m_outScene->setVisible(true);
}

void GETransitionScene::showInHideOut() {
    m_inScene->setVisible(true);
    m_outScene->setVisible(false);
}

}  // namespace engine
