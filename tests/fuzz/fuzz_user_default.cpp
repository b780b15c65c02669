// "UserDefault.xml" may be damaged or edited by hand: reading it, using the
// store and writing it back must never crash, whatever the file holds.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"

namespace {

std::string s_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    s_folder = fuzzfixtures::scratchFolder("runner-fuzz-XXXXXX");
    if (s_folder.empty()) {
        return 1;
    }
    engine::PlatformDirectories::setDataHome(s_folder);
    // The store logs every refused key; keep the fuzzer's output readable.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Unreadable files are kept aside by the store; each run starts clean.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(s_folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    const std::string path = s_folder + "/UserDefault.xml";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    const char* keys[] = {"a", "text", "comment", "userDefaultRoot", "score", "x"};
    for (const char* key : keys) {
        store->getBoolForKey(key, false);
        store->getIntegerForKey(key, 1);
        store->getDoubleForKey(key, 2.0);
        store->getStringForKey(key, "d");
    }
    // A key taken from the input exercises the name check.
    std::string key(reinterpret_cast<const char*>(data), size < 12 ? size : 12);
    store->setStringForKey(key.c_str(), std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    store->setIntegerForKey("score", static_cast<int>(size));
    engine::GEUserDefault::purgeSharedUserDefault();
    return 0;
}
