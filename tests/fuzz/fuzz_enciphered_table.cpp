// Data tables come shipped, downloaded or cut short, plain or enciphered: any
// file must load or fail with a logged error, never crash, and leave no node
// behind. An input starting with 'E' is enciphered first, so that the fuzzer
// reaches the JSON reader through the cipher too. The cipher itself must give
// back what it was given.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Json.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKJsonManager.h"

namespace {

std::string g_tablePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string folder = fuzzfixtures::scratchFolder("runner-fuzz-table-XXXXXX");
    if (folder.empty()) {
        std::abort();
    }
    // No settings file of the machine's own: the default keys.
    engine::PlatformDirectories::setDataHome(folder);
    ::unsetenv("RUNNER_PAYLOAD_KEY");
    ::unsetenv("RUNNER_TAG_KEY");
    GameSettings::getInstance()->reload();
    engine::GEFileUtils::setPopupNotify(false);
    g_tablePath = folder + "/Table.vkj";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string contents = !input.empty() && input[0] == 'E' ? encryptPayload(input.substr(1)) : input;

    if (decryptPayload(encryptPayload(input)) != input) {
        std::abort();
    }
    bool tampered = true;
    if (!input.empty() && (decryptPayloadWithTag(encryptPayloadWithTag(input), &tampered) != input || tampered)) {
        std::abort();
    }
    decryptPayloadWithTag(input, &tampered);

    {
        std::ofstream file(g_tablePath, std::ios::binary | std::ios::trunc);
        file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    const std::size_t before = jsonLiveNodeCount();
    engine::GEPoolManager::sharedPoolManager()->push();
    VRKLibrary::TableMap table;
    VRKLibrary::VRKJsonManager::getInstance()->loadDataFile(g_tablePath, table);
    engine::GEPoolManager::sharedPoolManager()->pop();
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
