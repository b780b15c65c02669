/*
 * Describes one rectangle of a texture, with the offset, original size and rotation that describe
 * its trimming, and keeps each of these both in pixels and in points divided by the director's
 * content scale factor. Every init path ends in setGeometry, which stores the pixel values and
 * derives the point values. A frame can either hold a retained texture or hold only a file name,
 * which getTexture resolves through the texture cache when asked.
 */
#include "engine/render/GESpriteFrame.h"

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"

namespace engine {

GESpriteFrame::GESpriteFrame() : m_rotated(false), m_texture(nullptr) {}

GESpriteFrame::~GESpriteFrame() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

GESpriteFrame* GESpriteFrame::createWithTexture(GETexture2D* texture, const GERect& rect) {
    return createInitialised<GESpriteFrame>([&](GESpriteFrame* frame) {
        return frame->initWithTexture(texture, rect);
    });
}

GESpriteFrame* GESpriteFrame::createWithTexture(GETexture2D* texture, const GERect& rect, bool rotated,
                                                const GEPoint& offset, const GESize& originalSize) {
    return createInitialised<GESpriteFrame>([&](GESpriteFrame* frame) {
        return frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    });
}

bool GESpriteFrame::initWithTexture(GETexture2D* texture, const GERect& rect) {
    // The rect comes in points and is turned into pixels: at scale 2, (10,10,32,32) becomes
    // (20,20,64,64). It is then treated as unrotated, with no offset, and with its own size as the
    // original size.
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    const GERect rectInPixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                              rect.size.height * scale);
    return initWithTexture(texture, rectInPixels, false, GEPointZero, rectInPixels.size);
}

bool GESpriteFrame::initWithTexture(GETexture2D* texture, const GERect& rect, bool rotated, const GEPoint& offset,
                                    const GESize& originalSize) {
    setTexture(texture);
    setGeometry(rect, rotated, offset, originalSize);
    return true;
}

bool GESpriteFrame::initWithTextureFilename(const char* filename, const GERect& rect, bool rotated,
                                            const GEPoint& offset, const GESize& originalSize) {
    // Any texture held before is released, so a later getTexture goes through the file name
    // instead; a null name is stored as empty.
    setTexture(nullptr);
    m_textureFilename = filename != nullptr ? filename : "";
    setGeometry(rect, rotated, offset, originalSize);
    return true;
}

void GESpriteFrame::setGeometry(const GERect& rect, bool rotated, const GEPoint& offset, const GESize& originalSize) {
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    m_rectInPixels = rect;
    // Point values are the pixel values divided by the scale: (20,20,64,64) at scale 2 becomes
    // (10,10,32,32).
    m_rect = GERect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale, rect.size.height / scale);
    m_offsetInPixels = offset;
    m_offset = GEPoint(offset.x / scale, offset.y / scale);
    m_originalSizeInPixels = originalSize;
    m_originalSize = GESize(originalSize.width / scale, originalSize.height / scale);
    m_rotated = rotated;
}

GEObject* GESpriteFrame::copyWithZone(GEZone*) {
    auto* copy = new GESpriteFrame();
    // The copy is rebuilt from the pixel values, so its point values are derived again from the
    // current scale factor.
    copy->initWithTextureFilename(m_textureFilename.c_str(), m_rectInPixels, m_rotated, m_offsetInPixels,
                                  m_originalSizeInPixels);
    copy->setTexture(m_texture);
    copy->setOpaqueRectInPixels(m_opaqueRectInPixels);
    copy->setInkRectsInPixels(m_inkRectsInPixels);
    return copy;
}

GETexture2D* GESpriteFrame::getTexture() {
    if (m_texture != nullptr) {
        return m_texture;
    }
    if (!m_textureFilename.empty()) {
        // The cached texture is returned without being retained or stored, so each call goes back
        // to the cache.
        return GETextureCache::sharedTextureCache()->addImage(m_textureFilename.c_str());
    }
    return nullptr;
}

void GESpriteFrame::setTexture(GETexture2D* texture) {
    if (texture != nullptr) {
        // The new texture is retained before the old one is released, so passing in the texture
        // already held does not free it.
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
}

}  // namespace engine
