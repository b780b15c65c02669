#pragma once

#include "engine/core/GEObject.h"

namespace engine {

// What the GL implementation offers, read once from the current context.
class GEConfiguration : public GEObject {
public:
    static GEConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    bool init();

    int getMaxTextureSize() const { return m_maxTextureSize; }
    bool isSupportsPVRTC() const { return m_supportsPVRTC; }
    bool isSupportsNPOT() const { return m_supportsNPOT; }
    bool isSupportsBGRA8888() const { return m_supportsBGRA8888; }
    bool isSupportsShareableVAO() const { return m_supportsShareableVAO; }
    // Whether the extension string names the extension; false without a string.
    bool checkForGLExtension(const char* name) const;

private:
    GEConfiguration();

    int m_maxTextureSize;
    bool m_supportsPVRTC;
    bool m_supportsNPOT;
    bool m_supportsBGRA8888;
    bool m_supportsDiscardFramebuffer;
    bool m_supportsShareableVAO;
    int m_maxSamplesAllowed;
    int m_maxTextureUnits;
    const char* m_glExtensions;
};

}  // namespace engine
