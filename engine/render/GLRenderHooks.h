#pragma once

#include "engine/core/GERenderHooks.h"
#include "engine/render/StillPicture.h"

namespace engine {

// The renderer's side of the director's frame and purge, over GL, the state
// cache and the renderer's shared caches.
class GLRenderHooks : public GERenderHooks {
public:
    // Installs the one instance; call at start-up, before the director gets a
    // GL view. Installing again changes nothing.
    static void install();

    void clearBuffers() override;
    void setDefaultState() override;
    void setDefaultClearColor() override;
    void projectionChanged(int projection) override;
    void setViewport(int x, int y, int width, int height) override;
    void setScissorBox(int x, int y, int width, int height) override;
    void findOccluders(GENode* root) override;
    void sketch(GENode* root, GEFrameSketch& sketch) override;
    bool drawThroughPicture(GENode* root, const GEOccluders::Box& box, bool newPicture) override;

    // TTF labels in "Arial", size 24.
    GENode* createStatsLabel(const char* text) override;
    void setStatsLabelText(GENode* label, const char* text) override;

    void purgeUnusedData() override;
    void purgeSharedCaches() override;
    void invalidateState() override;
    void flushDraws() override;

private:
    StillPicture m_stillPicture;
};

}  // namespace engine
