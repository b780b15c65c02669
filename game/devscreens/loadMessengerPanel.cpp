/*
 * Builds a scene-file reader over the engine's default node-loader library, loads the file into a
 * container of the given size with the owner passed in, and attaches the resulting root to that
 * owner.
 */
#include "game/devscreens/loadMessengerPanel.h"

#include "engine/core/GENode.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"

namespace VRKLibrary {

engine::GENode* loadMessengerPanel(const char* fileName, engine::GENode* owner, const engine::GESize& size) {
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    // Handed to autorelease instead of being deleted at the end of this function.
    reader->autorelease();
    engine::GENode* root = reader->loadFileInContainer(fileName, owner, size, nullptr);
    if (root == nullptr) {
        engine::GELog("%s could not be loaded; the panel stays empty", fileName);
        return nullptr;
    }
    // The owner gets a child only after a successful load.
    owner->addChild(root);
    return root;
}

}  // namespace VRKLibrary
