/*
 * Loads a popup's scene file through a reader built on the engine's default node loader library,
 * using the given assigner and resolver. The loaded root is added to the owner's world layer.
 */
#include "game/run/RunPopupLayout.h"

#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

engine::GENode* loadRunPopupLayout(const char* fileName, VRKEventTarget* owner,
                                   engine::extension::GEBMemberVariableAssigner* assigner,
                                   engine::extension::GEBSelectorResolver* resolver) {
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    assigner, resolver, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(fileName, owner);
    if (root == nullptr) {
        engine::GELog("%s could not be loaded; the screen stays empty", fileName);
        return nullptr;
    }
    // When the owner has no world layer, the root is still returned but is not attached to
    // anything.
    if (engine::GENode* layer = owner->getLayer(VRKEventTarget::kWorldLayer)) {
        layer->addChild(root);
    }
    return root;
}

}  // namespace VRKLibrary
