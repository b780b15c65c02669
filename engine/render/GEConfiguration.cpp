/*
 * Queries the current GL context once, on the first sharedConfiguration call, and keeps its limits
 * and extension flags in one lazily created object, so a GL context must be current by then.
 * purgeConfiguration releases that object, and the next call builds a new one and queries again.
 */
#include "engine/render/GEConfiguration.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

namespace {
constexpr GLenum kMaxSamplesApple = 0x8D57;
GEConfiguration* s_pSharedConfiguration = nullptr;
}  // namespace

GEConfiguration::GEConfiguration()
    : m_maxTextureSize(0),
      m_supportsPVRTC(false),
      m_supportsNPOT(false),
      m_supportsBGRA8888(false),
      m_supportsDiscardFramebuffer(false),
      m_supportsShareableVAO(false),
      m_maxSamplesAllowed(0),
      m_maxTextureUnits(0),
      m_glExtensions(nullptr) {}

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
    // GL keeps this string; it may be null, which checkForGLExtension reads as no extensions.
    m_glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &m_maxTextureUnits);
    // Not an ES 2.0 query everywhere; an unknown enum leaves the value at 0.
    glGetIntegerv(kMaxSamplesApple, &m_maxSamplesAllowed);
    // Clears the error the last query may raise, so a later glGetError check does not report it.
    glGetError();

    m_supportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    m_supportsNPOT = true;
    m_supportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    m_supportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    // A bare substring, so any extension whose name contains it counts.
    m_supportsShareableVAO = checkForGLExtension("vertex_array_object");
    return true;
}

bool GEConfiguration::checkForGLExtension(const char* name) const {
    return m_glExtensions != nullptr && std::strstr(m_glExtensions, name) != nullptr;
}

}  // namespace engine
