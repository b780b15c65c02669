#pragma once

#include <string>

#include "engine/core/GEObject.h"
#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"

namespace engine {

class GETexture2D;

// A named rectangle of a texture with the trimming of a sprite sheet. Every
// geometry value is kept in points and in pixels.
class GESpriteFrame : public GEObject {
public:
    GESpriteFrame();
    ~GESpriteFrame() override;

    // Rect in points.
    static GESpriteFrame* createWithTexture(GETexture2D* texture, const GERect& rect);
    // All in pixels.
    static GESpriteFrame* createWithTexture(GETexture2D* texture, const GERect& rect, bool rotated,
                                            const GEPoint& offset, const GESize& originalSize);

    bool initWithTexture(GETexture2D* texture, const GERect& rect);
    bool initWithTexture(GETexture2D* texture, const GERect& rect, bool rotated, const GEPoint& offset,
                         const GESize& originalSize);
    bool initWithTextureFilename(const char* filename, const GERect& rect, bool rotated, const GEPoint& offset,
                                 const GESize& originalSize);

    GEObject* copyWithZone(GEZone* zone) override;

    // The frame's texture; a frame that only names its file loads it from the
    // texture cache without keeping it.
    GETexture2D* getTexture();
    void setTexture(GETexture2D* texture);

    const GEPoint& getOffset() const { return m_offset; }
    const GESize& getOriginalSize() const { return m_originalSize; }
    const GERect& getRectInPixels() const { return m_rectInPixels; }
    bool isRotated() const { return m_rotated; }
    const GERect& getRect() const { return m_rect; }
    const GEPoint& getOffsetInPixels() const { return m_offsetInPixels; }
    const GESize& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }
    const std::string& getTextureFilename() const { return m_textureFilename; }
    // Every texel of the frame's rectangle is fully opaque (as its sheet
    // says): a sprite showing it may draw without blending.
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }

private:
    void setGeometry(const GERect& rect, bool rotated, const GEPoint& offset, const GESize& originalSize);

    GEPoint m_offset;
    GESize m_originalSize;
    GERect m_rectInPixels;
    bool m_rotated;
    GERect m_rect;
    GEPoint m_offsetInPixels;
    GESize m_originalSizeInPixels;
    GETexture2D* m_texture;
    std::string m_textureFilename;
    bool m_opaque = false;
};

}  // namespace engine
