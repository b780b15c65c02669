#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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
    // The largest part of the frame whose texels are all opaque (as its
    // sheet says), in pixels from the top left of the frame's rectangle;
    // empty when there is none. A sprite draws it without blending.
    const GERect& getOpaqueRectInPixels() const { return m_opaqueRectInPixels; }
    void setOpaqueRectInPixels(const GERect& rect) { m_opaqueRectInPixels = rect; }
    // A frame has at most this many inked parts.
    static constexpr std::size_t kMostInkRects = 8;
    // The parts of a mostly clear frame that hold all its ink (as its sheet
    // says), apart, in pixels from the top left of its rectangle; none for
    // most frames. A sprite blends those parts only.
    const std::vector<GERect>& getInkRectsInPixels() const { return m_inkRectsInPixels; }
    void setInkRectsInPixels(std::vector<GERect> rects) { m_inkRectsInPixels = std::move(rects); }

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
    GERect m_opaqueRectInPixels;
    std::vector<GERect> m_inkRectsInPixels;
};

}  // namespace engine
