/*
 * Routes the tint properties of a scene file to a node type's setters. Each override casts the
 * node to Node and handles the one name it knows. A node of another type, or any other name, goes
 * on to Base unchanged, so loaders can be stacked through the Base parameter.
 */
#pragma once

#include <type_traits>

#include "engine/extensions/GEBPropertyName.h"
#include "engine/extensions/GENodeLoader.h"
#include "engine/render/GEProtocols.h"

namespace engine::extension {

// The loader of a node class that is tinted: "color", "opacity" and, where the
// node blends, "blendFunc" go to the node; every other name goes on to Base.
template <typename Node, typename Base = GENodeLoader>
class ColoredNodeLoader : public Base {
protected:
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override {
        auto* colored = dynamic_cast<Node*>(node);
        // A node that is not a Node falls through to Base even when the name is color.
        if (colored != nullptr && isPropertyNamed(propertyName, "color")) {
            colored->setColor(color);
        } else {
            Base::applyColor3Property(node, parent, propertyName, color, reader);
        }
    }

    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override {
        auto* colored = dynamic_cast<Node*>(node);
        if (colored != nullptr && isPropertyNamed(propertyName, "opacity")) {
            colored->setOpacity(value);
        } else {
            Base::applyByteProperty(node, parent, propertyName, value, reader);
        }
    }

    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override {
        // The setBlendFunc call is compiled only for node types that derive from GEBlendProtocol;
        // for any other Node, every blendFunc goes to Base.
        if constexpr (std::is_base_of_v<GEBlendProtocol, Node>) {
            auto* blended = dynamic_cast<Node*>(node);
            if (blended != nullptr && isPropertyNamed(propertyName, "blendFunc")) {
                blended->setBlendFunc(blendFunc);
                return;
            }
        }
        Base::applyBlendFuncProperty(node, parent, propertyName, blendFunc, reader);
    }
};

}  // namespace engine::extension
