/*
 * Reads a binary scene file into a node tree. beginDocument binds the bytes and owner and resets
 * state; readDocument then checks the header, loads the string table and the timelines into a
 * fresh animation manager, and readNodeRecord builds nodes depth first through the library's
 * loaders, collecting each node's animated properties, swapping embedded-file placeholders for
 * their roots and assigning members. Numbers are read through a bit cursor (m_currentByte,
 * m_currentBit) that is realigned to a byte after each encoded integer. Read errors go through
 * fail, which sets m_failed once; loops and callers stop on it and the document yields nullptr.
 */
#include "engine/extensions/GEBReader.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBFile.h"
#include "engine/extensions/GEBKeyframe.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSequence.h"
#include "engine/extensions/GEBSequenceProperty.h"
#include "engine/extensions/GEBValue.h"
#include "engine/extensions/GEData.h"
#include "engine/extensions/GENodeLoader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/extensions/GENodeLoaderListener.h"
#include "engine/extensions/geColor3BWapper.h"
#include "engine/platform/GEApplication.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"

namespace engine::extension {

namespace {

// Four bytes every file must start with, compared raw rather than as a string.
constexpr unsigned char kMagic[4] = {'i', 'b', 'e', 'g'};
// Encoded integers are computed in 64 bits: 2^n must fit.
constexpr int kMaxEncodedIntZeros = 63;

// Easing types 2 through 7 carry one extra float in a keyframe record; any other type stores none
// and its parameter is set to 0.
bool hasEasingParameter(int easingType) { return easingType >= 2 && easingType <= 7; }

// Counts node records being read, including those of embedded files.
class NestingScope {
public:
    // Increments on entry and decrements on every return path, so early failures in readNodeRecord
    // cannot leave the depth raised.
    explicit NestingScope(int* depth) : m_depth(depth) { ++*m_depth; }
    ~NestingScope() { --*m_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    int* m_depth;
};

}  // namespace

// The library is retained for the reader's lifetime; the listener, assigner and resolver are only
// pointed to, so they must outlive the reader. The owner is bound later by beginDocument.
GEBReader::GEBReader(GENodeLoaderLibrary* library, GEBMemberVariableAssigner* assigner,
                     GEBSelectorResolver* resolver, GENodeLoaderListener* listener)
    : m_data(nullptr),
      m_bytes(nullptr),
      m_currentByte(-1),
      m_currentBit(-1),
      m_owner(nullptr),
      m_animationManager(nullptr),
      m_nodeLoaderLibrary(library),
      m_nodeLoaderListener(listener),
      m_memberVariableAssigner(assigner),
      m_selectorResolver(resolver),
      m_failed(false),
      m_nesting(0) {
    if (m_nodeLoaderLibrary != nullptr) {
        m_nodeLoaderLibrary->retain();
    }
}

// Reader for an embedded file: takes the parent's owner (retained), library, callbacks and
// loaded-sheet record, and starts at the parent's nesting depth so nodes of embedded files count
// toward kMaxNesting. Its data, string table and animation manager come from its own
// beginDocument.
GEBReader::GEBReader(GEBReader* parent)
    : m_data(nullptr),
      m_bytes(nullptr),
      m_currentByte(-1),
      m_currentBit(-1),
      m_loadedSpriteSheets(parent->m_loadedSpriteSheets),
      m_owner(parent->m_owner),
      m_animationManager(nullptr),
      m_nodeLoaderLibrary(parent->m_nodeLoaderLibrary),
      m_nodeLoaderListener(parent->m_nodeLoaderListener),
      m_memberVariableAssigner(parent->m_memberVariableAssigner),
      m_selectorResolver(parent->m_selectorResolver),
      m_failed(false),
      m_nesting(parent->m_nesting) {
    if (m_nodeLoaderLibrary != nullptr) {
        m_nodeLoaderLibrary->retain();
    }
    if (m_owner != nullptr) {
        m_owner->retain();
    }
}

// Releases everything this reader retained: owner, data, library, each string-table entry and the
// animation manager.
GEBReader::~GEBReader() {
    if (m_owner != nullptr) {
        m_owner->release();
    }
    if (m_data != nullptr) {
        m_data->release();
    }
    if (m_nodeLoaderLibrary != nullptr) {
        m_nodeLoaderLibrary->release();
    }
    for (GEString* text : m_stringCache) {
        text->release();
    }
    if (m_animationManager != nullptr) {
        m_animationManager->release();
    }
}

// Uses the window size as the container and does not hand out the animation manager.
GENode* GEBReader::loadFile(const char* fileName, GEObject* owner) {
    return loadFileInContainer(fileName, owner, GEDirector::sharedDirector()->getWinSize(), nullptr);
}

// The GEData made here is retained by beginDocument inside loadData, so the release below drops
// only the creation reference.
GENode* GEBReader::loadFileInContainer(const char* fileName, GEObject* owner, const GESize& containerSize,
                                       GEBAnimationManager** animationManager) {
    GEFileUtils* files = GEFileUtils::sharedFileUtils();
    const char* path = files->fullPathFromRelativePath(fileName);
    unsigned long size = 0;
    unsigned char* bytes = files->getFileData(path, "rb", &size);
    auto* data = new GEData(bytes, size);
    GENode* root = loadData(data, owner, containerSize, animationManager);
    data->release();
    return root;
}

GENode* GEBReader::loadData(GEData* data, GEObject* owner, const GESize& containerSize,
                            GEBAnimationManager** animationManager) {
    // beginDocument must run first: it creates the manager and sets the window size as the
    // container, which the next line replaces with the caller's size.
    beginDocument(data, owner);
    m_animationManager->setRootContainerSize(containerSize);
    GENode* root = readDocument(true);
    // Auto-play starts only after the whole tree, children included, is built; an auto-play id of
    // -1 plays nothing.
    if (root != nullptr && m_animationManager->getAutoPlaySequenceId() != -1) {
        m_animationManager->playSequenceById(m_animationManager->getAutoPlaySequenceId(), 0.0f);
    }
    // The manager is handed out without an extra retain here, so a caller that keeps it past this
    // reader's life must retain it.
    if (animationManager != nullptr) {
        *animationManager = m_animationManager;
    }
    return root;
}

// Prepares the reader for a new document: a new animation manager, the given data and owner, an
// emptied string table, a cleared failure flag and the cursor at byte 0, bit 0.
void GEBReader::beginDocument(GEData* data, GEObject* owner) {
    auto* manager = new GEBAnimationManager();
    setAnimationManager(manager);
    // setAnimationManager retained it, so this drops the creation reference and the reader's
    // retain is the one taken in this code.
    manager->release();

    // Retain before release, so rebinding the same data or owner does not free it in between.
    if (data != nullptr) {
        data->retain();
    }
    if (m_data != nullptr) {
        m_data->release();
    }
    m_data = data;
    m_bytes = data != nullptr ? data->getBytes() : nullptr;

    if (owner != nullptr) {
        owner->retain();
    }
    if (m_owner != nullptr) {
        m_owner->release();
    }
    m_owner = owner;

    // A document starts with its own string table and a clean slate.
    for (GEString* text : m_stringCache) {
        text->release();
    }
    m_stringCache.clear();
    m_failed = false;
    m_currentByte = 0;
    m_currentBit = 0;
    m_animationManager->setRootContainerSize(GEDirector::sharedDirector()->getWinSize());
}

// Sections are read in file order: header, string table, timelines, then the root node record.
// cleanUp is true only for the top-level document; embedded documents pass false, and their nodes
// are reached when the enclosing tree is cleared.
GENode* GEBReader::readDocument(bool cleanUp) {
    if (!checkHeader() || !readStringTable() || !readTimelines()) {
        return nullptr;
    }
    GENode* root = readNodeRecord(nullptr);
    // A failure anywhere in the tree discards the whole result, even if a root node was made.
    if (m_failed) {
        return nullptr;
    }
    if (root != nullptr && cleanUp) {
        clearUserObjects(root);
    }
    return root;
}

// Missing or empty data and a wrong magic return false without logging; only a truncated header,
// an oversize file or an unreadable version go through fail.
bool GEBReader::checkHeader() {
    if (m_bytes == nullptr || m_data->getSize() == 0) {
        return false;
    }
    // The cursor is the int m_currentByte, so files over INT_MAX bytes are refused before any
    // offset could overflow.
    if (m_data->getSize() > static_cast<unsigned int>(std::numeric_limits<int>::max())) {
        fail("the file is too large");
        return false;
    }
    if (!hasBytes(sizeof kMagic)) {
        fail("the file ends inside its header");
        return false;
    }
    const bool magic = std::memcmp(m_bytes + m_currentByte, kMagic, sizeof kMagic) == 0;
    m_currentByte += static_cast<int>(sizeof kMagic);
    if (!magic) {
        return false;
    }
    // The version follows the magic as an unsigned encoded integer and must equal kVersion
    // exactly.
    const int version = readEncodedInt(false);
    if (m_failed) {
        return false;
    }
    if (static_cast<unsigned int>(version) != kVersion) {
        GELog("WARNING! Incompatible gebi file version (file: %d reader: %d)", version, static_cast<int>(kVersion));
        return false;
    }
    return true;
}

// Each entry is a two-byte big-endian length followed by that many bytes with no terminator;
// readStringRef indexes entries in file order, and each entry is owned by m_stringCache.
bool GEBReader::readStringTable() {
    const unsigned int count = readCount();
    for (unsigned int i = 0; i < count && !m_failed; ++i) {
        if (!hasBytes(2)) {
            fail("the string table ends early");
            break;
        }
        // E.g. length bytes 0x01 0x2C give 1 * 256 + 44 = 300.
        const unsigned int length = m_bytes[m_currentByte] * 256u + m_bytes[m_currentByte + 1];
        m_currentByte += 2;
        if (!hasBytes(length)) {
            fail("a text of the string table runs past the end of the file");
            break;
        }
        m_stringCache.push_back(
            new GEString(std::string(reinterpret_cast<const char*>(m_bytes + m_currentByte), length)));
        m_currentByte += static_cast<int>(length);
    }
    return !m_failed;
}

// Each timeline record holds a duration float, a name string index, an unsigned id and a signed
// chained id; one signed auto-play id follows the last record.
bool GEBReader::readTimelines() {
    const unsigned int count = readCount();
    GEArray* sequences = m_animationManager->getSequences();
    for (unsigned int i = 0; i < count && !m_failed; ++i) {
        const float duration = readEncodedFloat();
        GEString* name = readStringRef();
        const int sequenceId = readEncodedInt(false);
        // Read signed, so a negative id such as -1 can be stored.
        const int chainedId = readEncodedInt(true);
        if (m_failed) {
            break;
        }
        auto* sequence = new GEBSequence();
        sequence->autorelease();
        sequence->setDuration(duration);
        sequence->setName(name->getString());
        sequence->setSequenceId(sequenceId);
        sequence->setChainedSequenceId(chainedId);
        sequences->addObject(sequence);
    }
    const int autoPlayId = readEncodedInt(true);
    if (m_failed) {
        return false;
    }
    m_animationManager->setAutoPlaySequenceId(autoPlayId);
    return true;
}

// Reads one node record and, recursively, its children; returns the node for the parent, or
// nullptr with m_failed set. Layout: class name index, member assign type, member name index when
// that type is nonzero, animated properties, loader-read properties, child count, children.
GENode* GEBReader::readNodeRecord(GENode* parent) {
    if (m_failed) {
        return nullptr;
    }
    // The depth covers every record open on this reader and its parent readers, so the limit is
    // checked before any byte of the record is read.
    if (m_nesting >= kMaxNesting) {
        fail("nodes nest deeper than %d levels", kMaxNesting);
        return nullptr;
    }
    NestingScope nesting(&m_nesting);

    GEString* className = readStringRef();
    const int memberAssignType = readEncodedInt(false);
    GEString* memberName = memberAssignType != 0 ? readStringRef() : nullptr;
    if (m_failed) {
        return nullptr;
    }

    GENodeLoader* loader = m_nodeLoaderLibrary != nullptr ? m_nodeLoaderLibrary->getLoader(className) : nullptr;
    if (loader == nullptr) {
        GELog("no corresponding node loader for %s", className->getCString());
        // The record's bytes cannot be skipped, so nothing after it is readable.
        fail("the rest of the file cannot be read");
        return nullptr;
    }

    GENode* node = loader->loadNode(parent, this);
    if (node == nullptr) {
        fail("the loader of %s made no node", className->getCString());
        return nullptr;
    }
    // The first node made in a document becomes the manager's root; member assign type 1 later
    // targets it.
    if (m_animationManager->getRootNode() == nullptr) {
        m_animationManager->setRootNode(node);
    }

    // Animated properties, by timeline id, then by property name.
    GEDictionary* timelines = GEDictionary::create();
    // Replaced for each node, so it only ever holds the names of the node currently being read.
    m_animatedProps = std::make_unique<std::set<std::string>>();
    const unsigned int timelineCount = readCount();
    // Per timeline: sequence id, property count, then for each property its name index, type,
    // keyframe count and keyframes.
    for (unsigned int i = 0; i < timelineCount && !m_failed; ++i) {
        const int sequenceId = readEncodedInt(false);
        const unsigned int propertyCount = readCount();
        GEDictionary* properties = GEDictionary::create();
        for (unsigned int j = 0; j < propertyCount && !m_failed; ++j) {
            auto* property = new GEBSequenceProperty();
            property->autorelease();
            GEString* name = readStringRef();
            property->setName(name->getString());
            property->setType(readEncodedInt(false));
            m_animatedProps->insert(name->getString());
            const unsigned int keyframeCount = readCount();
            for (unsigned int k = 0; k < keyframeCount && !m_failed; ++k) {
                GEBKeyframe* keyframe = readKeyframe(property->getType());
                property->getKeyframes()->addObject(keyframe);
            }
            properties->setObject(property, name->getString());
        }
        timelines->setObject(properties, sequenceId);
    }
    // This exit skips the reset further down, so the set is dropped here.
    if (m_failed) {
        m_animatedProps.reset();
        return nullptr;
    }
    // Nodes without animated timelines are not registered with the manager.
    if (timelines->count() > 0) {
        m_animationManager->addNode(node, timelines);
    }

    // Properties are read while m_animatedProps still holds this node's animated property names.
    loader->readProperties(node, parent, this);
    if (m_failed) {
        m_animatedProps.reset();
        return nullptr;
    }

    // The GEBFileLoader placeholder is swapped for the embedded root, which takes the
    // placeholder's position, rotation, scale, tag and anchor flag and is made visible; from here
    // on member assignment, children and the listener use the root.
    if (auto* file = dynamic_cast<GEBFile*>(node)) {
        // A file that could not be read leaves its empty placeholder in the tree.
        if (GENode* embedded = file->getEmbeddedNode()) {
            embedded->setPosition(file->getPosition());
            embedded->setRotation(file->getRotation());
            embedded->setScale(file->getScale());
            embedded->setTag(file->getTag());
            embedded->setIgnoreAnchorPointForPosition(file->isIgnoreAnchorPointForPosition());
            embedded->setVisible(true);
            // The pool keeps the root alive once the placeholder lets go.
            embedded->retain();
            embedded->autorelease();
            file->setEmbeddedNode(nullptr);
            node = embedded;
        }
    }

    // Type 1 targets the document root and type 2 the owner; any other type assigns nothing. The
    // target is asked first when it implements the assigner, and the reader's assigner only when
    // the target did not take the node.
    if (memberAssignType != 0 && memberName != nullptr) {
        GEObject* target = nullptr;
        if (memberAssignType == 1) {
            target = m_animationManager->getRootNode();
        } else if (memberAssignType == 2) {
            target = m_owner;
        }
        if (target != nullptr) {
            auto* assigner = dynamic_cast<GEBMemberVariableAssigner*>(target);
            const bool assigned = assigner != nullptr && assigner->assignMemberVariable(target, memberName, node);
            if (!assigned && m_memberVariableAssigner != nullptr) {
                m_memberVariableAssigner->assignMemberVariable(target, memberName, node);
            }
        }
    }

    // Dropped before the children, whose records each build their own set.
    m_animatedProps.reset();

    // Every null return of readNodeRecord comes with m_failed set, which ends this loop; children
    // of a placeholder are added to the embedded root that replaced it.
    const unsigned int childCount = readCount();
    for (unsigned int i = 0; i < childCount && !m_failed; ++i) {
        GENode* child = readNodeRecord(node);
        if (child != nullptr) {
            node->addChild(child);
        }
    }
    if (m_failed) {
        return nullptr;
    }

    // Runs after all children are added; the node itself is asked first when it is a listener,
    // otherwise the reader's listener.
    if (auto* listener = dynamic_cast<GENodeLoaderListener*>(node)) {
        listener->handleNodeLoaded(node, loader);
    } else if (m_nodeLoaderListener != nullptr) {
        m_nodeLoaderListener->handleNodeLoaded(node, loader);
    }
    return node;
}

// Keyframe layout: time float, easing type, an easing parameter float only for types 2 to 7, then
// a value encoded by property type. An unknown property type reads no value bytes and leaves the
// value null.
GEBKeyframe* GEBReader::readKeyframe(int propertyType) {
    auto* keyframe = new GEBKeyframe();
    keyframe->autorelease();
    keyframe->setTime(readEncodedFloat());
    const int easingType = readEncodedInt(false);
    keyframe->setEasingType(easingType);
    keyframe->setEasingParameter(hasEasingParameter(easingType) ? readEncodedFloat() : 0.0f);

    GEObject* value = nullptr;
    switch (propertyType) {
        case kGEBPropTypePosition:
        // Position and scale pairs become a two-element array of float values, x first.
        case kGEBPropTypeScaleXY: {
            const float x = readEncodedFloat();
            const float y = readEncodedFloat();
            GEArray* pair = GEArray::create();
            pair->addObject(GEBValue::createFloat(x));
            pair->addObject(GEBValue::createFloat(y));
            value = pair;
            break;
        }
        case kGEBPropTypeDegrees:
            value = GEBValue::createFloat(readEncodedFloat());
            break;
        case kGEBPropTypeBool:
            value = GEBValue::createBool(readBool());
            break;
        case kGEBPropTypeSpriteFrame: {
            GEString* sheet = readStringRef();
            GEString* frame = readStringRef();
            // Null when the frame cannot be found or loaded; the keyframe then holds no value.
            value = spriteFrameFromSheet(sheet, frame);
            break;
        }
        case kGEBPropTypeByte:
            value = GEBValue::createByte(readByte());
            break;
        case kGEBPropTypeColor3: {
            // Three bytes in order red, green, blue.
            const unsigned char r = readByte();
            const unsigned char g = readByte();
            const unsigned char b = readByte();
            value = geColor3BWapper::create(Color3B{r, g, b});
            break;
        }
        default:
            break;
    }
    keyframe->setValue(value);
    return keyframe;
}

// With no sheet name the frame name is loaded as a texture and the frame covers the whole image,
// e.g. a 64x32 texture gives the rect (0, 0, 64, 32). With a sheet, its frames are added to the
// shared cache and the frame is looked up by name.
GESpriteFrame* GEBReader::spriteFrameFromSheet(GEString* sheetName, GEString* frameName) {
    if (m_failed || frameName == nullptr || frameName->length() == 0) {
        return nullptr;
    }
    if (sheetName == nullptr || sheetName->length() == 0) {
        GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(frameName->getCString());
        if (texture == nullptr) {
            return nullptr;
        }
        const GESize& size = texture->getContentSize();
        return GESpriteFrame::createWithTexture(texture, GERect(0, 0, size.width, size.height));
    }
    GESpriteFrameCache* cache = GESpriteFrameCache::sharedSpriteFrameCache();
    // insert reports true only for a name not yet in m_loadedSpriteSheets, so each sheet file is
    // added once per record of loaded sheets.
    if (m_loadedSpriteSheets.insert(sheetName->getString()).second) {
        cache->addSpriteFramesWithFile(sheetName->getCString());
    }
    return cache->spriteFrameByName(frameName->getCString());
}

// Reads another scene file as a subtree. The extension is replaced with .gebi, e.g. "ui/menu.geb"
// becomes "ui/menu.gebi" and "menu" becomes "menu.gebi". A child reader with its own animation
// manager and string table reads it; its failures are recorded on the child reader and show up
// here only as a null root.
GENode* GEBReader::readEmbeddedFile(GEString* fileName, GENode* parent) {
    if (m_failed) {
        return nullptr;
    }
    GEString* name = joinStrings(stripExtension(fileName->getString())->getString(), ".gebi");
    GEFileUtils* files = GEFileUtils::sharedFileUtils();
    const char* path = files->fullPathFromRelativePath(name->getCString());

    auto* reader = new GEBReader(this);
    reader->autorelease();
    unsigned long size = 0;
    unsigned char* bytes = files->getFileData(path, "rb", &size);
    auto* data = new GEData(bytes, size);
    reader->beginDocument(data, m_owner);
    data->release();

    GEBAnimationManager* manager = reader->getAnimationManager();
    // The embedded root is laid out against the parent's content size, or this document's
    // container size when there is no parent.
    manager->setRootContainerSize(parent != nullptr ? parent->getContentSize()
                                                    : m_animationManager->getContainerSize(nullptr));
    // cleanUp is false: user objects of the embedded tree are left for the top-level readDocument
    // to clear.
    GENode* root = reader->readDocument(false);
    if (root != nullptr && manager->getAutoPlaySequenceId() != -1) {
        manager->playSequenceById(manager->getAutoPlaySequenceId(), 0.0f);
    }
    return root;
}

// Sets the user object of the node and of every descendant to null, depth first.
void GEBReader::clearUserObjects(GENode* node) {
    node->setUserObject(nullptr);
    if (GEArray* children = node->getChildren()) {
        for (GEObject* child : *children) {
            clearUserObjects(static_cast<GENode*>(child));
        }
    }
}

// At the end of data it fails and returns 0, so callers get a value and check m_failed later.
// Bytes are read whole; m_currentBit is back at 0 after every complete encoded integer.
unsigned char GEBReader::readByte() {
    if (!hasBytes(1)) {
        fail("the file ends early");
        return 0;
    }
    return m_bytes[m_currentByte++];
}

bool GEBReader::readBool() { return readByte() != 0; }

// Counts zero bits up to a 1 bit, then reads that many more bits, most significant first, giving v
// = 2^zeros + bits. Unsigned: v - 1. Signed: odd v gives v / 2, even v gives -(v / 2). E.g. bits
// 0,1,1: zeros 1, low 1, v 3, unsigned 2, signed 1; bits 0,1,0: v 2, unsigned 1, signed -1; a lone
// 1 bit: v 1, unsigned 0, signed 0.
int GEBReader::readEncodedInt(bool isSigned) {
    int zeros = 0;
    bool bit = false;
    while (true) {
        if (!readBit(&bit)) {
            fail("the file ends inside a number");
            return 0;
        }
        if (bit) {
            break;
        }
        if (++zeros > kMaxEncodedIntZeros) {
            fail("a number is longer than 64 bits");
            return 0;
        }
    }
    std::uint64_t low = 0;
    for (int i = 0; i < zeros; ++i) {
        if (!readBit(&bit)) {
            fail("the file ends inside a number");
            return 0;
        }
        low = (low << 1) | (bit ? 1u : 0u);
    }
    // The next value starts on a fresh byte, so each encoded integer takes whole bytes, at least
    // one.
    alignBits();

    const std::uint64_t v = (std::uint64_t{1} << zeros) + low;
    std::uint64_t result = 0;
    if (!isSigned) {
        result = v - 1;
    } else if ((v & 1u) != 0) {
        result = v / 2;
    } else {
        result = std::uint64_t{0} - v / 2;
    }
    // Only the low 32 bits are kept; a negative signed result wraps through the unsigned types,
    // e.g. 0 - 1 comes out as -1.
    return static_cast<int>(static_cast<std::uint32_t>(result));
}

// A type byte picks a constant (0 gives 0, 1 gives 1, 2 gives -1, 3 gives 0.5), 4 a signed encoded
// integer, and any other byte four bytes of raw float bits; e.g. type 4 followed by an integer
// with v 5 gives 2.0.
float GEBReader::readEncodedFloat() {
    const unsigned char type = readByte();
    switch (type) {
        case 0:
            return 0.0f;
        case 1:
            return 1.0f;
        case 2:
            return -1.0f;
        case 3:
            return 0.5f;
        case 4:
            return static_cast<float>(readEncodedInt(true));
        default:
            break;
    }
    if (!hasBytes(4)) {
        fail("the file ends inside a number");
        return 0.0f;
    }
    const unsigned char* p = m_bytes + m_currentByte;
    // Assembled least significant byte first, independent of host byte order; memcpy then
    // reinterprets the bits as a float.
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    m_currentByte += 4;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads an index into the string table. On failure, including an index past the table, it returns
// a new empty string rather than null, so callers can call getString without checking.
GEString* GEBReader::readStringRef() {
    const unsigned int index = static_cast<unsigned int>(readEncodedInt(false));
    if (!m_failed && index >= m_stringCache.size()) {
        fail("text %u is not in the string table of %zu", index, m_stringCache.size());
    }
    if (m_failed) {
        return GEString::create("");
    }
    return m_stringCache[index];
}

// Every listed item takes at least one byte, so a count larger than the bytes left fails at once
// instead of driving a long loop; on failure it returns 0 so loops do not run.
unsigned int GEBReader::readCount() {
    const unsigned int count = static_cast<unsigned int>(readEncodedInt(false));
    if (!m_failed && count > remainingBytes()) {
        fail("a count of %u runs past the end of the file", count);
    }
    return m_failed ? 0u : count;
}

// Only the first failure is recorded and logged; later calls return at once. vsnprintf cuts the
// reason to 255 characters.
void GEBReader::fail(const char* format, ...) {
    if (m_failed) {
        return;
    }
    m_failed = true;
    char reason[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason, sizeof reason, format, arguments);
    va_end(arguments);
    GELog("GEBReader: %s; the file is not loaded", reason);
}

// Retain before release, so setting the current manager again keeps it alive.
void GEBReader::setAnimationManager(GEBAnimationManager* animationManager) {
    if (animationManager != nullptr) {
        animationManager->retain();
    }
    if (m_animationManager != nullptr) {
        m_animationManager->release();
    }
    m_animationManager = animationManager;
}

// 2 on the iPad target platform, otherwise 1, also when there is no application object; the
// layout-scaled position, size and scale types multiply by it.
float GEBReader::layoutScale() {
    GEApplication* application = GEApplication::sharedApplication();
    return application != nullptr && application->getTargetPlatform() == kTargetIpad ? 2.0f : 1.0f;
}

// The text after the last '/', e.g. "a/b/c.png" gives "c.png"; without a slash, the whole text.
GEString* GEBReader::baseFileName(const std::string& text) {
    const std::size_t slash = text.rfind('/');
    return GEString::create(slash == std::string::npos ? text : text.substr(slash + 1));
}

// The text before the last '.', e.g. "c.png" gives "c"; without a dot, the whole text.
GEString* GEBReader::stripExtension(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    return GEString::create(dot == std::string::npos ? text : text.substr(0, dot));
}

GEString* GEBReader::joinStrings(const std::string& a, const std::string& b) { return GEString::create(a + b); }

bool GEBReader::hasBytes(unsigned long n) const { return n <= remainingBytes(); }

// 0 with no data, a negative cursor or a cursor at or past the end; otherwise size minus cursor,
// e.g. size 10 at byte 7 gives 3.
unsigned long GEBReader::remainingBytes() const {
    if (m_bytes == nullptr || m_currentByte < 0 || static_cast<unsigned int>(m_currentByte) >= m_data->getSize()) {
        return 0;
    }
    return m_data->getSize() - static_cast<unsigned int>(m_currentByte);
}

// Takes bit m_currentBit of the current byte, lowest bit first, and after bit 7 moves to bit 0 of
// the next byte; at the end of data it returns false and leaves *bit unchanged.
bool GEBReader::readBit(bool* bit) {
    if (!hasBytes(1)) {
        return false;
    }
    *bit = ((m_bytes[m_currentByte] >> m_currentBit) & 1) != 0;
    if (++m_currentBit >= 8) {
        m_currentBit = 0;
        ++m_currentByte;
    }
    return true;
}

// Skips the rest of a partly read byte; on a byte boundary it does nothing.
void GEBReader::alignBits() {
    if (m_currentBit != 0) {
        m_currentBit = 0;
        ++m_currentByte;
    }
}

}  // namespace engine::extension
