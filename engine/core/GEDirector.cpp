#include "engine/core/GEDirector.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <initializer_list>

#include "engine/platform/GEAccelerometer.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDisplayLinkDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/platform/GEEGLView.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"
#include "engine/core/GENotificationCenter.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GERenderHooks.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/core/GETransitionScene.h"
#include "engine/platform/GEUserDefault.h"

namespace engine {

namespace {

constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
constexpr double kPausedAnimationInterval = 0.25;
constexpr float kStatsUpdateInterval = 0.1f;

// Built before main; initialised by the first sharedDirector() call.
GEDisplayLinkDirector s_sharedDirector;

float secondsBetween(const GETimeValue& from, const GETimeValue& to) {
    return static_cast<float>(to.tv_sec - from.tv_sec) + static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}

}  // namespace

GEDirector* GEDirector::sharedDirector() {
    if (!s_sharedDirector.m_bInitialised) {
        s_sharedDirector.init();
    }
    return &s_sharedDirector;
}

GEDirector::GEDirector()
    : m_pScheduler(nullptr),
      m_pActionManager(nullptr),
      m_pTouchDispatcher(nullptr),
      m_pKeypadDispatcher(nullptr),
      m_pAccelerometer(nullptr),
      m_bPurgeDirectorInNextLoop(false),
      m_pobOpenGLView(nullptr),
      m_dAnimationInterval(kDefaultAnimationInterval),
      m_dOldAnimationInterval(kDefaultAnimationInterval),
      m_bDisplayStats(false),
      m_fAccumDt(0.0f),
      m_fFrameRate(0.0f),
      m_pFPSLabel(nullptr),
      m_pSPFLabel(nullptr),
      m_pDrawsLabel(nullptr),
      m_bPaused(false),
      m_uTotalFrames(0),
      m_uFrames(0),
      m_fSecondsPerFrame(0.0f),
      m_pRunningScene(nullptr),
      m_pNextScene(nullptr),
      m_bSendCleanupToScene(false),
      m_pobScenesStack(nullptr),
      m_sLastUpdate{0, 0},
      m_fDeltaTime(0.0f),
      m_bNextDeltaTimeZero(false),
      m_eProjection(kProjection3D),
      m_fContentScaleFactor(1.0f),
      m_szFPS{},
      m_pNotificationNode(nullptr),
      m_pProjectionDelegate(nullptr),
      m_bIsContentScaleSupported(false),
      m_bInitialised(false) {}

bool GEDirector::init() {
    m_bInitialised = true;
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pNotificationNode = nullptr;
    m_dAnimationInterval = kDefaultAnimationInterval;
    m_dOldAnimationInterval = kDefaultAnimationInterval;
    m_pobScenesStack = new GEArray();
    m_pobScenesStack->init();
    m_eProjection = kProjection3D;
    m_pProjectionDelegate = nullptr;
    m_bDisplayStats = false;
    m_uTotalFrames = 0;
    m_uFrames = 0;
    m_fAccumDt = 0.0f;
    m_fFrameRate = 0.0f;
    m_sLastUpdate = GETimeValue{0, 0};
    m_bPaused = false;
    m_bPurgeDirectorInNextLoop = false;
    m_obWinSizeInPoints = GESizeZero;
    m_obWinSizeInPixels = m_obWinSizeInPoints;
    m_pobOpenGLView = nullptr;
    m_fContentScaleFactor = 1.0f;
    m_bIsContentScaleSupported = false;

    m_pScheduler = new GEScheduler();
    m_pActionManager = new GEActionManager();
    // Actions step before every other per-frame update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, GEScheduler::kPrioritySystem, false);

    m_pTouchDispatcher = new GETouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new GEKeypadDispatcher();
    m_pAccelerometer = new GEAccelerometer();

    GEEGLViewProtocol::setDesignResolutionListener(&GEDirector::designResolutionChanged);

    GEPoolManager::sharedPoolManager()->push();
    return true;
}

void GEDirector::designResolutionChanged(GEEGLViewProtocol* view) {
    GEDirector* director = sharedDirector();
    if (view != director->m_pobOpenGLView) {
        return;
    }
    director->createStatsLabel();
    director->m_obWinSizeInPoints = view->getDesignResolutionSize();
    director->m_obWinSizeInPixels = director->m_obWinSizeInPoints;
    director->setGLDefaultValues();
}

GEDirector::~GEDirector() {
    if (!m_bInitialised) {
        return;
    }
    if (m_pRunningScene != nullptr) {
        m_pRunningScene->release();
    }
    if (m_pNotificationNode != nullptr) {
        m_pNotificationNode->release();
    }
    if (m_pobScenesStack != nullptr) {
        m_pobScenesStack->release();
    }
    if (m_pProjectionDelegate != nullptr) {
        m_pProjectionDelegate->release();
    }
    if (m_pScheduler != nullptr) {
        m_pScheduler->release();
    }
    if (m_pActionManager != nullptr) {
        m_pActionManager->release();
    }
    if (m_pTouchDispatcher != nullptr) {
        m_pTouchDispatcher->release();
    }
    if (m_pKeypadDispatcher != nullptr) {
        m_pKeypadDispatcher->release();
    }
    delete m_pAccelerometer;
    releaseStatsLabels();
    GEPoolManager::sharedPoolManager()->pop();
    GEPoolManager::purgePoolManager();
}

long GEDirector::getClassTypeInfo() {
    static const unsigned int id = [] {
        unsigned int hash = 0;
        for (const char* c = "N6engine10GEDirectorE"; *c != '\0'; ++c) {
            hash = static_cast<unsigned int>(std::toupper(static_cast<unsigned char>(*c))) ^ (hash * 16777619u);
        }
        return hash;
    }();
    return static_cast<long>(id);
}

// --- Owned helpers -------------------------------------------------------

GEScheduler* GEDirector::getScheduler() { return m_pScheduler; }

void GEDirector::setScheduler(GEScheduler* scheduler) {
    assignRetained(m_pScheduler, scheduler);
}

GEActionManager* GEDirector::getActionManager() { return m_pActionManager; }

void GEDirector::setActionManager(GEActionManager* actionManager) {
    assignRetained(m_pActionManager, actionManager);
}

GETouchDispatcher* GEDirector::getTouchDispatcher() { return m_pTouchDispatcher; }

void GEDirector::setTouchDispatcher(GETouchDispatcher* touchDispatcher) {
    assignRetained(m_pTouchDispatcher, touchDispatcher);
}

GEKeypadDispatcher* GEDirector::getKeypadDispatcher() { return m_pKeypadDispatcher; }

void GEDirector::setKeypadDispatcher(GEKeypadDispatcher* keypadDispatcher) {
    // Retain first: setting the same dispatcher again must not free it.
    if (keypadDispatcher != nullptr) {
        keypadDispatcher->retain();
    }
    if (m_pKeypadDispatcher != nullptr) {
        m_pKeypadDispatcher->release();
    }
    m_pKeypadDispatcher = keypadDispatcher;
}

GEAccelerometer* GEDirector::getAccelerometer() { return m_pAccelerometer; }

void GEDirector::setAccelerometer(GEAccelerometer* accelerometer) {
    if (accelerometer == m_pAccelerometer) {
        return;
    }
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

void GEDirector::setDelegate(GEDirectorDelegate* delegate) {
    assignRetained(m_pProjectionDelegate, delegate);
}

void GEDirector::setTimeSource(TimeSource source) { m_timeSource = std::move(source); }

void GEDirector::now(GETimeValue* value) const {
    if (m_timeSource) {
        m_timeSource(value);
    } else {
        GETime::gettimeofday(value, nullptr);
    }
}

// --- Scenes --------------------------------------------------------------

void GEDirector::runWithScene(GEScene* scene) {
    if (scene == nullptr) {
        return;
    }
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    m_pNextScene = scene;
    startAnimation();
}

void GEDirector::replaceScene(GEScene* scene) {
    if (scene == nullptr) {
        return;
    }
    const unsigned int count = m_pobScenesStack->count();
    if (count == 0) {
        // Nothing runs yet: the replacement is the first scene.
        m_pobScenesStack->addObject(scene);
    } else {
        m_pobScenesStack->replaceObjectAtIndex(count - 1, scene);
    }
    m_bSendCleanupToScene = true;
    m_pNextScene = scene;
}

void GEDirector::setNextScene() {
    const bool runningIsTransition = dynamic_cast<GETransitionScene*>(m_pRunningScene) != nullptr;
    const bool newIsTransition = dynamic_cast<GETransitionScene*>(m_pNextScene) != nullptr;

    // A transition takes the running scene over: it exits it itself.
    if (m_pRunningScene != nullptr && !newIsTransition) {
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene) {
            m_pRunningScene->cleanup();
        }
    }
    // Retain first: the outgoing and the incoming scene may be the same one.
    m_pNextScene->retain();
    if (m_pRunningScene != nullptr) {
        m_pRunningScene->release();
    }
    m_pRunningScene = m_pNextScene;
    m_pNextScene = nullptr;

    if (!runningIsTransition && m_pRunningScene != nullptr) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionFinished();
    }
}

