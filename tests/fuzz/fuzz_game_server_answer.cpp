// Whatever the game server (or anything posing as it) answers must be read
// or refused with a logged error: the envelope, its enciphered or plain data,
// and the server time taken from that data. Nothing may crash, no JSON node
// may be left behind, and an answer taken for a success holds what its reader
// must read.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/JsonLeakGuard.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Json.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKHttpGameServerRequest.h"

namespace {

// The envelope's reading without the game's common parameters.
class AnswerOnlyRequest : public VRKLibrary::VRKHttpGameServerRequest {
public:
    void addCommonParams() override {}
};

std::string g_folder;

void removeScratchFolder() {
    engine::GEUserDefault::purgeSharedUserDefault();
    const std::string store = g_folder + "/UserDefault.xml";
    ::unlink(store.c_str());
    ::rmdir(g_folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "runner-fuzz-answer-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::abort();
    }
    // No settings file of the machine's own: the default key.
    engine::PlatformDirectories::setDataHome(folder);
    ::unsetenv("RUNNER_PAYLOAD_KEY");
    ::unsetenv("RUNNER_DEBUG_PAYLOADS");
    GameSettings::getInstance()->reload();
    engine::GEFileUtils::setPopupNotify(false);
    g_folder = folder;
    std::atexit(removeScratchFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        AnswerOnlyRequest request;
        const bool success = request.onReceiveData(answer);
        if (success != (request.getResponseCode() == 200) || request.getResponseDictionary() == nullptr) {
            std::abort();
        }
        AnswerOnlyRequest shaped;
        const VRKLibrary::AnswerShape shape = VRKLibrary::AnswerShape().value("timeMillis").list("friendList");
        shaped.setAnswerShape(shape);
        if (shaped.onReceiveData(answer) && !shape.firstLacking(shaped.getResponseDictionary()).empty()) {
            std::abort();  // a bad answer taken for a good one
        }
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        const double time = clock->getCurrentTime();
        if (!clock->applyServerTime(request.getResponseDictionary()) && clock->getCurrentTime() != time) {
            std::abort();
        }
        if (clock->getCurrentTime() <= 0.0) {
            std::abort();  // never back to 1970
        }
    }
    return 0;
}
