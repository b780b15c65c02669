// Feeds arbitrary bytes to the scene-file reader with the default loaders: a
// document that is cut short or refers outside itself must fail with a logged
// error, never crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEBSequence.h"
#include "engine/extensions/GEData.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/linux/EAGLView.h"

using namespace engine;
using namespace engine::extension;

namespace {

// Counts the nodes of the tree and checks it is as deep as the reader allows at most.
int countNodes(GENode* node, int depth) {
    if (depth > GEBReader::kMaxNesting) {
        std::abort();
    }
    int count = 1;
    if (GEArray* children = node->getChildren()) {
        for (GEObject* child : *children) {
            count += countNodes(static_cast<GENode*>(child), depth + 1);
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused input logs a line. FUZZ_SCENE_LOG=1 keeps them for looking at one input.
    if (std::getenv("FUZZ_SCENE_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    // Sprites and colour layers need shaders, so a headless GL view is made once.
    unsetenv("DISPLAY");
    static EAGLView* view = EAGLView::viewWithFrame(GERect(0, 0, 64, 48), kEAGLColorFormatRGBA8, 0).release();
    if (view != nullptr) {
        view->makeCurrent();
    }
    GEDirector::sharedDirector();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto* bytes = new unsigned char[size + 1];
    if (size > 0) {
        std::memcpy(bytes, data, size);
    }
    auto* document = new GEData(bytes, size);
    auto* reader = new GEBReader(GENodeLoaderLibrary::getDefaultLibrary(), nullptr, nullptr, nullptr);
    GEBAnimationManager* manager = nullptr;
    GENode* root = reader->loadData(document, nullptr, GESize(320, 480), &manager);
    document->release();
    if (root != nullptr) {
        countNodes(root, 1);
        // Every timeline the file holds, with a tween, then nothing left running.
        for (GEObject* object : *manager->getSequences()) {
            manager->playSequenceById(static_cast<GEBSequence*>(object)->getSequenceId(), 0.25f);
        }
        manager->playSequence("no such timeline");
        root->cleanup();
    }
    reader->release();
    GEPoolManager::sharedPoolManager()->clearAllPools();
    return 0;
}