// --- Frames --------------------------------------------------------------

void GEDirector::calculateDeltaTime() {
    GETimeValue current{0, 0};
    now(&current);
    if (m_bNextDeltaTimeZero) {
        m_fDeltaTime = 0.0f;
        m_bNextDeltaTimeZero = false;
    } else {
        m_fDeltaTime = secondsBetween(m_sLastUpdate, current);
        // A clock that stepped back must not run time backwards.
        if (!(m_fDeltaTime > 0.0f)) {
            m_fDeltaTime = 0.0f;
        }
    }
    m_sLastUpdate = current;
}

void GEDirector::drawScene() {
    calculateDeltaTime();

    if (!m_bPaused) {
        m_pScheduler->update(m_fDeltaTime);
    }

    GERenderHooks* hooks = GERenderHooks::installed();
    if (m_pobOpenGLView != nullptr && hooks != nullptr) {
        hooks->clearBuffers();
    }

    if (m_pNextScene != nullptr) {
        setNextScene();
    }

    matrixPush();
    if (m_pRunningScene != nullptr) {
        m_pRunningScene->visit();
    }
    if (m_pNotificationNode != nullptr) {
        m_pNotificationNode->visit();
    }
    if (m_bDisplayStats) {
        showStats();
    }
    matrixPop();

    m_uTotalFrames++;

    if (m_pobOpenGLView != nullptr) {
        m_pobOpenGLView->swapBuffers();
    }

    if (m_bDisplayStats) {
        GETimeValue current{0, 0};
        now(&current);
        m_fSecondsPerFrame = secondsBetween(m_sLastUpdate, current);
    }
}

