/*
 * Wraps one GL 2D texture, made from raw pixels, an image converted to a chosen pixel format, a
 * rendered string, or a PVR file. It records the pixel and content sizes, texture-coordinate
 * limits and format. initWithImage checks the size limit, initPremultipliedWithImage picks a
 * format and converts pixels, and initWithData uploads them and sets filters, wrapping and the
 * default shader. Each change to what the texture shows takes a fresh stamp from a global counter.
 * addToSignature feeds that stamp into frame signatures, so cached drawing can tell when texture
 * content changed.
 */
#include "engine/render/GETexture2D.h"

#include <cstdio>
#include <cstring>

#include "engine/core/GEDirector.h"
#include "engine/core/GEFrameSignature.h"
#include "engine/core/GEImage.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexturePVR.h"

namespace engine {

namespace {

struct GLUploadFormat {
    GLenum format;
    GLenum type;
};

// Indexed by pixel format from RGBA8888 through RGB5A1, so its order must follow those format
// values; initWithData reads it only for that range.
constexpr GLUploadFormat kUploadFormats[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE},           {GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5},     {GL_ALPHA, GL_UNSIGNED_BYTE},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE},      {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},  {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
};

// Bits per pixel, indexed by pixel format up to kGETexture2DPixelFormat_PVRTC2.
constexpr unsigned int kBitsPerPixel[] = {32, 24, 16, 8, 8, 16, 16, 16, 4, 2};

void store16(unsigned char* out, std::uint16_t value) {
    // memcpy writes the value in the machine's byte order and needs no alignment at out.
    std::memcpy(out, &value, sizeof(value));
}

}  // namespace

int GETexture2D::s_defaultAlphaPixelFormat = kGETexture2DPixelFormat_RGBA8888;
// Shared by all textures. markContentChanged increments it before use, so stamps start at 1 and
// addToSignature can use 0 for no texture.
std::uint64_t GETexture2D::s_lastContentStamp = 0;

GETexture2D::GETexture2D()
    : m_pixelFormat(kGETexture2DPixelFormat_RGBA8888),
      m_pixelsWide(0),
      m_pixelsHigh(0),
      m_name(0),
      m_maxS(0.0f),
      m_maxT(0.0f),
      m_contentSize(0.0f, 0.0f),
      m_hasPremultipliedAlpha(false),
      m_hasMipmaps(false),
      m_shaderProgram(nullptr) {
    // Even a texture that is never initialised gets its own stamp.
    markContentChanged();
}

GETexture2D::~GETexture2D() {
    if (m_shaderProgram != nullptr) {
        m_shaderProgram->release();
    }
    if (m_name != 0) {
        // The texture owns its GL name and deletes it through the state cache when destroyed.
        glStateCacheDeleteTexture(m_name);
    }
}

int GETexture2D::getPixelFormat() {
    return m_pixelFormat;
}

unsigned int GETexture2D::getPixelsWide() {
    return m_pixelsWide;
}

unsigned int GETexture2D::getPixelsHigh() {
    return m_pixelsHigh;
}

GLuint GETexture2D::getName() {
    return m_name;
}

float GETexture2D::getMaxS() {
    return m_maxS;
}

void GETexture2D::setMaxS(float maxS) {
    m_maxS = maxS;
}

float GETexture2D::getMaxT() {
    return m_maxT;
}

void GETexture2D::setMaxT(float maxT) {
    m_maxT = maxT;
}

GESize GETexture2D::getContentSize() {
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    // Content size is stored in pixels and returned in points: 200 pixels at a scale factor of 2
    // gives 100.
    return GESize(m_contentSize.width / scale, m_contentSize.height / scale);
}

GEGLProgram* GETexture2D::getShaderProgram() {
    return m_shaderProgram;
}

void GETexture2D::setShaderProgram(GEGLProgram* program) {
    // Retaining the new program before releasing the old keeps a program alive when the same one
    // is set again.
    if (program != nullptr) {
        program->retain();
    }
    if (m_shaderProgram != nullptr) {
        m_shaderProgram->release();
    }
    m_shaderProgram = program;
}

int GETexture2D::defaultAlphaPixelFormat() {
    return s_defaultAlphaPixelFormat;
}

unsigned int GETexture2D::bitsPerPixelForFormat(int pixelFormat) {
    // Formats outside the table give 0, which unpackAlignmentFor turns into an alignment of 4.
    if (pixelFormat < 0 || pixelFormat > kGETexture2DPixelFormat_PVRTC2) {
        return 0;
    }
    return kBitsPerPixel[pixelFormat];
}

GLint GETexture2D::unpackAlignmentFor(int pixelFormat, unsigned int width) {
    // Rows are packed tightly: an alignment of 4 on rows that are not a
    // multiple of 4 bytes long would make GL read past the last row.
    const unsigned long rowBits = static_cast<unsigned long>(width) * bitsPerPixelForFormat(pixelFormat);
    // Examples: 3 RGB888 pixels make 72 bits, not a multiple of 32, so the alignment is 1; 4
    // RGBA8888 pixels make 128 bits, so it is 4.
    return rowBits % 32 == 0 ? 4 : 1;
}

