/*
 * Implements the engine's render hooks over OpenGL ES. Every hook that changes what a queued draw
 * would hit (clear, default state, viewport, scissor, purges, state invalidation) first flushes
 * the shared QuadBatch, so held quads draw under the state they were queued with. install
 * registers a single static instance and turns quad batching on. The full purge also releases the
 * still picture and each shared renderer cache.
 */
#include "engine/render/GLRenderHooks.h"

#include <GLES2/gl2.h>

#include "engine/core/GEFrameSketch.h"
#include "engine/core/GENode.h"
#include "engine/core/GEOccluders.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "engine/render/QuadBatch.h"

namespace engine {

void GLRenderHooks::install() {
    // Function-local static, so every call passes the address of the same object.
    static GLRenderHooks hooks;
    GERenderHooks::install(&hooks);
    // Held quads are safe now: every frame's end and every read flushes them.
    QuadBatch::shared().setEnabled(true);
}

void GLRenderHooks::clearBuffers() {
    QuadBatch::shared().flush();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderHooks::setDefaultState() {
    QuadBatch::shared().flush();
    glStateCacheEnable(kGEGLServerState_AlphaBlend);
    // Premultiplied-alpha blending: the source colour is already scaled by its alpha, and the
    // destination keeps one minus that alpha.
    glStateCacheBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
}

void GLRenderHooks::setDefaultClearColor() { glClearColor(0.0f, 0.0f, 0.0f, 1.0f); }

void GLRenderHooks::projectionChanged(int projection) { notifyProjectionChanged(projection); }

void GLRenderHooks::setViewport(int x, int y, int width, int height) {
    QuadBatch::shared().flush();
    glViewport(x, y, width, height);
}

void GLRenderHooks::setScissorBox(int x, int y, int width, int height) {
    QuadBatch::shared().flush();
    glScissor(x, y, width, height);
}

GENode* GLRenderHooks::createStatsLabel(const char* text) { return GELabelTTF::create(text, "Arial", 24.0f); }

void GLRenderHooks::setStatsLabelText(GENode* label, const char* text) {
    // The cast relies on label having come from createStatsLabel, which makes a GELabelTTF.
    static_cast<GELabelTTF*>(label)->setString(text);
}

void GLRenderHooks::purgeUnusedData() {
    QuadBatch::shared().flush();
    GELabelBMFont::purgeConfigurationCache();
    GETextureCache::sharedTextureCache()->removeUnusedTextures();
}

void GLRenderHooks::purgeSharedCaches() {
    QuadBatch::shared().flush();
    m_stillPicture.release();
    GELabelBMFont::purgeConfigurationCache();
    GEAnimationCache::purgeSharedAnimationCache();
    GESpriteFrameCache::purgeSharedSpriteFrameCache();
    GETextureCache::purgeSharedTextureCache();
    GEShaderCache::purgeSharedShaderCache();
    GEConfiguration::purgeConfiguration();
}

void GLRenderHooks::invalidateState() {
    QuadBatch::shared().flush();
    glStateCacheInvalidate();
    // A purge may come with a new context: the picture's names would be its.
    m_stillPicture.release();
}

void GLRenderHooks::findOccluders(GENode* root) {
    GEOccluders& occluders = GEOccluders::shared();
    // Occluders are collected against the framebuffer the frame is drawing into, then gathered by
    // walking the node tree from the root.
    occluders.begin(FramePixels::currentTarget());
    root->findOccluders(occluders);
}

void GLRenderHooks::sketch(GENode* root, GEFrameSketch& sketch) {
    GLint viewport[4];
    // The sketch is bounded by the live GL viewport (x, y, width, height), read back from GL
    // rather than tracked here.
    glGetIntegerv(GL_VIEWPORT, viewport);
    sketch.begin({viewport[0], viewport[1], viewport[2], viewport[3]});
    root->sketch(sketch);
}

bool GLRenderHooks::drawThroughPicture(GENode* root, const GEOccluders::Box& box, bool newPicture) {
    return m_stillPicture.draw(root, box, newPicture);
}

// Exposes the batch's flush to the core through the hooks interface.
void GLRenderHooks::flushDraws() { QuadBatch::shared().flush(); }

}  // namespace engine
