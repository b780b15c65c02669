#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEDictionary;
class GEImage;
class GETexture2D;

// The single cache that loads each image file once and hands out the same
// texture for the same full path.
class GETextureCache : public GEObject {
public:
    static GETextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    ~GETextureCache() override;

    GETexture2D* addImage(const char* path);
    GETexture2D* addPVRImage(const char* path);
    // With a key the texture is cached and autoreleased; without one the
    // caller owns its single reference.
    GETexture2D* addDecodedImage(GEImage* image, const char* key);
    GETexture2D* textureForKey(const char* key);
    void removeUnusedTextures();

    unsigned int textureCount() const;

    GETextureCache(const GETextureCache&) = delete;
    GETextureCache& operator=(const GETextureCache&) = delete;

private:
    GETextureCache();

    GEDictionary* m_textures;
};

}  // namespace engine
