// The download-module server's answers: any text read as a head answer or
// as a file list must never crash, leave no JSON node behind, and give only
// plain relative paths, whose last piece may be saved as a file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Json.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/DownloadModule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlatformDirectories::setDataHome("/nonexistent-runner-fuzz");
    GameSettings::getInstance()->reload();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::size_t before = jsonLiveNodeCount();
    DownloadModule::readHeadRevision(answer);
    bool listed = false;
    for (const std::string& path : DownloadModule::readRevisionPaths(answer, &listed)) {
        const std::size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!VRKLibrary::VRKFileUtils::isPlainRelativePath(path) || !DownloadModule::isSafeFileName(name)) {
            std::abort();
        }
    }
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
