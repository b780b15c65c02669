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

    const GEPoint& getOffset() const { return m_obOffset; }
    const GESize& getOriginalSize() const { return m_obOriginalSize; }
    const GERect& getRectInPixels() const { return m_obRectInPixels; }
    bool isRotated() const { return m_bRotated; }
    const GERect& getRect() const { return m_obRect; }
    const GEPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    const GESize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

private:
    void setGeometry(const GERect& rect, bool rotated, const GEPoint& offset, const GESize& originalSize);

    GEPoint m_obOffset;
    GESize m_obOriginalSize;
    GERect m_obRectInPixels;
    bool m_bRotated;
    GERect m_obRect;
    GEPoint m_obOffsetInPixels;
    GESize m_obOriginalSizeInPixels;
    GETexture2D* m_pobTexture;
    std::string m_strTextureFilename;
};

}  // namespace engine
