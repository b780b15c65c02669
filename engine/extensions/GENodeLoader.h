/*
 * Declares the loader that turns one node record of a scene file into an engine node. loadNode and
 * readProperties are the public entry points, and createNode is the hook where a class loader
 * makes its own node type. Each property type has a pair of operations: a read operation decodes
 * the value, and an apply operation receives that value together with the property's name.
 * readAndApplyProperty routes a property by its GEBPropertyType code. Class loaders usually
 * override only apply operations, and they pass every name they do not handle to the base version.
 */
#pragma once

#include <array>
#include <memory>

#include "engine/core/GEObject.h"
#include "engine/core/GEPoint.h"
#include "engine/core/GESize.h"
#include "engine/core/GETypes.h"
#include "engine/extensions/GEBControlBinding.h"
#include "engine/extensions/GEBMenuBinding.h"

namespace engine {
// This header passes these types only by pointer, so forward declarations are enough here.
class GEAnimation;
class GENode;
class GESpriteFrame;
class GEString;
class GETexture2D;
}  // namespace engine

namespace engine::extension {

// Every read and apply operation is handed the reader that is decoding the current file.
class GEBReader;

// Codes of the property types of a scene file's property records.
enum GEBPropertyType {
    kGEBPropTypePosition = 0,
    kGEBPropTypeSize = 1,
    kGEBPropTypePoint = 2,
    kGEBPropTypePoint2 = 3,
    kGEBPropTypeScaleXY = 4,
    kGEBPropTypeDegrees = 5,
    kGEBPropTypeInteger = 6,
    kGEBPropTypeFloat = 7,
    // Decoded by readFloatVarianceProperty as a GEBFloatPair holding the value and then its
    // variance.
    kGEBPropTypeFloatVariance = 8,
    kGEBPropTypeBool = 9,
    kGEBPropTypeSpriteFrame = 10,
    kGEBPropTypeTexture = 11,
    kGEBPropTypeByte = 12,
    kGEBPropTypeColor3 = 13,
    // Decoded as a GEBColor4FPair, where index 0 is the colour and index 1 its variance, as the
    // particle loader applies them.
    kGEBPropTypeColor4FVariance = 14,
    // Decoded as a GEBFlipPair holding flip x and then flip y.
    kGEBPropTypeFlip = 15,
    kGEBPropTypeBlendFunc = 16,
    kGEBPropTypeFntFile = 17,
    kGEBPropTypeText = 18,
    kGEBPropTypeFontTTF = 19,
    kGEBPropTypeEnum = 20,
    // Decoded by readBlockProperty into a GEBMenuBinding.
    kGEBPropTypeBlock = 21,
    kGEBPropTypeAnimation = 22,
    // Decoded by readGEBFileProperty into a GENode, which is handed to applyGEBFileProperty as
    // fileNode.
    kGEBPropTypeGEBFile = 23,
    kGEBPropTypeString = 24,
    // Decoded by readControlBlockProperty into a GEBControlBinding.
    kGEBPropTypeControlBlock = 25,
    kGEBPropTypeScaledFloat = 26,
};
// The codes run from 0 to 26 without gaps, so a code t is a known type when 0 <= t <=
// kGEBPropTypeLast. A type appended after kGEBPropTypeScaledFloat must become the new last value,
// or this bound goes stale.
constexpr int kGEBPropTypeLast = kGEBPropTypeScaledFloat;

// Two floats: x and y of a scale, or a value and its variance.
using GEBFloatPair = std::array<float, 2>;
// A colour and its variance.
using GEBColor4FPair = std::array<Color4F, 2>;
// Flip x, flip y.
using GEBFlipPair = std::array<bool, 2>;

// Creates the node of one class name of a scene file and reads its property
// block. The base applies what every node has; class loaders override the
// apply operations for the names their nodes understand and pass the rest on.
class GENodeLoader : public GEObject {
public:
    GENodeLoader();
    ~GENodeLoader() override;

    // Factory for the base loader, which the default library registers under the class name
    // "GENode".
    static GENodeLoader* create();

    virtual GENode* loadNode(GENode* parent, GEBReader* reader);
    virtual void readProperties(GENode* node, GENode* parent, GEBReader* reader);

protected:
    // A class loader overrides this to build its own node type, as GEParticleSystemQuadLoader does
    // with a GEParticleSystemQuad.
    virtual GENode* createNode(GENode* parent, GEBReader* reader);

