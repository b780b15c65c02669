// The notice server's documents come from outside: any body must be read as
// a version, a server-state and a notice document without a crash, leave no
// JSON node behind, and give either no notice or one with a real period.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/JsonLeakGuard.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/Json.h"
#include "game/net/TWLHttpNoticeServerRequest.h"
#include "game/net/TWLNoticeServerManager.h"

namespace {

std::string s_folder;

void removeFolder() {
    engine::GEUserDefault::purgeSharedUserDefault();
    std::error_code ignored;
    std::filesystem::remove_all(s_folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "runner-fuzz-notice-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    s_folder = pattern;
    std::atexit(removeFolder);
    engine::PlatformDirectories::setDataHome(s_folder);
    engine::GEFileUtils::setPopupNotify(false);
    // The notices of bad documents are logged; keep the fuzzer's output readable.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        VRKLibrary::TWLHttpNoticeServerRequest request;
        request.setRequest(VRKLibrary::TWLNoticeServerManager::kNoticePath, nullptr);
        request.onReceiveData(body);
        if (request.getAnswer() == nullptr) {
            std::abort();
        }
        VRKLibrary::TWLNoticeServerManager* notices = VRKLibrary::TWLNoticeServerManager::getInstance();
        notices->parseVersion(request.getAnswer());
        notices->parseServerNotice(request.getAnswer());
        notices->parseNotice(request.getAnswer());
        if (notices->isNoticeValid() &&
            (!std::isfinite(notices->getNoticeStart()) || !std::isfinite(notices->getNoticeEnd()))) {
            std::abort();
        }
        VRKLibrary::parseNoticeDateTime(body);
    }
    return 0;
}
