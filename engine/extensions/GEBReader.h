#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GEObject.h"
#include "engine/core/GESize.h"

namespace engine {
class GENode;
class GESpriteFrame;
class GEString;
}  // namespace engine

namespace engine::extension {

class GEBAnimationManager;
class GEBKeyframe;
class GEBMemberVariableAssigner;
class GEBSelectorResolver;
class GEData;
class GENodeLoaderLibrary;
class GENodeLoaderListener;

// Reads one ".gebi" scene file into a tree of nodes, binds its named nodes and
// callbacks through the owner and builds the animation manager of its
// timelines. Every read is checked against the end of the data: a document
// that is cut short or refers outside itself fails as a whole and yields no node.
class GEBReader : public GEObject {
public:
    static constexpr unsigned int kVersion = 3;
    // Node records (embedded files included) nest no deeper than this.
    static constexpr int kMaxNesting = 128;

    GEBReader(GENodeLoaderLibrary* library, GEBMemberVariableAssigner* assigner, GEBSelectorResolver* resolver,
              GENodeLoaderListener* listener);
    // The reader of a file embedded in the parent's document.
    explicit GEBReader(GEBReader* parent);
    ~GEBReader() override;

    GENode* loadFile(const char* fileName, GEObject* owner = nullptr);
    GENode* loadFileInContainer(const char* fileName, GEObject* owner, const GESize& containerSize,
                                GEBAnimationManager** animationManager);
    GENode* loadData(GEData* data, GEObject* owner, const GESize& containerSize,
                     GEBAnimationManager** animationManager);

    void beginDocument(GEData* data, GEObject* owner);
    GENode* readDocument(bool cleanUp);

    // Reads used by the node loaders. Past the end of the data they yield 0
    // (or an empty text) and mark the document failed.
    unsigned char readByte();
    bool readBool();
    int readEncodedInt(bool isSigned);
    float readEncodedFloat();
    GEString* readStringRef();
    // An unsigned count of items that each take at least one byte; a count
    // beyond the rest of the data fails the document.
    unsigned int readCount();
    GEBKeyframe* readKeyframe(int propertyType);

    // The frame of a sheet ("" for a frame over a whole image), loading the
    // sheet into the frame cache once per reader family; null when missing.
    GESpriteFrame* spriteFrameFromSheet(GEString* sheetName, GEString* frameName);
    // Reads the scene file embedded under the given name, sized against the parent.
    GENode* readEmbeddedFile(GEString* fileName, GENode* parent);

    // Marks the document failed; the first reason is logged.
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool hasFailed() const { return m_failed; }

    GEBAnimationManager* getAnimationManager() { return m_animationManager; }
    void setAnimationManager(GEBAnimationManager* animationManager);
    GEObject* getOwner() { return m_owner; }
    GEBSelectorResolver* getSelectorResolver() { return m_selectorResolver; }
    // The names animated on the node record being read; null between records.
    std::set<std::string>* getAnimatedProperties() { return m_animatedProps.get(); }
    std::set<std::string>& getLoadedSpriteSheets() { return m_loadedSpriteSheets; }

    // 2 on tablets, else 1.
    static float layoutScale();
    static GEString* baseFileName(const std::string& text);
    static GEString* stripExtension(const std::string& text);
    static GEString* joinStrings(const std::string& a, const std::string& b);

    GEBReader(const GEBReader&) = delete;
    GEBReader& operator=(const GEBReader&) = delete;

protected:
    bool checkHeader();
    bool readStringTable();
    bool readTimelines();
    GENode* readNodeRecord(GENode* parent);
    void clearUserObjects(GENode* node);

private:
    // Whether n more bytes remain after the byte position.
    bool hasBytes(unsigned long n) const;
    unsigned long remainingBytes() const;
    // One bit of an encoded integer; false past the end.
    bool readBit(bool* bit);
    void alignBits();

    GEData* m_data;
    const unsigned char* m_bytes;
    int m_currentByte;
    int m_currentBit;
    std::vector<GEString*> m_stringCache;
    std::set<std::string> m_loadedSpriteSheets;
    GEObject* m_owner;
    GEBAnimationManager* m_animationManager;
    std::unique_ptr<std::set<std::string>> m_animatedProps;
    GENodeLoaderLibrary* m_nodeLoaderLibrary;
    GENodeLoaderListener* m_nodeLoaderListener;
    GEBMemberVariableAssigner* m_memberVariableAssigner;
    GEBSelectorResolver* m_selectorResolver;
    bool m_failed;
    // Depth of node records being read, counted on from the parent reader.
    int m_nesting;
};

}  // namespace engine::extension
