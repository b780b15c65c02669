#pragma once

#include "engine/core/GEOccluders.h"

namespace engine {

class GEFrameSketch;
class GENode;

// What the director and the view protocol need of the renderer. The core
// draws nothing and cannot see the renderer, so the render layer installs its
// hooks here at start-up; until then these steps are skipped.
class GERenderHooks {
public:
    virtual ~GERenderHooks() = default;

    // The installed hooks, or null.
    static GERenderHooks* installed();
    // Not owned; it outlives every frame. Null uninstalls.
    static void install(GERenderHooks* hooks);

    // Clears the colour and depth buffers of the frame.
    virtual void clearBuffers() = 0;
    // Blending on with (ONE, ONE_MINUS_SRC_ALPHA) through the state cache,
    // depth test off.
    virtual void setDefaultState() = 0;
    // Black, opaque.
    virtual void setDefaultClearColor() = 0;
    virtual void projectionChanged(int projection) = 0;
    // Before the root is drawn: finds what its opaque draws will cover
    // (GEOccluders), so that the draw leaves out what lies under them.
    virtual void findOccluders(GENode* root) = 0;
    // Sketches what the root's walk will draw into the frame (GEFrameSketch).
    virtual void sketch(GENode* root, GEFrameSketch& sketch) = 0;
    // Draws the root again within the box into the picture kept of an
    // earlier frame (nothing for an empty box), or whole into a new picture,
    // then puts the picture into the frame (StillFrames). False, with
    // nothing drawn, when no picture is kept or one cannot be made.
    virtual bool drawThroughPicture(GENode* root, const GEOccluders::Box& box, bool newPicture) = 0;
    // A box in frame pixels.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void setScissorBox(int x, int y, int width, int height) = 0;

    // The statistics show as text labels: a new autoreleased one, and a new text.
    virtual GENode* createStatsLabel(const char* text) = 0;
    virtual void setStatsLabelText(GENode* label, const char* text) = 0;

    // A memory warning: caches let go of what nothing uses.
    virtual void purgeUnusedData() = 0;
    // The director's purge: every shared cache of the renderer goes.
    virtual void purgeSharedCaches() = 0;
    // The purge is over: nothing the state cache remembers holds any more.
    virtual void invalidateState() = 0;
    // Draws what the renderer still holds back: before a frame is shown or
    // its pixels are read.
    virtual void flushDraws() = 0;
};

}  // namespace engine