bool GETexture2D::initWithData(const void* pixels, int pixelFormat, unsigned int pixelsWide, unsigned int pixelsHigh,
                               const GESize& contentSize) {
    // The alignment must be set before glTexImage2D reads the pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignmentFor(pixelFormat, pixelsWide));
    glGenTextures(1, &m_name);
    glStateCacheBindTexture2D(m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Other formats get a GL name and parameters but no image here.
    if (pixelFormat >= kGETexture2DPixelFormat_RGBA8888 && pixelFormat <= kGETexture2DPixelFormat_RGB5A1) {
        const GLUploadFormat& upload = kUploadFormats[pixelFormat];
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), static_cast<GLsizei>(pixelsWide),
                     static_cast<GLsizei>(pixelsHigh), 0, upload.format, upload.type, pixels);
    }
    m_contentSize = contentSize;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_pixelFormat = pixelFormat;
    // The fraction of the texture the content covers: 100 content pixels in a 128-pixel-wide
    // texture give maxS 0.78125.
    m_maxS = pixelsWide != 0 ? contentSize.width / static_cast<float>(pixelsWide) : 0.0f;
    m_maxT = pixelsHigh != 0 ? contentSize.height / static_cast<float>(pixelsHigh) : 0.0f;
    m_hasPremultipliedAlpha = false;
    m_hasMipmaps = false;
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTexture));
    markContentChanged();
    return true;
}

bool GETexture2D::initWithImage(GEImage* image) {
    if (image == nullptr || image->getData() == nullptr) {
        GELog("cannot make a texture without an image");
        return false;
    }
    const unsigned int width = image->getWidth();
    const unsigned int height = image->getHeight();
    const int maxTextureSize = GEConfiguration::sharedConfiguration()->getMaxTextureSize();
    // Either side above the GL maximum fails before any conversion or upload.
    if (width > static_cast<unsigned int>(maxTextureSize) || height > static_cast<unsigned int>(maxTextureSize)) {
        GELog("image of %u x %u is larger than the maximum texture size %d", width, height,
                    maxTextureSize);
        return false;
    }
    return initPremultipliedWithImage(image, width, height);
}

namespace {

// One output pixel of outBytes bytes per source pixel, written by pack.
template <typename Pack>
std::unique_ptr<unsigned char[]> convertEach(const unsigned char* source, std::size_t count, unsigned int stride,
                                             unsigned int outBytes, Pack pack) {
    std::unique_ptr<unsigned char[]> out(new unsigned char[count * outBytes]);
    for (std::size_t i = 0; i < count; ++i) {
        pack(source + i * stride, out.get() + i * outBytes);
    }
    return out;
}

}  // namespace

std::unique_ptr<unsigned char[]> GETexture2D::convertPixels(const unsigned char* source, unsigned int width,
                                                            unsigned int height, unsigned int sourceBytesPerPixel,
                                                            int targetFormat) {
    // The pixel count is multiplied in size_t rather than unsigned int.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const unsigned int stride = sourceBytesPerPixel;
    // Every format but RGB565 needs the alpha byte of four-byte pixels.
    if (targetFormat != kGETexture2DPixelFormat_RGB565 && stride != 4) {
        return nullptr;
    }
    switch (targetFormat) {
        case kGETexture2DPixelFormat_RGB565:
            // Keeps the top 5, 6 and 5 bits of red, green and blue: (255,128,64) gives 31<<11 |
            // 32<<5 | 8 = 64520.
            return convertEach(source, count, stride, 2, [](const unsigned char* p, unsigned char* out) {
                store16(out, static_cast<std::uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3));
            });
        case kGETexture2DPixelFormat_A8:
            return convertEach(source, count, stride, 1, [](const unsigned char* p, unsigned char* out) { *out = p[3]; });
        case kGETexture2DPixelFormat_RGBA4444:
            return convertEach(source, count, stride, 2, [](const unsigned char* p, unsigned char* out) {
                // Four bits per channel: (255,128,64,200) gives 15, 8, 4 and 12, packed as 63564.
                store16(out, static_cast<std::uint16_t>((p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 | p[3] >> 4));
            });
        case kGETexture2DPixelFormat_RGB5A1:
            return convertEach(source, count, stride, 2, [](const unsigned char* p, unsigned char* out) {
                // Alpha keeps only its top bit, so any alpha of 128 or more becomes opaque.
                store16(out, static_cast<std::uint16_t>((p[0] >> 3) << 11 | (p[1] >> 3) << 6 | (p[2] >> 3) << 1 | p[3] >> 7));
            });
        case kGETexture2DPixelFormat_RGB888:
            // Drops the alpha byte of four-byte pixels.
            return convertEach(source, count, stride, 3,
                               [](const unsigned char* p, unsigned char* out) { std::memcpy(out, p, 3); });
        default:
            // RGBA8888 also lands here; its data needs no conversion, and the caller uploads the
            // source as it is.
            return nullptr;
    }
}