    // The read operations that also receive the property name can decode differently depending on
    // that name; the others see only the node, the parent and the reader.
    virtual GEPoint readPositionProperty(GENode* node, GENode* parent, GEString* propertyName, GEBReader* reader);
    virtual GEPoint readPointProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GEPoint readPoint2Property(GENode* node, GENode* parent, GEBReader* reader);
    virtual GESize readSizeProperty(GENode* node, GENode* parent, GEBReader* reader);
    // The returned pair holds the x scale at index 0 and the y scale at index 1.
    virtual GEBFloatPair readScaleXYProperty(GENode* node, GENode* parent, GEString* propertyName,
                                             GEBReader* reader);
    virtual float readFloatProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual float readDegreesProperty(GENode* node, GENode* parent, GEString* propertyName, GEBReader* reader);
    virtual float readScaledFloatProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual int readIntegerProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual int readEnumProperty(GENode* node, GENode* parent, GEBReader* reader);
    // Index 0 holds the value and index 1 its variance, matching how the particle loader feeds its
    // setters.
    virtual GEBFloatPair readFloatVarianceProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual bool readBoolProperty(GENode* node, GENode* parent, GEString* propertyName, GEBReader* reader);
    virtual GESpriteFrame* readSpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                   GEBReader* reader);
    virtual GEAnimation* readAnimationProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GETexture2D* readTextureProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual unsigned char readByteProperty(GENode* node, GENode* parent, GEString* propertyName, GEBReader* reader);
    virtual Color3B readColor3Property(GENode* node, GENode* parent, GEString* propertyName, GEBReader* reader);
    virtual GEBColor4FPair readColor4FVarianceProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GEBFlipPair readFlipProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual BlendFunc readBlendFuncProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GEString* readFntFileProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GEString* readStringProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GEString* readTextProperty(GENode* node, GENode* parent, GEBReader* reader);
    virtual GEString* readFontTTFProperty(GENode* node, GENode* parent, GEBReader* reader);
    // The caller owns the returned binding. applyBlockProperty receives only a raw pointer, so an
    // override must not keep that pointer beyond the unique_ptr's lifetime.
    virtual std::unique_ptr<GEBMenuBinding> readBlockProperty(GENode* node, GENode* parent, GEBReader* reader);
    // Same ownership rule as readBlockProperty: the unique_ptr keeps the binding, and
    // applyControlBlockProperty only borrows it.
    virtual std::unique_ptr<GEBControlBinding> readControlBlockProperty(GENode* node, GENode* parent,
                                                                        GEBReader* reader);
    virtual GENode* readGEBFileProperty(GENode* node, GENode* parent, GEBReader* reader);

    // The base apply operations handle names common to every node. An override that does not
    // recognise a name must forward the call to the base version, or that property is silently
    // lost for its node type.
    virtual void applyPositionProperty(GENode* node, GENode* parent, GEString* propertyName, const GEPoint& position,
                                       GEBReader* reader);
    virtual void applyPointProperty(GENode* node, GENode* parent, GEString* propertyName, const GEPoint& point,
                                    GEBReader* reader);
    virtual void applyPoint2Property(GENode* node, GENode* parent, GEString* propertyName, const GEPoint& point,
                                     GEBReader* reader);
    virtual void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                                   GEBReader* reader);
    virtual void applyScaleXYProperty(GENode* node, GENode* parent, GEString* propertyName,
                                      const GEBFloatPair& scale, GEBReader* reader);
    virtual void applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                    GEBReader* reader);
    virtual void applyDegreesProperty(GENode* node, GENode* parent, GEString* propertyName, float degrees,
                                      GEBReader* reader);
    virtual void applyScaledFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                          GEBReader* reader);
    virtual void applyIntegerProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                                      GEBReader* reader);
    virtual void applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                                   GEBReader* reader);
    virtual void applyFloatVarianceProperty(GENode* node, GENode* parent, GEString* propertyName,
                                            const GEBFloatPair& valueAndVariance, GEBReader* reader);
    virtual void applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                                   GEBReader* reader);
    virtual void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                          GESpriteFrame* spriteFrame, GEBReader* reader);
    virtual void applyAnimationProperty(GENode* node, GENode* parent, GEString* propertyName,
                                        GEAnimation* animation, GEBReader* reader);
    virtual void applyTextureProperty(GENode* node, GENode* parent, GEString* propertyName, GETexture2D* texture,
                                      GEBReader* reader);
    virtual void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                                   GEBReader* reader);
    virtual void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                                     GEBReader* reader);
    virtual void applyColor4FVarianceProperty(GENode* node, GENode* parent, GEString* propertyName,
                                              const GEBColor4FPair& colorAndVariance, GEBReader* reader);
    virtual void applyFlipProperty(GENode* node, GENode* parent, GEString* propertyName, const GEBFlipPair& flip,
                                   GEBReader* reader);
    virtual void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName,
                                        const BlendFunc& blendFunc, GEBReader* reader);
    virtual void applyFntFileProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fntFile,
                                      GEBReader* reader);
    virtual void applyStringProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                                     GEBReader* reader);
    virtual void applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                                   GEBReader* reader);
    virtual void applyFontTTFProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fontName,
                                      GEBReader* reader);
    // The binding is borrowed from the unique_ptr returned by readBlockProperty and is owned by
    // the caller.
    virtual void applyBlockProperty(GENode* node, GENode* parent, GEString* propertyName, GEBMenuBinding* binding,
                                    GEBReader* reader);
    virtual void applyControlBlockProperty(GENode* node, GENode* parent, GEString* propertyName,
                                           GEBControlBinding* binding, GEBReader* reader);
    // fileNode is the node produced by readGEBFileProperty for a nested scene file.
    virtual void applyGEBFileProperty(GENode* node, GENode* parent, GEString* propertyName, GENode* fileNode,
                                      GEBReader* reader);

    // "Unexpected property: '<name>'!"
    static void reportUnexpectedProperty(GEString* propertyName);

private:
    // Decodes one property of the given type and, when asked, applies it.
    void readAndApplyProperty(int type, GENode* node, GENode* parent, GEString* name, bool apply,
                              GEBReader* reader);
    // The target of a binding by its type: 1 the document root, 2 the owner.
    static GEObject* bindingTarget(unsigned int targetType, GEBReader* reader);
};

}  // namespace engine::extension
