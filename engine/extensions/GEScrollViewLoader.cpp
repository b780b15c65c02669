/*
 * Builds scroll views from scene files. Each node starts as a 200 by 200 window on an empty
 * container. Each apply override takes the property names it knows only when the node is really a
 * GEScrollView, and passes everything else to GENodeLoader. An embedded container file replaces
 * the empty container, after which the pull limits are worked out again from the new node.
 */
#include "engine/extensions/GEScrollViewLoader.h"

#include "engine/core/GECreate.h"
#include "engine/extensions/GEBPropertyName.h"
#include "engine/extensions/GEScrollView.h"

namespace engine::extension {

namespace {

// Side of the square window every loaded view starts with, before any size property from the file
// is applied.
constexpr float kDefaultViewSide = 200.0f;

}  // namespace

GEScrollViewLoader* GEScrollViewLoader::create() {
    auto* loader = new GEScrollViewLoader();
    loader->autorelease();
    return loader;
}

// The parent and reader are not used. Every view gets the same window and a null container, which
// initialisation turns into an empty layer for the file's properties to change later.
GENode* GEScrollViewLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return createInitialised<GEScrollView>([&](GEScrollView* view) {
        return view->initWithSizeAndContainer(GESize(kDefaultViewSide, kDefaultViewSide), nullptr);
    });
}

void GEScrollViewLoader::applySizeProperty(GENode* node, GENode* parent, GEString* propertyName,
                                           const GESize& size, GEBReader* reader) {
    auto* view = dynamic_cast<GEScrollView*>(node);
    if (view != nullptr && isPropertyNamed(propertyName, "contentSize")) {
        // The editor's size of a scroll view is the window, not the content.
        view->setViewSize(size);
    } else {
        GENodeLoader::applySizeProperty(node, parent, propertyName, size, reader);
    }
}

void GEScrollViewLoader::applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                                           GEBReader* reader) {
    auto* view = dynamic_cast<GEScrollView*>(node);
    // Both flags go to plain setters on the view. Other names, or a node that is not a scroll
    // view, reach the base loader.
    if (view != nullptr && isPropertyNamed(propertyName, "clipsToBounds")) {
        view->setClippingToBounds(value);
    } else if (view != nullptr && isPropertyNamed(propertyName, "bounces")) {
        view->setBounceable(value);
    } else {
        GENodeLoader::applyBoolProperty(node, parent, propertyName, value, reader);
    }
}

void GEScrollViewLoader::applyGEBFileProperty(GENode* node, GENode* parent, GEString* propertyName,
                                              GENode* fileNode, GEBReader* reader) {
    auto* view = dynamic_cast<GEScrollView*>(node);
    if (view != nullptr && isPropertyNamed(propertyName, "container")) {
        // A missing embedded file keeps the empty container the view was made with.
        if (fileNode != nullptr) {
            // The pull limits depend on the container's size and place, so they are recomputed
            // right after the file's node becomes the container; otherwise the limits of the empty
            // container made at creation would stay in force.
            view->setContainer(fileNode);
            view->updateInsets();
        }
    } else {
        GENodeLoader::applyGEBFileProperty(node, parent, propertyName, fileNode, reader);
    }
}

void GEScrollViewLoader::applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                            GEBReader* reader) {
    // Only a scroll view's "scale" is taken here, set with setScale on the view itself. A "scale"
    // on any other node goes through the base loader.
    if (dynamic_cast<GEScrollView*>(node) != nullptr && isPropertyNamed(propertyName, "scale")) {
        node->setScale(value);
    } else {
        GENodeLoader::applyFloatProperty(node, parent, propertyName, value, reader);
    }
}

void GEScrollViewLoader::applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                                           GEBReader* reader) {
    auto* view = dynamic_cast<GEScrollView*>(node);
    // The enum value is passed to setDirection as it is: 0 is horizontal, 1 vertical, 2 both.
    if (view != nullptr && isPropertyNamed(propertyName, "direction")) {
        view->setDirection(value);
    } else {
        GENodeLoader::applyEnumProperty(node, parent, propertyName, value, reader);
    }
}

}  // namespace engine::extension
