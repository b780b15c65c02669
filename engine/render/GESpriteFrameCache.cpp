/*
 * Keeps one process-wide set of sprite frames keyed by name, built from sprite-sheet property
 * lists in four layouts, plus a table of alias names that point at frame names. A file load
 * resolves the plist path and finds its texture through the texture cache. It then hands the
 * parsed dictionary to addSpriteFramesWithDictionary, which builds one frame per entry, and
 * records the plist name once the texture loads. Lookup tries the frame table, then the alias
 * table. Removal goes by the frame names a file or dictionary lists, and removing a file forgets
 * its name so it can load again.
 */
#include "engine/render/GESpriteFrameCache.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEGeometry.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETextureCache.h"

namespace engine {

namespace {

// Made on the first call to sharedSpriteFrameCache, then released and reset by
// purgeSharedSpriteFrameCache, so a later call builds a fresh, empty cache.
GESpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// Property lists come from outside: a key holding the wrong kind of value
// reads as absent.
template <typename Kind>
Kind* entryOfKind(const GEDictionary* dictionary, const char* key) {
    return dynamic_cast<Kind*>(dictionary->objectForKey(std::string(key)));
}

const char* text(const GEDictionary* dictionary, const char* key) {
    return dictionary->valueForKey(key)->getCString();
}

float floatOf(const GEDictionary* dictionary, const char* key) {
    return dictionary->valueForKey(key)->floatValue();
}

// A part of a frame given in the untrimmed frame, like sourceColorRect, in
// pixels from the trimmed frame's corner; false when it is empty or reaches
// outside the frame of that size.
bool partInFrame(const GERect& given, const GERect& trimmed, const GESize& size, GERect* inside) {
    *inside = GERect(given.origin.x - trimmed.origin.x, given.origin.y - trimmed.origin.y, given.size.width,
                     given.size.height);
    // Example: a given rect at (10,12), 20x8, with the trimmed corner at (4,6) becomes (6,6),
    // 20x8. In a 30x20 frame 6+20 ≤ 30 and 6+8 ≤ 20, so it is kept. A zero width or a negative
    // corner rejects it.
    return inside->origin.x >= 0 && inside->origin.y >= 0 && inside->size.width > 0 && inside->size.height > 0 &&
           inside->origin.x + inside->size.width <= size.width &&
           inside->origin.y + inside->size.height <= size.height;
}

// The frame's inked parts, given in the untrimmed frame like
// sourceColorRect and kept from the trimmed one's corner; none, with a line
// saying why, when a part lies outside the frame, two overlap, or there are
// too many: drawing the frame whole is always right.
std::vector<GERect> inkRectsOf(const GEDictionary* frameDictionary, const GESize& size, const char* name) {
    std::vector<GERect> parts;
    auto* list = entryOfKind<GEArray>(frameDictionary, "inkRects");
    const char* fault = nullptr;
    // A missing list, one of the wrong kind, an empty one, or one longer than
    // GESpriteFrame::kMostInkRects all fail before the loop. The loop tests fault first, so a null
    // list is never read.
    if (list == nullptr || list->count() == 0 || list->count() > GESpriteFrame::kMostInkRects) {
        fault = "is not a list of one to eight rectangles";
    }
    // Every part is shifted by this same trimmed corner, read once for the whole list.
    const GERect trimmed = GERectFromString(text(frameDictionary, "sourceColorRect"));
    for (unsigned int i = 0; fault == nullptr && i < list->count(); ++i) {
        auto* entry = dynamic_cast<GEString*>(list->objectAtIndex(i));
        if (entry == nullptr) {
            fault = "holds something that is not a rectangle";
            break;
        }
        GERect inside;
        if (!partInFrame(GERectFromString(entry->getCString()), trimmed, size, &inside)) {
            fault = "has a part outside the frame";
            break;
        }
        // Each new part is checked only against parts already accepted. Rectangles that merely
        // share an edge count as apart, since the test uses <=.
        for (const GERect& other : parts) {
            const bool apart = inside.origin.x + inside.size.width <= other.origin.x ||
                               other.origin.x + other.size.width <= inside.origin.x ||
                               inside.origin.y + inside.size.height <= other.origin.y ||
                               other.origin.y + other.size.height <= inside.origin.y;
            if (!apart) {
                fault = "has parts that overlap";
                break;
            }
        }
        // After an overlap breaks the inner loop this still pushes, but the fault then ends the
        // outer loop and the whole list is dropped below.
        parts.push_back(inside);
    }
    if (fault != nullptr) {
        GELog("frame %s: its inkRects %s; it draws whole", name, fault);
        // On any fault the frame gets no ink rects at all, not even the valid ones read before it.
        return {};
    }
    return parts;
}

}  // namespace

GESpriteFrameCache* GESpriteFrameCache::sharedSpriteFrameCache() {
    if (s_sharedSpriteFrameCache == nullptr) {
        s_sharedSpriteFrameCache = new GESpriteFrameCache();
    }
    return s_sharedSpriteFrameCache;
}

// Resetting the pointer after release makes the next sharedSpriteFrameCache call build a new cache
// instead of returning the released one.
void GESpriteFrameCache::purgeSharedSpriteFrameCache() {
    if (s_sharedSpriteFrameCache != nullptr) {
        s_sharedSpriteFrameCache->release();
        s_sharedSpriteFrameCache = nullptr;
    }
}

// Both dictionaries belong to the cache and are released in the destructor.
GESpriteFrameCache::GESpriteFrameCache()
    : m_spriteFrames(new GEDictionary()), m_spriteFramesAliases(new GEDictionary()) {}

GESpriteFrameCache::~GESpriteFrameCache() {
    m_spriteFrames->release();
    m_spriteFramesAliases->release();
}

// Counts frames only; alias names live in m_spriteFramesAliases and are not included.
unsigned int GESpriteFrameCache::frameCount() const {
    return m_spriteFrames->count();
}

bool GESpriteFrameCache::isFileLoaded(const char* plist) const {
    // Matches the plist string exactly as it was passed to addSpriteFramesWithFile, not its
    // resolved full path.
    return plist != nullptr && m_loadedFileNames.count(plist) != 0;
}

void GESpriteFrameCache::addSpriteFramesWithDictionary(GEDictionary* dictionary, GETexture2D* texture) {
    if (dictionary == nullptr) {
        return;
    }
    GEDictionary* metadata = entryOfKind<GEDictionary>(dictionary, "metadata");
    GEDictionary* frames = entryOfKind<GEDictionary>(dictionary, "frames");
    // Without metadata the layout is taken as format 0. A layout outside 0 to 3, or a missing
    // frames dictionary, adds nothing.
    const int format = metadata != nullptr ? metadata->valueForKey("format")->intValue() : 0;
    if (frames == nullptr || format < 0 || format > 3) {
        return;
    }

    for (GEDictionaryElement* element : *frames) {
        const std::string name = element->getStrKey();
        auto* frameDictionary = dynamic_cast<GEDictionary*>(element->getObject());
        // A name already in the cache keeps its first frame, so later sheets never replace it.
        // Entries that are not dictionaries are skipped.
        if (frameDictionary == nullptr || m_spriteFrames->objectForKey(name) != nullptr) {
            continue;
        }
        GERect rect;
        GEPoint offset;
        GESize originalSize;
        bool rotated = false;
        if (format == 0) {
            rect = GERect(floatOf(frameDictionary, "x"), floatOf(frameDictionary, "y"),
                          floatOf(frameDictionary, "width"), floatOf(frameDictionary, "height"));
            offset = GEPoint(floatOf(frameDictionary, "offsetX"), floatOf(frameDictionary, "offsetY"));
            const int originalWidth = frameDictionary->valueForKey("originalWidth")->intValue();
            const int originalHeight = frameDictionary->valueForKey("originalHeight")->intValue();
            // Original sizes are read as whole numbers and taken as absolute values, so -64 reads
            // as 64.
            originalSize = GESize(std::fabs(static_cast<float>(originalWidth)),
                                  std::fabs(static_cast<float>(originalHeight)));
        } else if (format == 1 || format == 2) {
            rect = GERectFromString(text(frameDictionary, "frame"));
            // Only format 2 reads a rotated flag; format 1 frames are never rotated.
            rotated = format == 2 && frameDictionary->valueForKey("rotated")->boolValue();
            offset = GEPointFromString(text(frameDictionary, "offset"));
            originalSize = GESizeFromString(text(frameDictionary, "sourceSize"));
        } else {
            const GESize spriteSize = GESizeFromString(text(frameDictionary, "spriteSize"));
            const GERect textureRect = GERectFromString(text(frameDictionary, "textureRect"));
            // The rectangle's origin comes from textureRect, but its size comes from spriteSize.
            rect = GERect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
            rotated = frameDictionary->valueForKey("textureRotated")->boolValue();
            offset = GEPointFromString(text(frameDictionary, "spriteOffset"));
            originalSize = GESizeFromString(text(frameDictionary, "spriteSourceSize"));
            if (GEArray* aliases = entryOfKind<GEArray>(frameDictionary, "aliases")) {
                for (GEObject* alias : *aliases) {
                    if (auto* aliasName = dynamic_cast<GEString*>(alias)) {
                        // The alias is the key and the frame's name is the value, the direction
                        // spriteFrameByName reads when a name is not itself a frame.
                        m_spriteFramesAliases->setObject(GEString::create(name), aliasName->getString());
                    }
                }
            }
        }
        auto* frame = new GESpriteFrame();
        frame->initWithTexture(texture, rect, rotated, offset, originalSize);
        // Opaque and ink rectangles are read only in format 2. An empty opaqueRect, or one
        // reaching outside the frame, is dropped without a log; bad inkRects are logged in
        // inkRectsOf.
        if (format == 2 && frameDictionary->objectForKey("opaqueRect") != nullptr) {
            GERect inside;
            if (partInFrame(GERectFromString(text(frameDictionary, "opaqueRect")),
                            GERectFromString(text(frameDictionary, "sourceColorRect")), rect.size, &inside)) {
                frame->setOpaqueRectInPixels(inside);
            }
        }
        if (format == 2 && frameDictionary->objectForKey("inkRects") != nullptr) {
            frame->setInkRectsInPixels(inkRectsOf(frameDictionary, rect.size, name.c_str()));
        }
        m_spriteFrames->setObject(frame, name);
        // Gives up the reference taken by new once the frame is stored in m_spriteFrames.
        frame->release();
    }
}

void GESpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    // Loading the same plist name again does nothing while it stays recorded.
    if (plist == nullptr || m_loadedFileNames.count(plist) != 0) {
        return;
    }
    GEFileUtils* fileUtils = GEFileUtils::sharedFileUtils();
    const std::string fullPath = fileUtils->fullPathFromRelativePath(plist);
    GEDictionary* dictionary = GEDictionary::createWithContentsOfFileUnpooled(fullPath.c_str());

