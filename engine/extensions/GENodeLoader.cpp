/*
 * Base loader for scene-file nodes. createNode builds the node, then readProperties walks its
 * property records, decoding each value with a type-specific read method and passing it to a
 * virtual apply method that subclasses override by property name. The reads for position, scale,
 * degrees, bool, byte, colour and sprite frame also store the raw value with the animation manager
 * when the reader lists the property as animated. Extra properties are custom ones: on the
 * document's root their names are collected in its user object, and on an embedded-file node only
 * names so collected by the embedded root may be applied. Unhandled names end in
 * reportUnexpectedProperty.
 */
#include "engine/extensions/GENodeLoader.h"

#include "engine/core/GEArray.h"
#include "engine/core/GENode.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBConversions.h"
#include "engine/extensions/GEBFile.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GEBValue.h"
#include "engine/extensions/geColor3BWapper.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETextureCache.h"

namespace engine::extension {

namespace {

// True only when the reader holds an animated-property set and the name is in it. A null set or a
// null name both count as not animated, so nothing is stored.
bool isAnimated(GEBReader* reader, GEString* propertyName) {
    std::set<std::string>* animated = reader->getAnimatedProperties();
    return animated != nullptr && propertyName != nullptr && animated->count(propertyName->getString()) != 0;
}

// Records the value as the node's base value for that property name in the animation manager. A
// null value, such as a sprite frame that was not found, is never stored.
void storeBaseValue(GEBReader* reader, GEObject* value, GENode* node, GEString* propertyName) {
    if (value != nullptr && isAnimated(reader, propertyName)) {
        reader->getAnimationManager()->setBaseValue(value, node, propertyName->getString());
    }
}

// An x, y pair with the type it was stored with, as the timelines convert it later.
GEArray* storedPair(float x, float y, int type) {
    GEArray* values = GEArray::create();
    values->addObject(GEBValue::createFloat(x));
    values->addObject(GEBValue::createFloat(y));
    // The array always holds x at index 0, y at 1 and the type at 2, each boxed as a GEBValue;
    // whoever reads it back depends on that order.
    values->addObject(GEBValue::createInt(type));
    return values;
}

bool named(GEString* propertyName, const char* name) {
    // A null name never matches, so the apply methods send it to reportUnexpectedProperty, which
    // logs it as an empty string.
    return propertyName != nullptr && propertyName->getString() == name;
}

// Whether an embedded file's root lets the enclosing file set this property:
// its user object lists the names of its own extra properties.
bool declaresExtraProperty(GENode* embeddedRoot, GEString* propertyName) {
    // No user object, or one that is not a GEArray, means the root declares nothing, and every
    // override aimed at it is refused.
    auto* names = dynamic_cast<GEArray*>(embeddedRoot->getUserObject());
    if (names == nullptr) {
        return false;
    }
    // Linear scan by string content; entries that are not GEStrings are skipped, and the first
    // match ends it.
    for (GEObject* object : *names) {
        auto* name = dynamic_cast<GEString*>(object);
        if (name != nullptr && name->getString() == propertyName->getString()) {
            return true;
        }
    }
    return false;
}

}  // namespace

GENodeLoader::GENodeLoader() = default;

GENodeLoader::~GENodeLoader() = default;

GENodeLoader* GENodeLoader::create() {
    // Handed to the autorelease pool before return, as each subclass's create does.
    auto* loader = new GENodeLoader();
    loader->autorelease();
    return loader;
}

// Only creates the node, through the virtual createNode, so a subclass picks the node type;
// properties are read separately by readProperties.
GENode* GENodeLoader::loadNode(GENode* parent, GEBReader* reader) { return createNode(parent, reader); }

// Node type for loaders that do not override createNode.
GENode* GENodeLoader::createNode(GENode*, GEBReader*) { return GENode::create(); }

void GENodeLoader::readProperties(GENode* node, GENode* parent, GEBReader* reader) {
    // The regular count comes first, then the extra count. The first regularCount entries are
    // regular and the rest extra: counts 3 and 2 make indices 0 to 2 regular and 3 to 4 extra.
    const unsigned long regularCount = reader->readCount();
    const unsigned long extraCount = reader->readCount();
    GEBAnimationManager* manager = reader->getAnimationManager();
    // The loop also stops once the reader has failed, leaving any remaining entries unread.
    for (unsigned long i = 0; i < regularCount + extraCount && !reader->hasFailed(); ++i) {
        const bool isExtra = i >= regularCount;
        // Each entry's header is its type, its name and a byte that must be zero for the value to
        // be applied. A non-zero byte still lets the value be read, so the stream stays aligned.
        const int type = reader->readEncodedInt(false);
        GEString* name = reader->readStringRef();
        bool apply = reader->readByte() == 0;
        // Without a valid header there is no type to decode the value by, so reading this node's
        // properties stops entirely.
        if (reader->hasFailed()) {
            return;
        }

        // target is the node the value goes to; it differs from node only for extras redirected to
        // an embedded root.
        GENode* target = node;
        if (isExtra) {
            auto* file = dynamic_cast<GEBFile*>(node);
            if (file != nullptr && file->getEmbeddedNode() != nullptr) {
                // Only what the embedded root declares may be overridden,
                // matched by name since the two files have their own tables.
                target = file->getEmbeddedNode();
                apply = apply && declaresExtraProperty(target, name);
            } else if (node == manager->getRootNode()) {
                auto* names = dynamic_cast<GEArray*>(node->getUserObject());
                if (names == nullptr) {
                    names = GEArray::create();
                    node->setUserObject(names);
                }
                names->addObject(name);
            }
        }

        // An out-of-range type is logged, and its entry is skipped without calling any read
        // method.
        if (type < 0 || type > kGEBPropTypeLast) {
            GELog("Unexpected property type: '%d'!\n", type);
            continue;
        }
        // Called even when apply is false, because the value's bytes must still be consumed.
        readAndApplyProperty(type, target, parent, name, apply, reader);
    }
}

void GENodeLoader::readAndApplyProperty(int type, GENode* node, GENode* parent, GEString* name, bool apply,
                                        GEBReader* reader) {
    // Values decoded from a document that has just failed are zeros; keep them off the node.
    auto applying = [&] { return apply && !reader->hasFailed(); };
    // Each case reads its value first and tests applying() only afterwards, so refused entries and
    // entries read during a failure still consume their bytes. Some read methods also act on the
    // node or the animation manager themselves.
    switch (type) {
        case kGEBPropTypePosition: {
            // readPositionProperty has already set the node's position; applyPositionProperty sets
            // it again only for the name "position".
            const GEPoint value = readPositionProperty(node, parent, name, reader);
            if (applying()) applyPositionProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeSize: {
            const GESize value = readSizeProperty(node, parent, reader);
            if (applying()) applySizeProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypePoint: {
            const GEPoint value = readPointProperty(node, parent, reader);
            if (applying()) applyPointProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypePoint2: {
            const GEPoint value = readPoint2Property(node, parent, reader);
            if (applying()) applyPoint2Property(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeScaleXY: {
            // readScaleXYProperty has already scaled the node through gebApplyScale. It returns
            // the pair multiplied by the layout scale when the type asks for that.
            const GEBFloatPair value = readScaleXYProperty(node, parent, name, reader);
            if (applying()) applyScaleXYProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeDegrees: {
            const float value = readDegreesProperty(node, parent, name, reader);
            if (applying()) applyDegreesProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeInteger: {
            const int value = readIntegerProperty(node, parent, reader);
            if (applying()) applyIntegerProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeFloat: {
            const float value = readFloatProperty(node, parent, reader);
            if (applying()) applyFloatProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeFloatVariance: {
            const GEBFloatPair value = readFloatVarianceProperty(node, parent, reader);
            if (applying()) applyFloatVarianceProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeBool: {
            const bool value = readBoolProperty(node, parent, name, reader);
            if (applying()) applyBoolProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeSpriteFrame: {
            // value is null for an empty frame name or a failed read, and the apply method
            // receives that null.
            GESpriteFrame* value = readSpriteFrameProperty(node, parent, name, reader);
            if (applying()) applySpriteFrameProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeTexture: {
            GETexture2D* value = readTextureProperty(node, parent, reader);
            if (applying()) applyTextureProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeByte: {
            const unsigned char value = readByteProperty(node, parent, name, reader);
            if (applying()) applyByteProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeColor3: {
            const Color3B value = readColor3Property(node, parent, name, reader);
            if (applying()) applyColor3Property(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeColor4FVariance: {
            const GEBColor4FPair value = readColor4FVarianceProperty(node, parent, reader);
            if (applying()) applyColor4FVarianceProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeFlip: {
            const GEBFlipPair value = readFlipProperty(node, parent, reader);
            if (applying()) applyFlipProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeBlendFunc: {
            const BlendFunc value = readBlendFuncProperty(node, parent, reader);
            if (applying()) applyBlendFuncProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeFntFile: {
            GEString* value = readFntFileProperty(node, parent, reader);
            if (applying()) applyFntFileProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeText: {
            GEString* value = readTextProperty(node, parent, reader);
            if (applying()) applyTextProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeFontTTF: {
            GEString* value = readFontTTFProperty(node, parent, reader);
            if (applying()) applyFontTTFProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeEnum: {
            const int value = readEnumProperty(node, parent, reader);
            if (applying()) applyEnumProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeBlock: {
            // The binding lives only for this case. The apply method gets a raw pointer and must
            // copy what it keeps, as GEMenuItemLoader copies target and handler.
            std::unique_ptr<GEBMenuBinding> value = readBlockProperty(node, parent, reader);
            if (applying()) applyBlockProperty(node, parent, name, value.get(), reader);
            break;
        }
        case kGEBPropTypeAnimation: {
            GEAnimation* value = readAnimationProperty(node, parent, reader);
            if (applying()) applyAnimationProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeGEBFile: {
            GENode* value = readGEBFileProperty(node, parent, reader);
            if (applying()) applyGEBFileProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeString: {
            GEString* value = readStringProperty(node, parent, reader);
            if (applying()) applyStringProperty(node, parent, name, value, reader);
            break;
        }
        case kGEBPropTypeControlBlock: {
            std::unique_ptr<GEBControlBinding> value = readControlBlockProperty(node, parent, reader);
            // Unlike the menu block, a null control binding is never passed to the apply method.
            if (applying() && value != nullptr) applyControlBlockProperty(node, parent, name, value.get(), reader);
            break;
        }
        case kGEBPropTypeScaledFloat: {
            const float value = readScaledFloatProperty(node, parent, reader);
            if (applying()) applyScaledFloatProperty(node, parent, name, value, reader);
            break;
        }
        // A type that passed readProperties' range check but has no case here reads nothing and
        // applies nothing.
        default:
            break;
    }
}

// Reads ----------------------------------------------------------------------

GEPoint GENodeLoader::readPositionProperty(GENode* node, GENode* parent, GEString* propertyName, GEBReader* reader) {
    const float x = reader->readEncodedFloat();
    const float y = reader->readEncodedFloat();
    // type tells gebResolvePosition how to turn x and y into a position against the parent's
    // container size, taken from the animation manager.
    const int type = reader->readEncodedInt(false);
    const GESize container = reader->getAnimationManager()->getContainerSize(parent);
    const GEPoint position = gebResolvePosition(GEPoint(x, y), type, container);
    // After a failed read, the node and the animation manager are left untouched.
    if (reader->hasFailed()) {
        return position;
    }
    // The position is set here, before and regardless of the apply byte and the property name.
    node->setPosition(position);
    // The stored base value holds the unresolved x and y with their type, not the resolved
    // position.
    storeBaseValue(reader, storedPair(x, y, type), node, propertyName);
    return position;
}

GEPoint GENodeLoader::readPointProperty(GENode*, GENode*, GEBReader* reader) {
    // Taken as-is: no type is read and nothing is resolved against a container.
    const float x = reader->readEncodedFloat();
    const float y = reader->readEncodedFloat();
    return GEPoint(x, y);
}

GEPoint GENodeLoader::readPoint2Property(GENode*, GENode*, GEBReader* reader) {
    const float x = reader->readEncodedFloat();
    const float y = reader->readEncodedFloat();
    return GEPoint(x, y);
}

GESize GENodeLoader::readSizeProperty(GENode*, GENode* parent, GEBReader* reader) {
    // Resolved against the parent's container size like a position, but nothing is set on the node
    // or stored here; applySizeProperty sets it.
    const float width = reader->readEncodedFloat();
    const float height = reader->readEncodedFloat();
    const int type = reader->readEncodedInt(false);
    const GESize container = reader->getAnimationManager()->getContainerSize(parent);
    return gebResolveSize(GESize(width, height), type, container);
}

GEBFloatPair GENodeLoader::readScaleXYProperty(GENode* node, GENode*, GEString* propertyName, GEBReader* reader) {
    const float x = reader->readEncodedFloat();
    const float y = reader->readEncodedFloat();
    const int type = reader->readEncodedInt(false);
    // On failure the raw pair is returned, and the node is neither scaled nor recorded.
    if (reader->hasFailed()) {
        return {x, y};
    }
    storeBaseValue(reader, storedPair(x, y, type), node, propertyName);
    // gebApplyScale scales the node here, before the apply check.
    gebApplyScale(node, x, y, type);
    // Example: x 2 and y 3 with the layout-scaled type and a layout scale of 1.5 return 3 and 4.5;
    // any other type returns 2 and 3 unchanged.
    const float scale = type == kGEBScaleTypeLayoutScaled ? GEBReader::layoutScale() : 1.0f;
    return {x * scale, y * scale};
}

float GENodeLoader::readFloatProperty(GENode*, GENode*, GEBReader* reader) { return reader->readEncodedFloat(); }

float GENodeLoader::readDegreesProperty(GENode* node, GENode*, GEString* propertyName, GEBReader* reader) {
    const float degrees = reader->readEncodedFloat();
    // No failure check precedes this store, unlike the position and scale reads.
    storeBaseValue(reader, GEBValue::createFloat(degrees), node, propertyName);
    return degrees;
}

float GENodeLoader::readScaledFloatProperty(GENode*, GENode*, GEBReader* reader) {
    const float value = reader->readEncodedFloat();
    const int type = reader->readEncodedInt(false);
    // Example: 10 with the layout-scaled type and a layout scale of 2 gives 20; any other type
    // gives 10.
    return type == kGEBScaleTypeLayoutScaled ? value * GEBReader::layoutScale() : value;
}

// Integers and enums pass true to readEncodedInt. Counts, types, blend factors and target types
// pass false.
int GENodeLoader::readIntegerProperty(GENode*, GENode*, GEBReader* reader) { return reader->readEncodedInt(true); }

int GENodeLoader::readEnumProperty(GENode*, GENode*, GEBReader* reader) { return reader->readEncodedInt(true); }

GEBFloatPair GENodeLoader::readFloatVarianceProperty(GENode*, GENode*, GEBReader* reader) {
    // The value comes first, then its variance.
    const float value = reader->readEncodedFloat();
    const float variance = reader->readEncodedFloat();
    return {value, variance};
}

bool GENodeLoader::readBoolProperty(GENode* node, GENode*, GEString* propertyName, GEBReader* reader) {
    const bool value = reader->readBool();
    storeBaseValue(reader, GEBValue::createBool(value), node, propertyName);
    return value;
}

GESpriteFrame* GENodeLoader::readSpriteFrameProperty(GENode* node, GENode*, GEString* propertyName,
                                                     GEBReader* reader) {
    // The sheet name is read even when the frame name turns out empty, so both string references
    // are consumed.
    GEString* sheet = reader->readStringRef();
    GEString* frameName = reader->readStringRef();
    // An empty frame name stands for no frame and yields null without a lookup.
    if (reader->hasFailed() || frameName->length() == 0) {
        return nullptr;
    }
    // The frame comes from spriteFrameFromSheet, which takes the sheet and frame names together.
    GESpriteFrame* frame = reader->spriteFrameFromSheet(sheet, frameName);
    storeBaseValue(reader, frame, node, propertyName);
    return frame;
}

GEAnimation* GENodeLoader::readAnimationProperty(GENode*, GENode*, GEBReader* reader) {
    // Both names are reduced by GEBReader::baseFileName before use.
    GEString* file = GEBReader::baseFileName(reader->readStringRef()->getString());
    GEString* name = GEBReader::baseFileName(reader->readStringRef()->getString());
    if (reader->hasFailed() || name->length() == 0) {
        return nullptr;
    }
    GEAnimationCache* cache = GEAnimationCache::sharedAnimationCache();
    // The whole animation file is added to the shared cache before the name is looked up in it.
    cache->addAnimationsWithFile(file->getCString());
    return cache->animationByName(name->getCString());
}

GETexture2D* GENodeLoader::readTextureProperty(GENode*, GENode*, GEBReader* reader) {
    GEString* name = reader->readStringRef();
    if (reader->hasFailed() || name->length() == 0) {
        return nullptr;
    }
    // A non-empty name goes to the shared texture cache's addImage, whose result is returned.
    return GETextureCache::sharedTextureCache()->addImage(name->getCString());
}

unsigned char GENodeLoader::readByteProperty(GENode* node, GENode*, GEString* propertyName, GEBReader* reader) {
    const unsigned char value = reader->readByte();
    storeBaseValue(reader, GEBValue::createByte(value), node, propertyName);
    return value;
}

Color3B GENodeLoader::readColor3Property(GENode* node, GENode*, GEString* propertyName, GEBReader* reader) {
    const unsigned char r = reader->readByte();
    const unsigned char g = reader->readByte();
    const unsigned char b = reader->readByte();
    // Read as three bytes in r, g, b order; the base value wraps the colour in a geColor3BWapper
    // object.
    const Color3B color{r, g, b};
    storeBaseValue(reader, geColor3BWapper::create(color), node, propertyName);
    return color;
}

GEBColor4FPair GENodeLoader::readColor4FVarianceProperty(GENode*, GENode*, GEBReader* reader) {
    GEBColor4FPair colors{};
    // Both colours of the pair are read in turn, each as r, g, b and a floats.
    for (Color4F& color : colors) {
        color.r = reader->readEncodedFloat();
        color.g = reader->readEncodedFloat();
        color.b = reader->readEncodedFloat();
        color.a = reader->readEncodedFloat();
    }
    return colors;
}

GEBFlipPair GENodeLoader::readFlipProperty(GENode*, GENode*, GEBReader* reader) {
    const bool flipX = reader->readBool();
    const bool flipY = reader->readBool();
    return {flipX, flipY};
}

BlendFunc GENodeLoader::readBlendFuncProperty(GENode*, GENode*, GEBReader* reader) {
    // The source factor comes first, then the destination, each cast from the encoded int.
    const auto source = static_cast<std::uint32_t>(reader->readEncodedInt(false));
    const auto destination = static_cast<std::uint32_t>(reader->readEncodedInt(false));
    return BlendFunc{source, destination};
}

GEString* GENodeLoader::readFntFileProperty(GENode*, GENode*, GEBReader* reader) { return reader->readStringRef(); }

GEString* GENodeLoader::readStringProperty(GENode*, GENode*, GEBReader* reader) { return reader->readStringRef(); }

GEString* GENodeLoader::readTextProperty(GENode*, GENode*, GEBReader* reader) { return reader->readStringRef(); }

GEString* GENodeLoader::readFontTTFProperty(GENode*, GENode*, GEBReader* reader) { return reader->readStringRef(); }

GEObject* GENodeLoader::bindingTarget(unsigned int targetType, GEBReader* reader) {
    // Target type 1 binds to the document's root node and 2 to the reader's owner. Any other
    // value, including 0, gives null and so no binding.
    if (targetType == 1) {
        return reader->getAnimationManager()->getRootNode();
    }
    if (targetType == 2) {
        return reader->getOwner();
    }
    return nullptr;
}

std::unique_ptr<GEBMenuBinding> GENodeLoader::readBlockProperty(GENode*, GENode*, GEBReader* reader) {
    GEString* selectorName = reader->readStringRef();
    const auto targetType = static_cast<unsigned int>(reader->readEncodedInt(false));
    GEObject* target = bindingTarget(targetType, reader);
    // Selector name and target type are both read before this check, so a skipped binding still
    // consumes its fields.
    if (reader->hasFailed() || target == nullptr || selectorName->length() == 0) {
        return nullptr;
    }
    SEL_MenuHandler handler = nullptr;
    // Lookup order is the target itself, if it is a GEBSelectorResolver, then the reader's
    // resolver; the first non-null handler is kept.
    if (auto* resolver = dynamic_cast<GEBSelectorResolver*>(target)) {
        handler = resolver->resolveMenuItemSelector(target, selectorName);
    }
    if (handler == nullptr && reader->getSelectorResolver() != nullptr) {
        handler = reader->getSelectorResolver()->resolveMenuItemSelector(target, selectorName);
    }
    // No handler from either resolver means no binding at all, not one with a null handler.
    if (handler == nullptr) {
        return nullptr;
    }
    auto binding = std::make_unique<GEBMenuBinding>();
    binding->handler = handler;
    binding->target = target;
    return binding;
}

std::unique_ptr<GEBControlBinding> GENodeLoader::readControlBlockProperty(GENode*, GENode*, GEBReader* reader) {
    GEString* selectorName = reader->readStringRef();
    const auto targetType = static_cast<unsigned int>(reader->readEncodedInt(false));
    // Fields are read in the order selector name, target type, control events, all before anything
    // is checked.
    const auto controlEvents = static_cast<GEControlEvent>(reader->readEncodedInt(false));
    GEObject* target = bindingTarget(targetType, reader);
    if (reader->hasFailed() || target == nullptr || selectorName->length() == 0) {
        return nullptr;
    }
    SEL_ControlHandler handler = nullptr;
    if (auto* resolver = dynamic_cast<GEBSelectorResolver*>(target)) {
        handler = resolver->resolveControlSelector(target, selectorName);
    }
    if (handler == nullptr && reader->getSelectorResolver() != nullptr) {
        handler = reader->getSelectorResolver()->resolveControlSelector(target, selectorName);
    }
    if (handler == nullptr) {
        return nullptr;
    }
    auto binding = std::make_unique<GEBControlBinding>();
    binding->handler = handler;
    binding->target = target;
    // The events travel with the binding to applyControlBlockProperty.
    binding->controlEvents = controlEvents;
    return binding;
}

GENode* GENodeLoader::readGEBFileProperty(GENode*, GENode* parent, GEBReader* reader) {
    GEString* fileName = reader->readStringRef();
    if (reader->hasFailed()) {
        return nullptr;
    }
    // readEmbeddedFile receives the record's parent, not the node.
    return reader->readEmbeddedFile(fileName, parent);
}

// Applies ---------------------------------------------------------------------

void GENodeLoader::reportUnexpectedProperty(GEString* propertyName) {
    // Only logs; the property stays unapplied, and readProperties continues with the next entry.
    GELog("Unexpected property: '%s'!\n", propertyName != nullptr ? propertyName->getCString() : "");
}

void GENodeLoader::applyPositionProperty(GENode* node, GENode*, GEString* propertyName, const GEPoint& position,
                                         GEBReader*) {
    // Each base apply method knows only core GENode names; subclasses check their own names first
    // and call up to reach these.
    if (named(propertyName, "position")) {
        // Sets again what readPositionProperty already set.
        node->setPosition(position);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applyPointProperty(GENode* node, GENode*, GEString* propertyName, const GEPoint& point,
                                      GEBReader*) {
    if (named(propertyName, "anchorPoint")) {
        node->setAnchorPoint(point);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applyPoint2Property(GENode*, GENode*, GEString* propertyName, const GEPoint&, GEBReader*) {
    // The base class has no Point2 names, so every one is logged.
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applySizeProperty(GENode* node, GENode*, GEString* propertyName, const GESize& size,
                                     GEBReader*) {
    if (named(propertyName, "contentSize")) {
        // size is already resolved against the container by readSizeProperty.
        node->setContentSize(size);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applyScaleXYProperty(GENode* node, GENode*, GEString* propertyName, const GEBFloatPair& scale,
                                        GEBReader*) {
    if (named(propertyName, "scale")) {
        // Index 0 is the x scale and index 1 the y scale. Both are already multiplied by the
        // layout scale where the type asked for it.
        node->setScaleX(scale[0]);
        node->setScaleY(scale[1]);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applyFloatProperty(GENode*, GENode*, GEString* propertyName, float, GEBReader*) {
    // The base class has no plain float names, so every one is logged.
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyDegreesProperty(GENode* node, GENode*, GEString* propertyName, float degrees,
                                        GEBReader*) {
    if (named(propertyName, "rotation")) {
        node->setRotation(degrees);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applyScaledFloatProperty(GENode*, GENode*, GEString* propertyName, float, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyIntegerProperty(GENode* node, GENode*, GEString* propertyName, int value, GEBReader*) {
    if (named(propertyName, "tag")) {
        // tag is the only integer name the base class handles.
        node->setTag(value);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applyEnumProperty(GENode*, GENode*, GEString* propertyName, int, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyFloatVarianceProperty(GENode*, GENode*, GEString* propertyName, const GEBFloatPair&,
                                              GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyBoolProperty(GENode* node, GENode*, GEString* propertyName, bool value, GEBReader*) {
    // The base class handles two boolean names; GELayerLoader and GEMenuItemLoader check their own
    // before calling here.
    if (named(propertyName, "visible")) {
        node->setVisible(value);
    } else if (named(propertyName, "ignoreAnchorPointForPosition")) {
        node->setIgnoreAnchorPointForPosition(value);
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

void GENodeLoader::applySpriteFrameProperty(GENode*, GENode*, GEString* propertyName, GESpriteFrame*,
                                            GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyAnimationProperty(GENode*, GENode*, GEString* propertyName, GEAnimation*, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyTextureProperty(GENode*, GENode*, GEString* propertyName, GETexture2D*, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyByteProperty(GENode*, GENode*, GEString* propertyName, unsigned char, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyColor3Property(GENode*, GENode*, GEString* propertyName, const Color3B&, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyColor4FVarianceProperty(GENode*, GENode*, GEString* propertyName, const GEBColor4FPair&,
                                                GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyFlipProperty(GENode*, GENode*, GEString* propertyName, const GEBFlipPair&, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyBlendFuncProperty(GENode*, GENode*, GEString* propertyName, const BlendFunc&, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyFntFileProperty(GENode*, GENode*, GEString* propertyName, GEString*, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyStringProperty(GENode*, GENode*, GEString* propertyName, GEString*, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyTextProperty(GENode*, GENode*, GEString* propertyName, GEString*, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyFontTTFProperty(GENode*, GENode*, GEString* propertyName, GEString*, GEBReader*) {
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyBlockProperty(GENode*, GENode*, GEString* propertyName, GEBMenuBinding*, GEBReader*) {
    // Logged even with a non-null binding; GEMenuItemLoader takes "block" for menu items before
    // this is reached.
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyControlBlockProperty(GENode*, GENode*, GEString* propertyName, GEBControlBinding*,
                                             GEBReader*) {
    // Only reached with a non-null binding, since readAndApplyProperty filters out null ones.
    reportUnexpectedProperty(propertyName);
}

void GENodeLoader::applyGEBFileProperty(GENode*, GENode*, GEString* propertyName, GENode*, GEBReader*) {
    // The embedded node from readGEBFileProperty is neither attached nor kept here.
    reportUnexpectedProperty(propertyName);
}

}  // namespace engine::extension
