#pragma once

#include <functional>

#include "engine/core/GEObject.h"
#include "engine/core/GEPoint.h"
#include "engine/core/GESize.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/StillFrames.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/GETime.h"

namespace engine {

class GEAccelerometer;
class GEActionManager;
class GEArray;
class GEEGLView;
class GEEGLViewProtocol;
class GEKeypadDispatcher;
class GENode;
class GERenderHooks;
class GEScene;
class GEScheduler;
class GETouchDispatcher;

// Updates the projection when the director's projection is custom.
class GEDirectorDelegate : public GEObject {
public:
    virtual void updateProjection() = 0;
};

// The single conductor of the engine: owns the scheduler and the action
// manager, keeps the running scene and the one that replaces it, measures the
// time between frames and draws one frame per display refresh.
class GEDirector : public GEObject, public TypeInfo {
public:
    enum Projection {
        kProjection2D = 0,
        kProjection3D = 1,
        kProjectionCustom = 2,
    };

    // Where the director reads the time of day; tests inject a clock here.
    using TimeSource = std::function<void(GETimeValue*)>;

    GEDirector();
    ~GEDirector() override;

    static GEDirector* sharedDirector();

    virtual bool init();
    long getClassTypeInfo() override;

    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    virtual GEScheduler* getScheduler();
    virtual void setScheduler(GEScheduler* scheduler);
    virtual GEActionManager* getActionManager();
    virtual void setActionManager(GEActionManager* actionManager);
    virtual GETouchDispatcher* getTouchDispatcher();
    virtual void setTouchDispatcher(GETouchDispatcher* touchDispatcher);
    virtual GEKeypadDispatcher* getKeypadDispatcher();
    virtual void setKeypadDispatcher(GEKeypadDispatcher* keypadDispatcher);
    virtual GEAccelerometer* getAccelerometer();
    // Takes ownership of the wrapper; the old one is deleted.
    virtual void setAccelerometer(GEAccelerometer* accelerometer);

    void runWithScene(GEScene* scene);
    void replaceScene(GEScene* scene);
    void pause();
    void resume();
    void purgeDirector();
    void purgeCachedData();
    void drawScene();

    void setOpenGLView(GEEGLView* view);
    GEEGLView* getOpenGLView() const { return m_openGLView; }
    void setContentScaleFactor(float scaleFactor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // Called by the view after a layout; the size is taken from the view.
    void reshapeProjection(const GESize& newWindowSize);
    void setProjection(Projection projection);
    Projection getProjection() const { return m_projection; }
    void setGLDefaultValues();
    void createStatsLabel();

    GESize getWinSize() const;
    GESize getWinSizeInPixels() const;
    GESize getVisibleSize() const;
    GEPoint getVisibleOrigin() const;
    // View points (origin top left) to GL points (origin bottom left).
    GEPoint convertToGL(const GEPoint& point) const;

    GEScene* getRunningScene() const { return m_runningScene; }
    // The scene that replaces the running one at the next frame, or null.
    GEScene* getNextScene() const { return m_nextScene; }
    // Whether the scene being replaced is cleaned up as it leaves.
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }
    double getAnimationInterval() const { return m_animationInterval; }
    bool isPaused() const { return m_paused; }
    bool isDisplayStats() const { return m_displayStats; }
    void setDisplayStats(bool displayStats) { m_displayStats = displayStats; }
    float getDeltaTime() const { return m_deltaTime; }
    unsigned int getTotalFrames() const { return m_totalFrames; }
    void setDelegate(GEDirectorDelegate* delegate);

    // An empty source restores the system clock.
    void setTimeSource(TimeSource source);

    // On by default: where a frame's draws are those of the picture kept of
    // an earlier frame, their pixels are not drawn again (StillFrames). Off,
    // every frame is drawn whole.
    void setStillFramesEnabled(bool enabled);
    // A node drew what the frame's sketch left out (its class draws without
    // sketching it): the next frame is drawn whole, and so on while it shows.
    void noteDrawLeftOutOfSketch(const GENode* node);

    GEDirector(const GEDirector&) = delete;
    GEDirector& operator=(const GEDirector&) = delete;

protected:
    void calculateDeltaTime();
    void setNextScene();
    void showStats();
    void releaseStatsLabels();
    void now(GETimeValue* value) const;
    // The view applied a design resolution: it becomes the window size.
    static void designResolutionChanged(GEEGLViewProtocol* view);
    // Draws the running scene, through the kept picture where it serves.
    void drawRunningScene(GERenderHooks* hooks);

    GEScheduler* m_scheduler;
    GEActionManager* m_actionManager;
    GETouchDispatcher* m_touchDispatcher;
    GEKeypadDispatcher* m_keypadDispatcher;
    GEAccelerometer* m_accelerometer;
    bool m_purgeDirectorInNextLoop;
    GEEGLView* m_openGLView;
    double m_animationInterval;
    double m_oldAnimationInterval;
    bool m_displayStats;
    float m_accumDt;
    float m_frameRate;
    // The renderer's text labels, made by createStatsLabel when the view is
    // set; without them showStats only keeps the draw counter honest.
    GENode* m_fpsLabel;
    GENode* m_spfLabel;
    GENode* m_drawsLabel;
    bool m_paused;
    unsigned int m_totalFrames;
    unsigned int m_frames;
    float m_secondsPerFrame;
    GEScene* m_runningScene;
    GEScene* m_nextScene;
    bool m_sendCleanupToScene;
    GEArray* m_scenesStack;
    GETimeValue m_lastUpdate;
    float m_deltaTime;
    bool m_nextDeltaTimeZero;
    Projection m_projection;
    GESize m_winSizeInPoints;
    GESize m_winSizeInPixels;
    float m_contentScaleFactor;
    char m_statsText[10];
    GENode* m_notificationNode;
    GEDirectorDelegate* m_projectionDelegate;
    bool m_isContentScaleSupported;

private:
    bool m_initialised;
    TimeSource m_timeSource;
    bool m_stillFramesEnabled = true;
    bool m_drawLeftOutOfSketch = false;
    bool m_drawLeftOutReported = false;
    // The frame being drawn was sketched, and is drawn whole.
    bool m_sketching = false;
    GEFrameSketch m_sketch;
    StillFrames m_stillFrames;
};

}  // namespace engine