bool GETexture2D::initPremultipliedWithImage(GEImage* image, unsigned int width, unsigned int height) {
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    // Images without alpha may still carry four bytes a pixel; go by the data.
    unsigned int sourceBytesPerPixel = image->hasAlpha() ? 4 : 3;
    // A 2x2 image with 16 bytes of data is read as four bytes a pixel, even without alpha.
    if (pixelCount != 0 && image->getDataLength() >= pixelCount * 4) {
        sourceBytesPerPixel = 4;
    }
    // Images with zero pixels skip both checks.
    if (pixelCount != 0 && image->getDataLength() < pixelCount * sourceBytesPerPixel) {
        GELog("image data is shorter than %u x %u pixels", width, height);
        return false;
    }

    int pixelFormat = kGETexture2DPixelFormat_RGBA8888;
    if (image->hasAlpha()) {
        // Images with alpha use the default alpha format, which starts as RGBA8888.
        pixelFormat = s_defaultAlphaPixelFormat;
    } else if (image->getBitsPerComponent() >= 8) {
        pixelFormat = kGETexture2DPixelFormat_RGB888;
    } else {
        pixelFormat = kGETexture2DPixelFormat_RGB565;
    }

    const unsigned char* source = image->getData();
    std::unique_ptr<unsigned char[]> converted = convertPixels(source, width, height, sourceBytesPerPixel, pixelFormat);
    // A null result is expected for RGBA8888 and for three-byte RGB888, whose source bytes already
    // match the upload; any other null is a failure.
    if (converted == nullptr && pixelFormat != kGETexture2DPixelFormat_RGBA8888 &&
        !(pixelFormat == kGETexture2DPixelFormat_RGB888 && sourceBytesPerPixel == 3)) {
        GELog("cannot convert an image to pixel format %d", pixelFormat);
        return false;
    }
    const void* pixels = converted != nullptr ? converted.get() : source;
    initWithData(pixels, pixelFormat, width, height,
                 GESize(static_cast<float>(width), static_cast<float>(height)));
    // Set after initWithData, which resets the flag to false, so this order must be kept.
    m_hasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool GETexture2D::initWithString(const char* text, const GESize& dimensions, int horizontalAlignment,
                                 int verticalAlignment, const char* fontName, float fontSize) {
    int vertical = verticalAlignment;
    // Vertical values 0, 1 and 2 map to the image's own codes and are combined with the horizontal
    // code by OR. Other vertical values pass through unchanged, and any horizontal value but 0 or
    // 2 becomes 3.
    if (verticalAlignment == 0) {
        vertical = 0x10;
    } else if (verticalAlignment == 1) {
        vertical = 0x30;
    } else if (verticalAlignment == 2) {
        vertical = 0x20;
    }
    int horizontal = 3;
    if (horizontalAlignment == 0) {
        horizontal = 1;
    } else if (horizontalAlignment == 2) {
        horizontal = 2;
    }
    GEImage* image = new GEImage();
    bool ok = image->initWithString(text, static_cast<int>(dimensions.width), static_cast<int>(dimensions.height),
                                    vertical | horizontal, fontName, static_cast<int>(fontSize));
    if (ok) {
        ok = initWithImage(image);
    }
    // The image is released whether or not a texture was made from it.
    image->release();
    return ok;
}

bool GETexture2D::initWithPVRFile(const char* path) {
    GETexturePVR* reader = new GETexturePVR();
    if (!reader->initWithContentsOfFile(path)) {
        return false;
    }
    // The texture takes over the reader's GL name, with texture coordinates spanning the whole
    // texture.
    reader->setRetainName(true);
    m_name = reader->getName();
    m_maxS = 1.0f;
    m_maxT = 1.0f;
    m_pixelsWide = reader->getWidth();
    m_pixelsHigh = reader->getHeight();
    m_contentSize = GESize(static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh));
    m_hasPremultipliedAlpha = false;
    m_pixelFormat = reader->getFormat();
    // Mipmaps count only when the file has more than one level; setNearestTexParameters uses this
    // to pick its minification filter.
    m_hasMipmaps = reader->getNumberOfMipmaps() > 1;
    reader->release();
    markContentChanged();
    return true;
}

void GETexture2D::setNearestTexParameters() {
    glStateCacheBindTexture2D(m_name);
    // A mipmap filter is used only when levels exist, since a mipmap filter on a texture without
    // them leaves it incomplete in GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Filtering changes what is drawn, so the content stamp is renewed.
    markContentChanged();
}

void GETexture2D::markContentChanged() { m_contentStamp = ++s_lastContentStamp; }

void GETexture2D::addToSignature(const GETexture2D* texture, GEFrameSignature& signature) {
    // A null texture contributes 0, a stamp no texture is ever given.
    signature.add(texture != nullptr ? texture->m_contentStamp : 0);
}

}  // namespace engine
