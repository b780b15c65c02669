#include "engine/core/GETransitionScene.h"

#include "engine/core/GECamera.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GETouchDispatcher.h"

namespace engine {

namespace {

void setTouchDispatch(bool on) {
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->setDispatchEvents(on);
    }
}

void resetPlacement(GEScene* scene) {
    scene->setPosition(GEPoint(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}

}  // namespace

GETransitionScene::GETransitionScene()
    : m_pInScene(nullptr),
      m_pOutScene(nullptr),
      m_fDuration(0.0f),
      m_bIsInSceneOnTop(false),
      m_bIsSendCleanupToScene(false) {}

GETransitionScene::~GETransitionScene() {
    if (m_pInScene != nullptr) {
        m_pInScene->release();
    }
    if (m_pOutScene != nullptr) {
        m_pOutScene->release();
    }
}

bool GETransitionScene::initWithDurationAndScene(float duration, GEScene* scene) {
    if (scene == nullptr || !GEScene::init()) {
        return false;
    }
    m_fDuration = duration;
    scene->retain();
    if (m_pInScene != nullptr) {
        m_pInScene->release();
    }
    m_pInScene = scene;

    GEScene* outgoing = GEDirector::sharedDirector()->getRunningScene();
    if (outgoing == nullptr) {
        outgoing = GEScene::create();
    }
    outgoing->retain();
    if (m_pOutScene != nullptr) {
        m_pOutScene->release();
    }
    m_pOutScene = outgoing;

    setTouchDispatch(false);
    setSceneOrder();
    return true;
}

void GETransitionScene::setSceneOrder() {
    m_bIsInSceneOnTop = true;
}

void GETransitionScene::draw() {
    GEScene::draw();
    if (m_bIsInSceneOnTop) {
        m_pOutScene->visit();
        m_pInScene->visit();
    } else {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

void GETransitionScene::onEnter() {
    GEScene::onEnter();
    // The outgoing scene keeps running until the transition exits.
    m_pInScene->onEnter();
}

void GETransitionScene::onExit() {
    GEScene::onExit();
    m_pOutScene->onExit();
    m_pInScene->onEnterTransitionFinished();
}

void GETransitionScene::cleanup() {
    GEScene::cleanup();
    if (m_bIsSendCleanupToScene) {
        m_pOutScene->cleanup();
    }
}

void GETransitionScene::finish() {
    m_pInScene->setVisible(true);
    resetPlacement(m_pInScene);
    m_pOutScene->setVisible(false);
    resetPlacement(m_pOutScene);
    schedule(schedule_selector(&GETransitionScene::switchToNewScene), 0.0f);
}

void GETransitionScene::switchToNewScene(float) {
    unschedule(schedule_selector(&GETransitionScene::switchToNewScene));
    GEDirector* director = GEDirector::sharedDirector();
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    setTouchDispatch(true);
    m_pOutScene->setVisible(true);
}

void GETransitionScene::showInHideOut() {
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

}  // namespace engine
