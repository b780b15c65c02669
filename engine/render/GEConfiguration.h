#pragma once

#include "engine/core/GEObject.h"

namespace engine {

// What the GL implementation offers, read once from the current context.
class GEConfiguration : public GEObject {
public:
    static GEConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    bool init();

    int getMaxTextureSize() const { return m_nMaxTextureSize; }
    bool isSupportsPVRTC() const { return m_bSupportsPVRTC; }
    bool isSupportsNPOT() const { return m_bSupportsNPOT; }
    bool isSupportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool isSupportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
    bool isSupportsShareableVAO() const { return m_bSupportsShareableVAO; }
    int getMaxSamplesAllowed() const { return m_nMaxSamplesAllowed; }
    int getMaxTextureUnits() const { return m_nMaxTextureUnits; }
    // Whether the extension string names the extension; false without a string.
    bool checkForGLExtension(const char* name) const;

private:
    GEConfiguration();

    int m_nMaxTextureSize;
    bool m_bSupportsPVRTC;
    bool m_bSupportsNPOT;
    bool m_bSupportsBGRA8888;
    bool m_bSupportsDiscardFramebuffer;
    bool m_bSupportsShareableVAO;
    int m_nMaxSamplesAllowed;
    int m_nMaxTextureUnits;
    const char* m_pGlExtensions;
};

}  // namespace engine
