#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/GEObject.h"
#include "engine/render/PVRFileLayout.h"

namespace engine {

// Reads a legacy PVR file (plain, GEZ or gzip) and uploads all its levels.
class GETexturePVR : public GEObject {
public:
    GETexturePVR();
    ~GETexturePVR() override;

    // On failure the reader releases itself: the caller must not touch it again.
    bool initWithContentsOfFile(const char* path);
    // The levels of the file held in bytes; they point into those bytes.
    bool unpackPVRData(const unsigned char* bytes, std::size_t length);
    bool createGLTexture();

    GLuint getName() const { return m_uName; }
    std::uint32_t getWidth() const { return m_uWidth; }
    std::uint32_t getHeight() const { return m_uHeight; }
    bool hasAlpha() const { return m_bHasAlpha; }
    int getFormat() const { return m_eFormat; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    const PVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps[level]; }
    bool isRetainName() const { return m_bRetainName; }
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

private:
    PVRMipmap m_asMipmaps[kPVRMaxMipmaps];
    unsigned int m_uNumberOfMipmaps;
    unsigned int m_uTableFormatIndex;
    std::uint32_t m_uWidth;
    std::uint32_t m_uHeight;
    GLuint m_uName;
    bool m_bHasAlpha;
    bool m_bRetainName;
    int m_eFormat;
};

}  // namespace engine