    std::string texturePath;
    GEDictionary* metadata = entryOfKind<GEDictionary>(dictionary, "metadata");
    // A textureFileName is resolved relative to the plist's own location. Otherwise the plist path
    // has its last extension swapped for .png, so sheets/hero.plist looks for sheets/hero.png; a
    // path with no dot just gets .png appended.
    if (metadata != nullptr && metadata->valueForKey("textureFileName")->length() > 0) {
        texturePath = fileUtils->fullPathFromRelativeFile(text(metadata, "textureFileName"), fullPath.c_str());
    } else {
        texturePath = fullPath;
        const std::string::size_type dot = texturePath.rfind('.');
        if (dot != std::string::npos) {
            texturePath.erase(dot);
        }
        texturePath += ".png";
    }

    // The file is marked loaded only when its texture is found, so a missing texture adds no
    // frames and lets a later call try again.
    if (GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(texturePath.c_str())) {
        addSpriteFramesWithDictionary(dictionary, texture);
        m_loadedFileNames.insert(plist);
    }
    dictionary->release();
}

void GESpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (plist == nullptr) {
        return;
    }
    const std::string fullPath = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(plist);
    GEDictionary* dictionary = GEDictionary::createWithContentsOfFileUnpooled(fullPath.c_str());
    removeSpriteFramesFromDictionary(dictionary);
    // Forgetting the name lets addSpriteFramesWithFile read the file again.
    m_loadedFileNames.erase(plist);
    dictionary->release();
}

