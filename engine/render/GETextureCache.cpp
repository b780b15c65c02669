/*
 * Holds the one shared cache, which maps keys to textures in a dictionary. addImage turns the path
 * into a full path and returns the texture stored under it. Otherwise it picks a decoder from the
 * extension, decodes the file, builds the texture and stores it. PVR files are handed to
 * addPVRImage. removeUnusedTextures drops entries whose texture has a retain count of one.
 * addImage gives up its own reference at once, while addPVRImage and addDecodedImage autorelease
 * theirs.
 */
#include "engine/render/GETextureCache.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEImage.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/render/GETexture2D.h"

namespace engine {

namespace {

GETextureCache* s_sharedTextureCache = nullptr;

std::string lowerCased(const char* text) {
    std::string result = text != nullptr ? text : "";
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Made on first use. After a purge, the next call makes a new, empty cache.
GETextureCache* GETextureCache::sharedTextureCache() {
    if (s_sharedTextureCache == nullptr) {
        s_sharedTextureCache = new GETextureCache();
    }
    return s_sharedTextureCache;
}

void GETextureCache::purgeSharedTextureCache() {
    if (s_sharedTextureCache != nullptr) {
        s_sharedTextureCache->release();
        s_sharedTextureCache = nullptr;
    }
}

GETextureCache::GETextureCache() : m_textures(new GEDictionary()) {}

GETextureCache::~GETextureCache() {
    m_textures->release();
}

unsigned int GETextureCache::textureCount() const {
    return m_textures->count();
}

GETexture2D* GETextureCache::addImage(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    // Relative and full spellings of one file resolve to the same key.
    const std::string key = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    if (auto* cached = static_cast<GETexture2D*>(m_textures->objectForKey(key))) {
        return cached;
    }

    // Extensions are matched anywhere in the lower-cased path, with ".pvr" first. For example,
    // "Hero.PNG" becomes "hero.png" and gets the PNG decoder.
    const std::string lowerCase = lowerCased(path);
    if (contains(lowerCase, ".pvr")) {
        return addPVRImage(key.c_str());
    }
    int format = GEImage::kFormatOther;
    if (contains(lowerCase, ".png")) {
        format = GEImage::kFormatPng;
    } else if (contains(lowerCase, ".jpg") || contains(lowerCase, ".jpeg")) {
        format = GEImage::kFormatJpeg;
    } else if (contains(lowerCase, ".tif") || contains(lowerCase, ".tiff")) {
        format = GEImage::kFormatTiff;
    }

    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(GEFileUtils::sharedFileUtils()->getFileData(key.c_str(), "rb", &size));
    if (bytes == nullptr) {
        return nullptr;
    }
    GEImage* image = new GEImage();
    const bool decoded = image->initWithImageData(bytes.get(), static_cast<long>(size), format, 0, 0, 8);
    // The file bytes are freed as soon as decoding ends, before the texture is built.
    bytes.reset();
    if (!decoded) {
        image->release();
        return nullptr;
    }
    GETexture2D* texture = new GETexture2D();
    const bool made = texture->initWithImage(image);
    image->release();
    if (!made) {
        texture->release();
        return nullptr;
    }
    // The texture is stored under the full path, then this function's own reference is released.
    m_textures->setObject(texture, key);
    texture->release();
    return texture;
}

GETexture2D* GETextureCache::addPVRImage(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    // The key is the path as given. addImage passes it the full path, so both spellings find the
    // same entry.
    const std::string key = path;
    if (auto* cached = static_cast<GETexture2D*>(m_textures->objectForKey(key))) {
        return cached;
    }
    const std::string fullPath = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    GETexture2D* texture = new GETexture2D();
    if (!texture->initWithPVRFile(fullPath.c_str())) {
        texture->release();
        return nullptr;
    }
    m_textures->setObject(texture, key);
    texture->autorelease();
    return texture;
}

// The cache is searched only when a key is given. Without a key, the texture is never stored.
GETexture2D* GETextureCache::addDecodedImage(GEImage* image, const char* key) {
    std::string fullKey;
    if (key != nullptr) {
        fullKey = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(key);
        if (auto* cached = static_cast<GETexture2D*>(m_textures->objectForKey(fullKey))) {
            return cached;
        }
    }
    GETexture2D* texture = new GETexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (key != nullptr) {
        m_textures->setObject(texture, fullKey);
        texture->autorelease();
    }
    return texture;
}

GETexture2D* GETextureCache::textureForKey(const char* key) {
    if (key == nullptr) {
        return nullptr;
    }
    const std::string fullKey = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(key);
    return static_cast<GETexture2D*>(m_textures->objectForKey(fullKey));
}

void GETextureCache::removeUnusedTextures() {
    if (m_textures->count() == 0) {
        return;
    }
    std::vector<std::string> unused;
    // Keys are collected first and removed afterwards, so the dictionary is not changed while it
    // is walked.
    for (GEDictionaryElement* element : *m_textures) {
        if (element->getObject()->retainCount() == 1) {
            unused.emplace_back(element->getStrKey());
        }
    }
    for (const std::string& key : unused) {
        m_textures->removeObjectForKey(key);
    }
}

}  // namespace engine
