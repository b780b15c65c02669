#include "engine/render/GEConfiguration.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

namespace {
constexpr GLenum kMaxSamplesApple = 0x8D57;
GEConfiguration* s_pSharedConfiguration = nullptr;
}  // namespace

GEConfiguration::GEConfiguration()
    : m_nMaxTextureSize(0),
      m_bSupportsPVRTC(false),
      m_bSupportsNPOT(false),
      m_bSupportsBGRA8888(false),
      m_bSupportsDiscardFramebuffer(false),
      m_bSupportsShareableVAO(false),
      m_nMaxSamplesAllowed(0),
      m_nMaxTextureUnits(0),
      m_pGlExtensions(nullptr) {}

GEConfiguration* GEConfiguration::sharedConfiguration() {
    if (s_pSharedConfiguration == nullptr) {
        s_pSharedConfiguration = new GEConfiguration();
        s_pSharedConfiguration->init();
    }
    return s_pSharedConfiguration;
}

void GEConfiguration::purgeConfiguration() {
    if (s_pSharedConfiguration != nullptr) {
        s_pSharedConfiguration->release();
        s_pSharedConfiguration = nullptr;
    }
}

bool GEConfiguration::init() {
    m_pGlExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &m_nMaxTextureUnits);
    // Not an ES 2.0 query everywhere; an unknown enum leaves the value at 0.
    glGetIntegerv(kMaxSamplesApple, &m_nMaxSamplesAllowed);
    glGetError();

    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    m_bSupportsNPOT = true;
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");
    return true;
}

bool GEConfiguration::checkForGLExtension(const char* name) const {
    return m_pGlExtensions != nullptr && std::strstr(m_pGlExtensions, name) != nullptr;
}

}  // namespace engine
