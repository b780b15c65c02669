#pragma once

#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GLRenderHooks.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/support/EngineState.h"

namespace enginetest {

// The headless view plus the renderer's hooks in the director, a fresh state
// cache, matrix stacks and shader cache; every drawing cache is emptied after.
class RenderTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A suite without GL may have left a shader cache made with no context.
        engine::GEShaderCache::purgeSharedShaderCache();
        engine::GLRenderHooks::install();
        engine::glStateCacheInvalidate();
        engine::resetNumberOfDraws();
    }

    void TearDown() override {
        testsupport::forgetDrawingCaches();
        resetGL();
    }

    // The shared director, drawing to the headless view at its full size, one
    // pixel a point, whatever design resolution an earlier test left.
    static engine::GEDirector* directorOnHeadlessView() {
        engine::GEDirector* director = engine::GEDirector::sharedDirector();
        engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
        glView->setFrameSize(kHeadlessWidth, kHeadlessHeight);
        glView->setDesignResolutionSize(kHeadlessWidth, kHeadlessHeight, engine::kResolutionExactFit);
        director->setOpenGLView(glView);
        return director;
    }

    // A 2-D projection of one unit per pixel, origin at the bottom left.
    static void usePixelProjection() {
        engine::Mat4 ortho;
        engine::matrixMode(engine::kMatrixModeProjection);
        engine::matrixLoadIdentity();
        engine::matrixMultiply(engine::mat4Orthographic(&ortho, 0, kHeadlessWidth, 0, kHeadlessHeight, -1024, 1024));
        engine::matrixMode(engine::kMatrixModeModelView);
        engine::matrixLoadIdentity();
    }
};

}  // namespace enginetest