void GEDirector::showStats() {
    m_uFrames++;
    m_fAccumDt += m_fDeltaTime;
    GERenderHooks* hooks = GERenderHooks::installed();
    if (m_pFPSLabel != nullptr && m_pSPFLabel != nullptr && m_pDrawsLabel != nullptr && hooks != nullptr) {
        // Formatting and rendering the texts is costly: only a few times a second.
        if (m_fAccumDt > kStatsUpdateInterval) {
            std::snprintf(m_szFPS, sizeof m_szFPS, "%.3f", static_cast<double>(m_fSecondsPerFrame));
            hooks->setStatsLabelText(m_pSPFLabel, m_szFPS);
            m_fFrameRate = static_cast<float>(m_uFrames) / m_fAccumDt;
            m_uFrames = 0;
            m_fAccumDt = 0.0f;
            std::snprintf(m_szFPS, sizeof m_szFPS, "%.1f", static_cast<double>(m_fFrameRate));
            hooks->setStatsLabelText(m_pFPSLabel, m_szFPS);
            std::snprintf(m_szFPS, sizeof m_szFPS, "%4lu", getNumberOfDraws());
            hooks->setStatsLabelText(m_pDrawsLabel, m_szFPS);
        }
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    resetNumberOfDraws();
}

void GEDirector::releaseStatsLabels() {
    for (GENode** label : {&m_pFPSLabel, &m_pSPFLabel, &m_pDrawsLabel}) {
        if (*label != nullptr) {
            (*label)->release();
            *label = nullptr;
        }
    }
}

void GEDirector::createStatsLabel() {
    if (m_pFPSLabel != nullptr && m_pSPFLabel != nullptr) {
        releaseStatsLabels();
        GEFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // The labels are the renderer's: without it there are none.
    GERenderHooks* hooks = GERenderHooks::installed();
    if (hooks == nullptr) {
        return;
    }
    m_pFPSLabel = hooks->createStatsLabel("00.0");
    m_pSPFLabel = hooks->createStatsLabel("0.000");
    m_pDrawsLabel = hooks->createStatsLabel("000");
    const GEPoint origin = getVisibleOrigin();
    const float rowOffsets[] = {40.0f, 20.0f, 0.0f};
    GENode* rows[] = {m_pDrawsLabel, m_pSPFLabel, m_pFPSLabel};
    for (int i = 0; i < 3; ++i) {
        if (rows[i] == nullptr) {
            continue;
        }
        rows[i]->retain();
        const GESize& size = rows[i]->getContentSize();
        rows[i]->setPosition(origin.x + size.width / 2.0f, origin.y + size.height / 2.0f + rowOffsets[i]);
    }
}

void GEDirector::pause() {
    if (m_bPaused) {
        return;
    }
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void GEDirector::resume() {
    if (!m_bPaused) {
        return;
    }
    setAnimationInterval(m_dOldAnimationInterval);
    now(&m_sLastUpdate);
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

// --- View and projection -------------------------------------------------

void GEDirector::setOpenGLView(GEEGLView* view) {
    if (view == m_pobOpenGLView) {
        return;
    }
    // The GL view is the platform's single instance and outlives us: it is
    // used here, never deleted.
    m_pobOpenGLView = view;
    if (view == nullptr) {
        return;
    }
    m_obWinSizeInPoints = view->getDesignResolutionSize();
    m_obWinSizeInPixels.setSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                                m_obWinSizeInPoints.height * m_fContentScaleFactor);
    createStatsLabel();
    setGLDefaultValues();
    if (m_fContentScaleFactor != 1.0f) {
        m_bIsContentScaleSupported = view->setContentScaleFactor(m_fContentScaleFactor);
    }
    view->setTouchDelegate(m_pTouchDispatcher);
    if (m_pTouchDispatcher != nullptr) {
        m_pTouchDispatcher->setDispatchEvents(true);
    }
}

void GEDirector::setContentScaleFactor(float scaleFactor) {
    if (scaleFactor == m_fContentScaleFactor) {
        return;
    }
    m_fContentScaleFactor = scaleFactor;
    m_obWinSizeInPixels.setSize(m_obWinSizeInPoints.width * scaleFactor, m_obWinSizeInPoints.height * scaleFactor);
    if (m_pobOpenGLView != nullptr) {
        m_bIsContentScaleSupported = m_pobOpenGLView->setContentScaleFactor(scaleFactor);
    }
    setProjection(m_eProjection);
}

void GEDirector::reshapeProjection(const GESize&) {
    if (m_pobOpenGLView == nullptr) {
        return;
    }
    m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
    m_obWinSizeInPixels.setSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                                m_obWinSizeInPoints.height * m_fContentScaleFactor);
    setProjection(m_eProjection);
}

void GEDirector::setGLDefaultValues() {
    GERenderHooks* hooks = GERenderHooks::installed();
    if (hooks != nullptr) {
        hooks->setDefaultState();
    }
    setProjection(m_eProjection);
    if (hooks != nullptr) {
        hooks->setDefaultClearColor();
    }
}

void GEDirector::setProjection(Projection projection) {
    const GESize& size = m_obWinSizeInPoints;
    const GESize& pixels = m_obWinSizeInPixels;
    if (m_pobOpenGLView != nullptr) {
        m_pobOpenGLView->setViewPortInPoints(0.0f, 0.0f, size.width, size.height);
    }

    switch (projection) {
        case kProjection2D: {
            Mat4 ortho;
            matrixMode(kMatrixModeProjection);
            matrixLoadIdentity();
            mat4Orthographic(&ortho, 0.0f, pixels.width / m_fContentScaleFactor, 0.0f,
                             pixels.height / m_fContentScaleFactor, -1024.0f, 1024.0f);
            matrixMultiply(&ortho);
            matrixMode(kMatrixModeModelView);
            matrixLoadIdentity();
            break;
        }
        case kProjection3D: {
            const float zEye = pixels.height / 1.1566f / m_fContentScaleFactor;
            Mat4 perspective;
            matrixMode(kMatrixModeProjection);
            matrixLoadIdentity();
            // A zero-sized window has no perspective; the identity stays.
            if (pixels.height != 0.0f &&
                mat4Perspective(&perspective, 60.0f, pixels.width / pixels.height, 0.1f, zEye * 2.0f) != nullptr) {
                matrixMultiply(&perspective);
            }
            matrixMode(kMatrixModeModelView);
            matrixLoadIdentity();
            Vec3 eye;
            Vec3 center;
            Vec3 up;
            vec3Fill(&eye, size.width / 2.0f, size.height / 2.0f, zEye);
            vec3Fill(&center, size.width / 2.0f, size.height / 2.0f, 0.0f);
            vec3Fill(&up, 0.0f, 1.0f, 0.0f);
            Mat4 lookAt;
            mat4LookAt(&lookAt, &eye, &center, &up);
            matrixMultiply(&lookAt);
            break;
        }
        case kProjectionCustom:
            if (m_pProjectionDelegate != nullptr) {
                m_pProjectionDelegate->updateProjection();
            }
            break;
    }
    m_eProjection = projection;
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->projectionChanged(projection);
    }
}

GESize GEDirector::getWinSize() const { return m_obWinSizeInPoints; }

GESize GEDirector::getWinSizeInPixels() const { return m_obWinSizeInPixels; }

GESize GEDirector::getVisibleSize() const {
    if (m_pobOpenGLView != nullptr) {
        return m_pobOpenGLView->getVisibleSize();
    }
    return GESizeZero;
}

GEPoint GEDirector::getVisibleOrigin() const {
    if (m_pobOpenGLView != nullptr) {
        return m_pobOpenGLView->getVisibleOrigin();
    }
    return GEPointZero;
}

GEPoint GEDirector::convertToGL(const GEPoint& point) const {
    return GEPoint(point.x, m_obWinSizeInPoints.height - point.y);
}

// --- Purging -------------------------------------------------------------

void GEDirector::purgeCachedData() {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->purgeUnusedData();
    }
    GEFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void GEDirector::purgeDirector() {
    m_pScheduler->unscheduleAll();
    if (m_pTouchDispatcher != nullptr) {
        m_pTouchDispatcher->removeAllDelegates();
    }

    if (m_pRunningScene != nullptr) {
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pobScenesStack->removeAllObjects();

    stopAnimation();

    releaseStatsLabels();
    setDelegate(nullptr);

    GERenderHooks* hooks = GERenderHooks::installed();
    if (hooks != nullptr) {
        hooks->purgeSharedCaches();
    }
    GEFileUtils::purgeFileUtils();
    GEUserDefault::purgeSharedUserDefault();
    GENotificationCenter::purgeNotificationCenter();
    if (hooks != nullptr) {
        hooks->invalidateState();
    }

    if (m_pobOpenGLView != nullptr) {
        m_pobOpenGLView->end();
        m_pobOpenGLView = nullptr;
    }
}

}  // namespace engine
