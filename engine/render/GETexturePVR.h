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

    GLuint getName() const { return m_name; }
    std::uint32_t getWidth() const { return m_width; }
    std::uint32_t getHeight() const { return m_height; }
    int getFormat() const { return m_format; }
    unsigned int getNumberOfMipmaps() const { return m_numberOfMipmaps; }
    void setRetainName(bool retainName) { m_retainName = retainName; }

private:
    PVRMipmap m_asMipmaps[kPVRMaxMipmaps];
    unsigned int m_numberOfMipmaps;
    unsigned int m_tableFormatIndex;
    std::uint32_t m_width;
    std::uint32_t m_height;
    GLuint m_name;
    bool m_hasAlpha;
    bool m_retainName;
    int m_format;
};

}  // namespace engine
