// Animation files come with the game and may be replaced by downloaded
// copies: whatever they hold, loading and unloading them must neither crash
// nor leave an animation behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GEPoolManager.h"
#include "game/foundation/VRKAnimationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_animation_file_" + std::to_string(getpid()) + "_aniinfo.plist"))
            .string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    VRKLibrary::VRKAnimationManager* animations = VRKLibrary::VRKAnimationManager::getInstance();
    animations->loadAnimations(path);
    animations->loadAnimations(path);
    animations->unloadAnimations(path);
    animations->unloadAnimations(path);
    if (!animations->animations.empty()) {
        __builtin_trap();
    }
    delete animations;
    engine::GEPoolManager::sharedPoolManager()->pop();
    std::remove(path.c_str());
    return 0;
}