void GESpriteFrameCache::removeSpriteFramesFromDictionary(GEDictionary* dictionary) {
    GEDictionary* frames = dictionary != nullptr ? entryOfKind<GEDictionary>(dictionary, "frames") : nullptr;
    if (frames == nullptr) {
        return;
    }
    // Only names the cache actually holds are collected, then all are removed in one
    // removeObjectsForKeys call.
    GEArray* keys = GEArray::create();
    for (GEDictionaryElement* element : *frames) {
        if (m_spriteFrames->objectForKey(std::string(element->getStrKey())) != nullptr) {
            keys->addObject(GEString::create(element->getStrKey()));
        }
    }
    m_spriteFrames->removeObjectsForKeys(keys);
}

GESpriteFrame* GESpriteFrameCache::spriteFrameByName(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const std::string key = name;
    // The static_cast holds because m_spriteFrames is filled only with GESpriteFrame objects, in
    // addSpriteFramesWithDictionary.
    if (auto* frame = static_cast<GESpriteFrame*>(m_spriteFrames->objectForKey(key))) {
        return frame;
    }
    // An alias resolves one step only; if its target name has been removed, the result is null.
    if (auto* target = dynamic_cast<GEString*>(m_spriteFramesAliases->objectForKey(key))) {
        return static_cast<GESpriteFrame*>(m_spriteFrames->objectForKey(target->getString()));
    }
    return nullptr;
}

}  // namespace engine
