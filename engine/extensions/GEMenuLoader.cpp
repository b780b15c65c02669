/*
 * Creates empty GEMenu nodes; all property handling is inherited from GELayerLoader.
 */
#include "engine/extensions/GEMenuLoader.h"

#include "engine/render/GEMenu.h"

namespace engine::extension {

GEMenuLoader* GEMenuLoader::create() {
    auto* loader = new GEMenuLoader();
    loader->autorelease();
    return loader;
}

GENode* GEMenuLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return GEMenu::create();
}

}  // namespace engine::extension
