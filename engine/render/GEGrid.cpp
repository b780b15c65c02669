/*
 * Runs a grid effect's frame. beforeDraw saves the director's projection, installs a pixel-sized
 * orthographic projection and starts capturing into the texture. afterDraw ends the capture,
 * restores the projection, applies the target's camera if it is dirty, binds the texture and calls
 * the subclass blit. initWithTexture must succeed first, since both steps use the texture and the
 * grabber.
 */
#include "engine/render/GEGrid.h"

#include <GLES2/gl2.h>

#include "engine/core/GECamera.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEGrabber.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBatch.h"

namespace engine {

GEGrid::GEGrid()
    : m_active(false), m_texture(nullptr), m_grabber(nullptr), m_directorProjection(GEDirector::kProjection2D) {}

GEGrid::~GEGrid() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
    if (m_grabber != nullptr) {
        m_grabber->release();
    }
}

bool GEGrid::initWithTexture(GETexture2D* texture) {
    if (texture == nullptr) {
        return false;
    }
    // The new texture is retained before the old one is released, so passing the same texture
    // again cannot free it.
    texture->retain();
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    if (m_grabber == nullptr) {
        m_grabber = new GEGrabber();
    }
    m_grabber->grab(m_texture);
    return true;
}

void GEGrid::beforeDraw() {
    m_directorProjection = GEDirector::sharedDirector()->getProjection();
    set2DProjection();
    m_grabber->beforeRender(m_texture);
}

void GEGrid::set2DProjection() {
    GEDirector* director = GEDirector::sharedDirector();
    const GESize pixels = director->getWinSizeInPixels();
    const float scale = director->getContentScaleFactor();
    // The size is window pixels times the content scale: 480 x 320 pixels at scale 2 gives a 960 x
    // 640 viewport and projection.
    const float width = pixels.width * scale;
    const float height = pixels.height * scale;
    QuadBatch::shared().flush();
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    matrixMode(kMatrixModeProjection);
    matrixLoadIdentity();
    Mat4 ortho;
    mat4Orthographic(&ortho, 0.0f, width, 0.0f, height, -1.0f, 1.0f);
    matrixMultiply(&ortho);
    matrixMode(kMatrixModeModelView);
    matrixLoadIdentity();
    notifyProjectionChanged(GEDirector::kProjection2D);
}

void GEGrid::afterDraw(GENode* target) {
    m_grabber->afterRender(m_texture);
    // Restores the projection recorded by beforeDraw.
    GEDirector::sharedDirector()->setProjection(m_directorProjection);
    if (target != nullptr) {
        GECamera* camera = target->getCamera();
        if (camera->isDirty()) {
            const GEPoint& anchor = target->getAnchorPointInPoints();
            // The camera's look-at is applied around the anchor point rather than the origin.
            matrixTranslate(anchor.x, anchor.y, 0.0f);
            camera->applyLookAt();
            matrixTranslate(-anchor.x, -anchor.y, 0.0f);
        }
    }
    glStateCacheBindTexture2D(m_texture->getName());
    blit();
}

}  // namespace engine
