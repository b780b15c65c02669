#include "engine/render/GESpriteFrame.h"

#include "engine/core/GEDirector.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"

namespace engine {

namespace {

float contentScaleFactor() {
    return GEDirector::sharedDirector()->getContentScaleFactor();
}

}  // namespace

GESpriteFrame::GESpriteFrame() : m_bRotated(false), m_pobTexture(nullptr) {}

GESpriteFrame::~GESpriteFrame() {
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
}

GESpriteFrame* GESpriteFrame::createWithTexture(GETexture2D* texture, const GERect& rect) {
    auto* frame = new GESpriteFrame();
    frame->initWithTexture(texture, rect);
    frame->autorelease();
    return frame;
}

GESpriteFrame* GESpriteFrame::createWithTexture(GETexture2D* texture, const GERect& rect, bool rotated,
                                                const GEPoint& offset, const GESize& originalSize) {
    auto* frame = new GESpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool GESpriteFrame::initWithTexture(GETexture2D* texture, const GERect& rect) {
    const float scale = contentScaleFactor();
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
    setTexture(nullptr);
    m_strTextureFilename = filename != nullptr ? filename : "";
    setGeometry(rect, rotated, offset, originalSize);
    return true;
}

void GESpriteFrame::setGeometry(const GERect& rect, bool rotated, const GEPoint& offset, const GESize& originalSize) {
    const float scale = contentScaleFactor();
    m_obRectInPixels = rect;
    m_obRect = GERect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale, rect.size.height / scale);
    m_obOffsetInPixels = offset;
    m_obOffset = GEPoint(offset.x / scale, offset.y / scale);
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = GESize(originalSize.width / scale, originalSize.height / scale);
    m_bRotated = rotated;
}

GEObject* GESpriteFrame::copyWithZone(GEZone*) {
    auto* copy = new GESpriteFrame();
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated, m_obOffsetInPixels,
                                  m_obOriginalSizeInPixels);
    copy->setTexture(m_pobTexture);
    return copy;
}

GETexture2D* GESpriteFrame::getTexture() {
    if (m_pobTexture != nullptr) {
        return m_pobTexture;
    }
    if (!m_strTextureFilename.empty()) {
        return GETextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    }
    return nullptr;
}

void GESpriteFrame::setTexture(GETexture2D* texture) {
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    m_pobTexture = texture;
}

}  // namespace engine
