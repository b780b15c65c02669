// The file server's list of data files, plain or enciphered: any text must
// give entries whose paths stay plain and relative (they are joined under
// MetaData), never crash, and leave no JSON node behind. An input starting
// with 'E' is enciphered first, so that the fuzzer reaches the list through
// the cipher too.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Json.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/TWLFileDownloadManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No settings file of the machine's own: the default key.
    engine::PlatformDirectories::setDataHome("/nonexistent-runner-fuzz");
    ::unsetenv("RUNNER_PAYLOAD_KEY");
    GameSettings::getInstance()->reload();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string text = !input.empty() && input[0] == 'E' ? encryptPayload(input.substr(1)) : input;
    const std::size_t before = jsonLiveNodeCount();
    const std::vector<VRKLibrary::TWLFileDownloadManager::FileListEntry> entries =
        VRKLibrary::TWLFileDownloadManager::readFileList(text);
    for (const auto& entry : entries) {
        if (!VRKLibrary::VRKFileUtils::isPlainRelativePath(entry.path)) {
            std::abort();
        }
    }
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
