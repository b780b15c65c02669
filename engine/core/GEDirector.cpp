/*
 * Drives the engine's frame loop through one static GEDisplayLinkDirector that sharedDirector
 * initialises on first use. init builds the scheduler, action manager, input dispatchers and
 * accelerometer, and pushes an autorelease pool that the destructor pops. Each drawScene reads the
 * clock, steps the scheduler unless paused, switches to a scene queued by runWithScene or
 * replaceScene, draws the running scene, the notification node and the stats, and then swaps
 * buffers. The view and projection methods keep the window sizes in points and pixels in step with
 * the content scale factor and reload the matrices. purgeDirector tears all of this down.
 */
#include "engine/core/GEDirector.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <typeinfo>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDisplayLinkDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"
#include "engine/core/GENotificationCenter.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GERenderHooks.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/core/GETransitionScene.h"
#include "engine/platform/GEAccelerometer.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELogDebug.h"
#include "engine/platform/GEUserDefault.h"

namespace engine {

namespace {

// One frame every 1/60 s, which is about 0.0167 s.
constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
// While paused, a frame comes every 0.25 s, four a second.
constexpr double kPausedAnimationInterval = 0.25;
// The stats texts are formatted again only once more than 0.1 s of frame time has built up.
constexpr float kStatsUpdateInterval = 0.1f;

// Built before main; initialised by the first sharedDirector() call.
GEDisplayLinkDirector s_sharedDirector;

// Combines whole seconds and microseconds. For example, from {10 s, 900000 us} to {11 s, 100000
// us} gives 1 + (-800000 / 1000000) = 0.2 s. The result is negative when the clock stepped back.
float secondsBetween(const GETimeValue& from, const GETimeValue& to) {
    return static_cast<float>(to.tv_sec - from.tv_sec) + static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}

}  // namespace

// Only the first call runs init, which sets m_initialised; every later call returns the same
// static object untouched.
GEDirector* GEDirector::sharedDirector() {
    if (!s_sharedDirector.m_initialised) {
        s_sharedDirector.init();
    }
    return &s_sharedDirector;
}

// Only zeroes members; the helpers are allocated in init.
GEDirector::GEDirector()
    : m_scheduler(nullptr),
      m_actionManager(nullptr),
      m_touchDispatcher(nullptr),
      m_keypadDispatcher(nullptr),
      m_accelerometer(nullptr),
      m_purgeDirectorInNextLoop(false),
      m_openGLView(nullptr),
      m_animationInterval(kDefaultAnimationInterval),
      m_oldAnimationInterval(kDefaultAnimationInterval),
      m_displayStats(false),
      m_accumDt(0.0f),
      m_frameRate(0.0f),
      m_fpsLabel(nullptr),
      m_spfLabel(nullptr),
      m_drawsLabel(nullptr),
      m_paused(false),
      m_totalFrames(0),
      m_frames(0),
      m_secondsPerFrame(0.0f),
      m_runningScene(nullptr),
      m_nextScene(nullptr),
      m_sendCleanupToScene(false),
      m_scenesStack(nullptr),
      m_lastUpdate{0, 0},
      m_deltaTime(0.0f),
      m_nextDeltaTimeZero(false),
      m_projection(kProjection3D),
      m_contentScaleFactor(1.0f),
      m_statsText{},
      m_notificationNode(nullptr),
      m_projectionDelegate(nullptr),
      m_isContentScaleSupported(false),
      m_initialised(false) {}

// Resets the state, then allocates the helpers it owns with one reference each, which the
// destructor releases.
bool GEDirector::init() {
    m_initialised = true;
    m_runningScene = nullptr;
    m_nextScene = nullptr;
    m_notificationNode = nullptr;
    m_animationInterval = kDefaultAnimationInterval;
    m_oldAnimationInterval = kDefaultAnimationInterval;
    // The stack holds the scenes pushed by runWithScene and replaceScene and keeps them
    // referenced.
    m_scenesStack = new GEArray();
    m_scenesStack->init();
    m_projection = kProjection3D;
    m_projectionDelegate = nullptr;
    m_displayStats = false;
    m_totalFrames = 0;
    m_frames = 0;
    m_accumDt = 0.0f;
    m_frameRate = 0.0f;
    m_lastUpdate = GETimeValue{0, 0};
    m_paused = false;
    m_purgeDirectorInNextLoop = false;
    m_winSizeInPoints = GESizeZero;
    m_winSizeInPixels = m_winSizeInPoints;
    m_openGLView = nullptr;
    m_contentScaleFactor = 1.0f;
    m_isContentScaleSupported = false;

    m_scheduler = new GEScheduler();
    m_actionManager = new GEActionManager();
    // Actions step before every other per-frame update.
    m_scheduler->scheduleUpdateForTarget(m_actionManager, GEScheduler::kPrioritySystem, false);

    m_touchDispatcher = new GETouchDispatcher();
    m_touchDispatcher->init();
    m_keypadDispatcher = new GEKeypadDispatcher();
    m_accelerometer = new GEAccelerometer();

    // Registers a static callback, so a change of design resolution reaches the shared director
    // through designResolutionChanged.
    GEEGLViewProtocol::setDesignResolutionListener(&GEDirector::designResolutionChanged);

    // The pool pushed here is popped in the destructor before the pool manager is purged.
    GEPoolManager::sharedPoolManager()->push();
    return true;
}

// Acts only for the view set through setOpenGLView. It rebuilds the labels and resets both window
// sizes to the new design size, then reapplies the GL defaults and the projection.
void GEDirector::designResolutionChanged(GEEGLViewProtocol* view) {
    GEDirector* director = sharedDirector();
    if (view != director->m_openGLView) {
        return;
    }
    director->createStatsLabel();
    director->m_winSizeInPoints = view->getDesignResolutionSize();
    director->m_winSizeInPixels = director->m_winSizeInPoints;
    director->setGLDefaultValues();
}

GEDirector::~GEDirector() {
    // A director whose init never ran has no helpers and pushed no pool, so it returns without
    // touching the pool manager.
    if (!m_initialised) {
        return;
    }
    if (m_runningScene != nullptr) {
        m_runningScene->release();
    }
    if (m_notificationNode != nullptr) {
        m_notificationNode->release();
    }
    if (m_scenesStack != nullptr) {
        m_scenesStack->release();
    }
    if (m_projectionDelegate != nullptr) {
        m_projectionDelegate->release();
    }
    if (m_scheduler != nullptr) {
        m_scheduler->release();
    }
    if (m_actionManager != nullptr) {
        m_actionManager->release();
    }
    if (m_touchDispatcher != nullptr) {
        m_touchDispatcher->release();
    }
    if (m_keypadDispatcher != nullptr) {
        m_keypadDispatcher->release();
    }
    // The accelerometer is a plain owned object, so it is deleted rather than released.
    delete m_accelerometer;
    releaseStatsLabels();
    GEPoolManager::sharedPoolManager()->pop();
    GEPoolManager::purgePoolManager();
}

// Computes, once and into a function-local static, a multiply-and-xor hash of a fixed text with
// each character upper-cased. The hash starts at 0, so after the first character it equals that
// character's upper-case code. The unsigned result is widened to long.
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

GEScheduler* GEDirector::getScheduler() { return m_scheduler; }

void GEDirector::setScheduler(GEScheduler* scheduler) {
    assignRetained(m_scheduler, scheduler);
}

GEActionManager* GEDirector::getActionManager() { return m_actionManager; }

void GEDirector::setActionManager(GEActionManager* actionManager) {
    assignRetained(m_actionManager, actionManager);
}

GETouchDispatcher* GEDirector::getTouchDispatcher() { return m_touchDispatcher; }

void GEDirector::setTouchDispatcher(GETouchDispatcher* touchDispatcher) {
    assignRetained(m_touchDispatcher, touchDispatcher);
}

GEKeypadDispatcher* GEDirector::getKeypadDispatcher() { return m_keypadDispatcher; }

void GEDirector::setKeypadDispatcher(GEKeypadDispatcher* keypadDispatcher) {
    // Retain first: setting the same dispatcher again must not free it.
    if (keypadDispatcher != nullptr) {
        keypadDispatcher->retain();
    }
    if (m_keypadDispatcher != nullptr) {
        m_keypadDispatcher->release();
    }
    m_keypadDispatcher = keypadDispatcher;
}

GEAccelerometer* GEDirector::getAccelerometer() { return m_accelerometer; }

void GEDirector::setAccelerometer(GEAccelerometer* accelerometer) {
    // Returning early when the same pointer is passed keeps that accelerometer from being deleted.
    // Otherwise the old one is deleted and the director owns the new one.
    if (accelerometer == m_accelerometer) {
        return;
    }
    delete m_accelerometer;
    m_accelerometer = accelerometer;
}

void GEDirector::setDelegate(GEDirectorDelegate* delegate) {
    assignRetained(m_projectionDelegate, delegate);
}

void GEDirector::setTimeSource(TimeSource source) { m_timeSource = std::move(source); }

// Every clock read in this file goes through here: frame delta, stats timing and resume. A time
// source set by setTimeSource therefore replaces the system clock for all of them.
void GEDirector::now(GETimeValue* value) const {
    if (m_timeSource) {
        m_timeSource(value);
    } else {
        GETime::gettimeofday(value, nullptr);
    }
}

// --- Scenes --------------------------------------------------------------

void GEDirector::runWithScene(GEScene* scene) {
    // Null is ignored. The scene goes onto the stack and becomes the next scene, which drawScene
    // switches to, with cleanup cleared so no outgoing scene gets cleanup().
    if (scene == nullptr) {
        return;
    }
    m_sendCleanupToScene = false;
    m_scenesStack->addObject(scene);
    m_nextScene = scene;
    startAnimation();
}

void GEDirector::replaceScene(GEScene* scene) {
    if (scene == nullptr) {
        return;
    }
    const unsigned int count = m_scenesStack->count();
    if (count == 0) {
        // Nothing runs yet: the replacement is the first scene.
        m_scenesStack->addObject(scene);
    } else {
        // Swaps the top of the stack: with three scenes, index 2 is replaced and the array
        // releases its old scene.
        m_scenesStack->replaceObjectAtIndex(count - 1, scene);
    }
    // Setting cleanup means the outgoing scene gets cleanup() as well as onExit() at the switch.
    m_sendCleanupToScene = true;
    m_nextScene = scene;
}

// Called from drawScene when a scene is queued. It exits the outgoing scene, moves the director's
// reference to the next scene and enters it, with special handling for transition scenes.
void GEDirector::setNextScene() {
    auto* runningTransition = dynamic_cast<GETransitionScene*>(m_runningScene);
    const bool newIsTransition = dynamic_cast<GETransitionScene*>(m_nextScene) != nullptr;
    // A transition's own incoming scene entered when the transition did.
    const bool enteredAlready = runningTransition != nullptr && runningTransition->getInScene() == m_nextScene;
    // A transition cut short by another scene: its incoming scene entered with
    // it and must leave with it, or it would stay entered for good.
    GEScene* abandoned = runningTransition != nullptr && !enteredAlready && !newIsTransition
                             ? runningTransition->getInScene()
                             : nullptr;

    // A transition takes the running scene over: it exits it itself.
    if (m_runningScene != nullptr && !newIsTransition) {
        m_runningScene->onExit();
        if (m_sendCleanupToScene) {
            m_runningScene->cleanup();
        }
    }
    if (abandoned != nullptr && abandoned->isRunning()) {
        abandoned->onExit();
        if (m_sendCleanupToScene) {
            abandoned->cleanup();
        }
    }
    // Retain first: the outgoing and the incoming scene may be the same one.
    m_nextScene->retain();
    if (m_runningScene != nullptr) {
        m_runningScene->release();
    }
    m_runningScene = m_nextScene;
    // m_nextScene never held a reference of its own, so clearing it needs no release.
    m_nextScene = nullptr;

    // A transition that replaces a running transition is left as it always was.
    const bool enters = runningTransition == nullptr || (!enteredAlready && !newIsTransition);
    // For example, when a transition finishes and hands over to its own incoming scene,
    // enteredAlready is true, so that scene gets neither onEnter nor onEnterTransitionFinished a
    // second time.
    if (enters && m_runningScene != nullptr) {
        m_runningScene->onEnter();
        m_runningScene->onEnterTransitionFinished();
    }
}

// --- Frames --------------------------------------------------------------

void GEDirector::calculateDeltaTime() {
    GETimeValue current{0, 0};
    // The clock is read before anything else, so m_lastUpdate marks the start of this frame.
    now(&current);
    // A requested zero step is used for one frame, then the flag clears.
    if (m_nextDeltaTimeZero) {
        m_deltaTime = 0.0f;
        m_nextDeltaTimeZero = false;
    } else {
        m_deltaTime = secondsBetween(m_lastUpdate, current);
        // A clock that stepped back must not run time backwards.
        if (!(m_deltaTime > 0.0f)) {
            // The negated test also turns a NaN or an exact zero into 0.
            m_deltaTime = 0.0f;
        }
    }
    m_lastUpdate = current;
}

void GEDirector::drawScene() {
    calculateDeltaTime();

    if (!m_paused) {
        // Updates run before a queued scene is switched in, so this frame's updates act on the
        // scene that was already running.
        m_scheduler->update(m_deltaTime);
    }

    GERenderHooks* hooks = GERenderHooks::installed();
    if (m_openGLView != nullptr && hooks != nullptr) {
        hooks->clearBuffers();
    }

    if (m_nextScene != nullptr) {
        setNextScene();
    }

    // The push and pop bracket all drawing, so every frame starts from the same model-view matrix.
    matrixPush();
    if (m_runningScene != nullptr) {
        drawRunningScene(hooks);
    }
    if (m_notificationNode != nullptr) {
        m_notificationNode->visit();
    }
    if (m_displayStats) {
        showStats();
    }
    matrixPop();

    // Counts every frame drawn, paused or not.
    m_totalFrames++;

    if (m_openGLView != nullptr) {
        m_openGLView->swapBuffers();
    }

    if (m_displayStats) {
        GETimeValue current{0, 0};
        now(&current);
        // Measures the time from this frame's start to after the swap; showStats displays it at
        // its next refresh.
        m_secondsPerFrame = secondsBetween(m_lastUpdate, current);
    }
}

// Draws the running scene either through the renderer's kept picture, when the still-frame plan
// allows, or whole with an occluder search.
void GEDirector::drawRunningScene(GERenderHooks* hooks) {
    // Pixels nobody reads are worth neither a picture nor a search for what
    // covers them.
    const bool pixelsRead = m_openGLView == nullptr || !m_openGLView->areFramePixelsUnread();
    // A node drew what last frame's sketch left out: the sketch cannot be
    // trusted with this frame either, though it is made (to learn whether
    // that node still draws).
    const bool sketchMissedADraw = m_drawLeftOutOfSketch;
    m_drawLeftOutOfSketch = false;
    // A sketch is made only when hooks exist, the pixels are read and still frames are enabled.
    // noteDrawLeftOutOfSketch acts only while this flag is true.
    m_sketching = hooks != nullptr && pixelsRead && m_stillFramesEnabled;
    if (m_sketching) {
        hooks->sketch(m_runningScene, m_sketch);
        const StillFrames::Plan plan = m_stillFrames.plan(m_sketch);
        if (sketchMissedADraw) {
            // The picture is dropped, and the frame falls through to a whole draw.
            m_stillFrames.forgetPicture();
        } else if (plan.way != StillFrames::Way::kWhole) {
            // True means the renderer drew the frame itself, so the full visit is skipped. The
            // last argument asks for a fresh picture.
            if (hooks->drawThroughPicture(m_runningScene, plan.box, plan.way == StillFrames::Way::kNewPicture)) {
                m_sketching = false;
                return;
            }
            // The renderer did not draw through the picture, so the picture is dropped and the
            // frame is drawn whole.
            m_stillFrames.forgetPicture();
        }
    }
    if (hooks != nullptr && pixelsRead) {
        // Occluders are found before the visit and cleared after it, so none carry into the next
        // frame.
        hooks->findOccluders(m_runningScene);
    }
    m_runningScene->visit();
    GEOccluders::shared().clear();
    m_sketching = false;
}

void GEDirector::noteDrawLeftOutOfSketch(const GENode* node) {
    // Only a frame that was sketched can have left a draw out.
    if (!m_sketching) {
        return;
    }
    // Only the first report is logged; nothing in this file clears m_drawLeftOutReported.
    if (!m_drawLeftOutReported) {
        m_drawLeftOutReported = true;
        GELogDebug("GEDirector: a %s draws what the frame's sketch leaves out; frames are drawn whole while it shows",
                   typeid(*node).name());
    }
    // The next drawRunningScene reads and clears this flag, then forgets the picture.
    m_drawLeftOutOfSketch = true;
}

void GEDirector::setStillFramesEnabled(bool enabled) {
    m_stillFramesEnabled = enabled;
    // Resetting drops any kept plan or picture, so toggling starts over.
    m_stillFrames.reset();
}

void GEDirector::showStats() {
    // Counts every frame. Once more than 0.1 s has built up, for example 7 frames over 0.1166 s,
    // the rate becomes 7 / 0.1166 ≈ 60.0.
    m_frames++;
    m_accumDt += m_deltaTime;
    GERenderHooks* hooks = GERenderHooks::installed();
    if (m_fpsLabel != nullptr && m_spfLabel != nullptr && m_drawsLabel != nullptr && hooks != nullptr) {
        // Formatting and rendering the texts is costly: only a few times a second.
        if (m_accumDt > kStatsUpdateInterval) {
            std::snprintf(m_statsText, sizeof m_statsText, "%.3f", static_cast<double>(m_secondsPerFrame));
            hooks->setStatsLabelText(m_spfLabel, m_statsText);
            m_frameRate = static_cast<float>(m_frames) / m_accumDt;
            m_frames = 0;
            m_accumDt = 0.0f;
            std::snprintf(m_statsText, sizeof m_statsText, "%.1f", static_cast<double>(m_frameRate));
            hooks->setStatsLabelText(m_fpsLabel, m_statsText);
            // The draw count shown covers only the frame since the last showStats call, because
            // the count is reset at the end of every call.
            std::snprintf(m_statsText, sizeof m_statsText, "%4lu", getNumberOfDraws());
            hooks->setStatsLabelText(m_drawsLabel, m_statsText);
        }
        // The labels are visited every frame, even when their text was not refreshed.
        m_drawsLabel->visit();
        m_fpsLabel->visit();
        m_spfLabel->visit();
    }
    resetNumberOfDraws();
}

void GEDirector::releaseStatsLabels() {
    // Each pointer is cleared after its release, so a later call, such as the destructor's after
    // purgeDirector, does nothing.
    for (GENode** label : {&m_fpsLabel, &m_spfLabel, &m_drawsLabel}) {
        if (*label != nullptr) {
            (*label)->release();
            *label = nullptr;
        }
    }
}

void GEDirector::createStatsLabel() {
    // Rebuilding the labels releases the existing ones and purges the file caches.
    if (m_fpsLabel != nullptr && m_spfLabel != nullptr) {
        releaseStatsLabels();
        GEFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // The labels are the renderer's: without it there are none.
    GERenderHooks* hooks = GERenderHooks::installed();
    if (hooks == nullptr) {
        return;
    }
    m_fpsLabel = hooks->createStatsLabel("00.0");
    m_spfLabel = hooks->createStatsLabel("0.000");
    m_drawsLabel = hooks->createStatsLabel("000");
    const GEPoint origin = getVisibleOrigin();
    // Rows from the bottom: fps sits at the visible origin, seconds per frame 20 points up and
    // draws 40 points up. Each label is offset by half its content size.
    const float rowOffsets[] = {40.0f, 20.0f, 0.0f};
    GENode* rows[] = {m_drawsLabel, m_spfLabel, m_fpsLabel};
    for (int i = 0; i < 3; ++i) {
        if (rows[i] == nullptr) {
            continue;
        }
        // The director keeps its own reference to each label, which releaseStatsLabels drops.
        rows[i]->retain();
        const GESize& size = rows[i]->getContentSize();
        rows[i]->setPosition(origin.x + size.width / 2.0f, origin.y + size.height / 2.0f + rowOffsets[i]);
    }
}

void GEDirector::pause() {
    if (m_paused) {
        return;
    }
    // The active interval is kept for resume. The early return means a second pause cannot
    // overwrite it with the paused interval.
    m_oldAnimationInterval = m_animationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_paused = true;
}

void GEDirector::resume() {
    if (!m_paused) {
        return;
    }
    setAnimationInterval(m_oldAnimationInterval);
    // m_lastUpdate restarts at the current time, so the next delta counts only from the resume and
    // a 10 s pause adds nothing to it.
    now(&m_lastUpdate);
    m_paused = false;
    m_deltaTime = 0.0f;
}

// --- View and projection -------------------------------------------------

void GEDirector::setOpenGLView(GEEGLView* view) {
    if (view == m_openGLView) {
        return;
    }
    // The GL view is the platform's single instance and outlives us: it is
    // used here, never deleted.
    m_openGLView = view;
    if (view == nullptr) {
        return;
    }
    // The pixel size is the point size times the scale, so 480×320 at scale 2 gives 960×640. The
    // sizes are set before the labels and the projection that use them.
    m_winSizeInPoints = view->getDesignResolutionSize();
    m_winSizeInPixels.setSize(m_winSizeInPoints.width * m_contentScaleFactor,
                                m_winSizeInPoints.height * m_contentScaleFactor);
    createStatsLabel();
    setGLDefaultValues();
    // A scale of 1 is not passed to the view. Any other scale is passed, and the view reports
    // whether it supports it.
    if (m_contentScaleFactor != 1.0f) {
        m_isContentScaleSupported = view->setContentScaleFactor(m_contentScaleFactor);
    }
    // Touches from the view go to the touch dispatcher, which is switched on to dispatch them.
    view->setTouchDelegate(m_touchDispatcher);
    if (m_touchDispatcher != nullptr) {
        m_touchDispatcher->setDispatchEvents(true);
    }
}

void GEDirector::setContentScaleFactor(float scaleFactor) {
    if (scaleFactor == m_contentScaleFactor) {
        return;
    }
    m_contentScaleFactor = scaleFactor;
    m_winSizeInPixels.setSize(m_winSizeInPoints.width * scaleFactor, m_winSizeInPoints.height * scaleFactor);
    if (m_openGLView != nullptr) {
        m_isContentScaleSupported = m_openGLView->setContentScaleFactor(scaleFactor);
    }
    // Reloads the projection so the matrices follow the new pixel size.
    setProjection(m_projection);
}

void GEDirector::reshapeProjection(const GESize&) {
    // The size argument is unused; the design size is read back from the view.
    if (m_openGLView == nullptr) {
        return;
    }
    m_winSizeInPoints = m_openGLView->getDesignResolutionSize();
    m_winSizeInPixels.setSize(m_winSizeInPoints.width * m_contentScaleFactor,
                                m_winSizeInPoints.height * m_contentScaleFactor);
    setProjection(m_projection);
}

void GEDirector::setGLDefaultValues() {
    // Sets the default state, then the projection, then the clear colour. Without hooks only the
    // projection is set.
    GERenderHooks* hooks = GERenderHooks::installed();
    if (hooks != nullptr) {
        hooks->setDefaultState();
    }
    setProjection(m_projection);
    if (hooks != nullptr) {
        hooks->setDefaultClearColor();
    }
}

void GEDirector::setProjection(Projection projection) {
    const GESize& size = m_winSizeInPoints;
    const GESize& pixels = m_winSizeInPixels;
    if (m_openGLView != nullptr) {
        // The viewport always spans the whole window in points.
        m_openGLView->setViewPortInPoints(0.0f, 0.0f, size.width, size.height);
    }

    switch (projection) {
        case kProjection2D: {
            Mat4 ortho;
            matrixMode(kMatrixModeProjection);
            matrixLoadIdentity();
            // Dividing pixels by the scale gives points: 960×640 at scale 2 spans 0..480 by
            // 0..320, with depth -1024..1024.
            mat4Orthographic(&ortho, 0.0f, pixels.width / m_contentScaleFactor, 0.0f,
                             pixels.height / m_contentScaleFactor, -1024.0f, 1024.0f);
            matrixMultiply(&ortho);
            matrixMode(kMatrixModeModelView);
            matrixLoadIdentity();
            break;
        }
        case kProjection3D: {
            // For example, 640 pixels high at scale 2 gives zEye = 640 / 1.1566 / 2 ≈ 276.7, and
            // the far plane is twice that.
            const float zEye = pixels.height / 1.1566f / m_contentScaleFactor;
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
            // The eye sits over the window's centre at zEye and looks straight down at z = 0 with
            // +Y up.
            vec3Fill(&eye, size.width / 2.0f, size.height / 2.0f, zEye);
            vec3Fill(&center, size.width / 2.0f, size.height / 2.0f, 0.0f);
            vec3Fill(&up, 0.0f, 1.0f, 0.0f);
            Mat4 lookAt;
            mat4LookAt(&lookAt, &eye, &center, &up);
            matrixMultiply(&lookAt);
            break;
        }
        case kProjectionCustom:
            // The custom case loads nothing itself, so without a delegate the matrices stay as
            // they were.
            if (m_projectionDelegate != nullptr) {
                m_projectionDelegate->updateProjection();
            }
            break;
    }
    // The projection is recorded for every case, and the renderer is told only after the matrices
    // are set.
    m_projection = projection;
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->projectionChanged(projection);
    }
}

GESize GEDirector::getWinSize() const { return m_winSizeInPoints; }

GESize GEDirector::getWinSizeInPixels() const { return m_winSizeInPixels; }

GESize GEDirector::getVisibleSize() const {
    if (m_openGLView != nullptr) {
        return m_openGLView->getVisibleSize();
    }
    // Without a view the visible size and origin are zero.
    return GESizeZero;
}

GEPoint GEDirector::getVisibleOrigin() const {
    if (m_openGLView != nullptr) {
        return m_openGLView->getVisibleOrigin();
    }
    return GEPointZero;
}

GEPoint GEDirector::convertToGL(const GEPoint& point) const {
    // Flips the y axis: in a window 320 points high, y = 20 becomes 300.
    return GEPoint(point.x, m_winSizeInPoints.height - point.y);
}

// --- Purging -------------------------------------------------------------

void GEDirector::purgeCachedData() {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->purgeUnusedData();
    }
    GEFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void GEDirector::purgeDirector() {
    // Unscheduling comes first, so no update runs against scenes that are being torn down.
    m_scheduler->unscheduleAll();
    if (m_touchDispatcher != nullptr) {
        m_touchDispatcher->removeAllDelegates();
    }

    if (m_runningScene != nullptr) {
        m_runningScene->onExit();
        m_runningScene->cleanup();
        m_runningScene->release();
    }
    m_runningScene = nullptr;
    // m_nextScene holds no reference of its own, so it is simply cleared, and emptying the stack
    // releases what the stack held.
    m_nextScene = nullptr;
    m_scenesStack->removeAllObjects();

    stopAnimation();

    releaseStatsLabels();
    setDelegate(nullptr);
    // The renderer's picture goes with its caches below.
    m_stillFrames.reset();
    m_drawLeftOutOfSketch = false;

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

    if (m_openGLView != nullptr) {
        // The view is ended and forgotten but not deleted, so drawing again needs another
        // setOpenGLView.
        m_openGLView->end();
        m_openGLView = nullptr;
    }
}

}  // namespace engine
