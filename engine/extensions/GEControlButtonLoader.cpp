/*
 * Maps scene-file properties onto GEControlButton. Each apply override casts the node to a button
 * and, when the property name matches, calls the matching button setter. Anything else, including
 * nodes that are not buttons, falls through to GEControlLoader. Per-state properties are decoded
 * by controlStateOfPropertyName, and the code treats a 0 result as no match. The control-block
 * property registers the scene file's callback through addTargetAction.
 */
#include "engine/extensions/GEControlButtonLoader.h"

#include "engine/core/GECreate.h"
#include "engine/extensions/GEBPropertyName.h"
#include "engine/extensions/GEControlButton.h"

namespace engine::extension {

GEControlButtonLoader* GEControlButtonLoader::create() {
    auto* loader = new GEControlButtonLoader();
    loader->autorelease();
    return loader;
}

// Parent and reader are ignored; every node is a freshly built button, and the lambda hands
// init()'s result back to createInitialised.
GENode* GEControlButtonLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return createInitialised<GEControlButton>([&](GEControlButton* button) { return button->init(); });
}

void GEControlButtonLoader::applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                                              GEBReader* reader) {
    // dynamic_cast gives null for any node that is not a GEControlButton, which sends the property
    // on to the base loader instead of dropping it.
    auto* button = dynamic_cast<GEControlButton*>(node);
    if (button != nullptr && isPropertyNamed(propertyName, "zoomOnTouchDown")) {
        button->setZoomOnTouchDown(value);
    } else {
        // Example: "enabled" on a button fails the zoomOnTouchDown test and arrives here, and
        // GEControlLoader then calls setEnabled.
        GEControlLoader::applyBoolProperty(node, parent, propertyName, value, reader);
    }
}

void GEControlButtonLoader::applyStringProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                GEString* text, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    // The state is decoded even for non-buttons, but a non-zero state only counts when the cast
    // also succeeded; the text, null or not, is passed to the button as given.
    const int state = controlStateOfPropertyName(propertyName, "title");
    if (button != nullptr && state != 0) {
        button->setTitleForState(text, state);
    } else {
        GEControlLoader::applyStringProperty(node, parent, propertyName, text, reader);
    }
}

void GEControlButtonLoader::applyFontTTFProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                 GEString* fontName, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    const int state = controlStateOfPropertyName(propertyName, "titleTTF");
    if (button != nullptr && state != 0) {
        // A null font name becomes an empty string, so the button always receives a valid C
        // string.
        button->setTitleTTFForState(fontName != nullptr ? fontName->getCString() : "", state);
    } else {
        GEControlLoader::applyFontTTFProperty(node, parent, propertyName, fontName, reader);
    }
}

void GEControlButtonLoader::applyScaledFloatProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                     float value, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    const int state = controlStateOfPropertyName(propertyName, "titleTTFSize");
    // The size goes on exactly as the reader supplied it; no further scaling happens here.
    if (button != nullptr && state != 0) {
        button->setTitleTTFSizeForState(value, state);
    } else {
        GEControlLoader::applyScaledFloatProperty(node, parent, propertyName, value, reader);
    }
}

void GEControlButtonLoader::applyPointProperty(GENode* node, GENode* parent, GEString* propertyName,
                                               const GEPoint& point, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    if (button != nullptr && isPropertyNamed(propertyName, "labelAnchorPoint")) {
        button->setLabelAnchorPoint(point);
    } else {
        GEControlLoader::applyPointProperty(node, parent, propertyName, point, reader);
    }
}

void GEControlButtonLoader::applySizeProperty(GENode* node, GENode* parent, GEString* propertyName,
                                              const GESize& size, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    // The name is matched with this exact spelling, "preferedSize", so a scene file must use it;
    // any other spelling goes to the base loader as an unknown size.
    if (button != nullptr && isPropertyNamed(propertyName, "preferedSize")) {
        button->setPreferredSize(size);
    } else {
        GEControlLoader::applySizeProperty(node, parent, propertyName, size, reader);
    }
}

void GEControlButtonLoader::applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                     GESpriteFrame* spriteFrame, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    const int state = controlStateOfPropertyName(propertyName, "backgroundSpriteFrame");
    if (button != nullptr && state != 0) {
        // A null frame for a matched state is dropped here rather than forwarded, so that state
        // keeps its current background.
        if (spriteFrame != nullptr) {
            button->setBackgroundSpriteFrameForState(spriteFrame, state);
        }
    } else {
        GEControlLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    }
}

void GEControlButtonLoader::applyColor3Property(GENode* node, GENode* parent, GEString* propertyName,
                                                const Color3B& color, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    const int state = controlStateOfPropertyName(propertyName, "titleColor");
    if (button != nullptr && state != 0) {
        button->setTitleColorForState(color, state);
    } else {
        GEControlLoader::applyColor3Property(node, parent, propertyName, color, reader);
    }
}

void GEControlButtonLoader::applyControlBlockProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                      GEBControlBinding* binding, GEBReader* reader) {
    auto* button = dynamic_cast<GEControlButton*>(node);
    if (button != nullptr && isPropertyNamed(propertyName, "geControl")) {
        // A null binding for "geControl" is swallowed rather than forwarded; otherwise the
        // binding's target, handler and control events are registered on the button.
        if (binding != nullptr) {
            button->addTargetAction(binding->target, binding->handler, binding->controlEvents);
        }
    } else {
        GEControlLoader::applyControlBlockProperty(node, parent, propertyName, binding, reader);
    }
}

}  // namespace engine::extension
