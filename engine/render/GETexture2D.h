#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/GEObject.h"
#include "engine/core/GESize.h"

namespace engine {

class GEFrameSignature;

class GEGLProgram;
class GEImage;

// Pixel format codes of a texture's storage.
enum GETexture2DPixelFormat {
    kGETexture2DPixelFormat_RGBA8888 = 0,
    kGETexture2DPixelFormat_RGB888 = 1,
    kGETexture2DPixelFormat_RGB565 = 2,
    kGETexture2DPixelFormat_A8 = 3,
    kGETexture2DPixelFormat_I8 = 4,
    kGETexture2DPixelFormat_AI88 = 5,
    kGETexture2DPixelFormat_RGBA4444 = 6,
    kGETexture2DPixelFormat_RGB5A1 = 7,
    kGETexture2DPixelFormat_PVRTC4 = 8,
    kGETexture2DPixelFormat_PVRTC2 = 9,
};

// One GL texture with the sizes and flags sprites need for texture
// coordinates and blending.
class GETexture2D : public GEObject {
public:
    GETexture2D();
    ~GETexture2D() override;

    virtual int getPixelFormat();
    virtual unsigned int getPixelsWide();
    virtual unsigned int getPixelsHigh();
    virtual GLuint getName();
    virtual float getMaxS();
    virtual void setMaxS(float maxS);
    virtual float getMaxT();
    virtual void setMaxT(float maxT);
    // In points: the stored pixel size over the content scale factor.
    virtual GESize getContentSize();
    virtual GEGLProgram* getShaderProgram();
    virtual void setShaderProgram(GEGLProgram* program);

    const GESize& getContentSizeInPixels() const { return m_contentSize; }
    bool hasPremultipliedAlpha() const { return m_hasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_hasMipmaps; }
    // Gives the texture a new stamp, shared with no other texture, whenever the
    // pixels or their sampling may have changed (an upload, a draw into the
    // texture, new parameters): a still picture drawn from it knows by the stamp
    // that it is the same.
    void markContentChanged();
    // What a draw from the texture (or from none) depends on, for a frame's signature.
    static void addToSignature(const GETexture2D* texture, GEFrameSignature& signature);

    bool initWithData(const void* pixels, int pixelFormat, unsigned int pixelsWide, unsigned int pixelsHigh,
                      const GESize& contentSize);
    bool initWithImage(GEImage* image);
    bool initPremultipliedWithImage(GEImage* image, unsigned int width, unsigned int height);
    bool initWithString(const char* text, const GESize& dimensions, int horizontalAlignment, int verticalAlignment,
                        const char* fontName, float fontSize);
    bool initWithPVRFile(const char* path);

    void setNearestTexParameters();

    // The format given to decoded images with alpha.
    static int defaultAlphaPixelFormat();

    // Converts width x height source pixels of sourceBytesPerPixel (4 = R, G,
    // B, A; 3 = R, G, B) into the target format. Null when the source bytes
    // serve as they are.
    static std::unique_ptr<unsigned char[]> convertPixels(const unsigned char* source, unsigned int width,
                                                          unsigned int height, unsigned int sourceBytesPerPixel,
                                                          int targetFormat);
    // The unpack alignment for rows of width pixels in the format.
    static GLint unpackAlignmentFor(int pixelFormat, unsigned int width);
    static unsigned int bitsPerPixelForFormat(int pixelFormat);

private:
    int m_pixelFormat;
    unsigned int m_pixelsWide;
    unsigned int m_pixelsHigh;
    GLuint m_name;
    float m_maxS;
    float m_maxT;
    GESize m_contentSize;
    bool m_hasPremultipliedAlpha;
    bool m_hasMipmaps;
    GEGLProgram* m_shaderProgram;
    std::uint64_t m_contentStamp = 0;

    static int s_defaultAlphaPixelFormat;
    static std::uint64_t s_lastContentStamp;
};

}  // namespace engine
