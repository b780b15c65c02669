// The platform user defaults file may be damaged or edited by hand: reading it,
// reading every value as each kind and writing it back must never crash, and
// what is written must read back the same.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/NSUserDefaults.h"

namespace {

std::string s_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    s_folder = fuzzfixtures::scratchFolder("runner-fuzz-XXXXXX");
    if (s_folder.empty()) {
        return 1;
    }
    engine::PlatformDirectories::setDataHome(s_folder);
    // Damaged files are logged; keep the fuzzer's output readable.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int badLines = 0;
    const NSUserDefaults::Values values = NSUserDefaults::parse(text, &badLines);
    const std::string written = NSUserDefaults::serialize(values);
    int badAgain = 0;
    if (NSUserDefaults::serialize(NSUserDefaults::parse(written, &badAgain)) != written || badAgain != 0) {
        __builtin_trap();
    }

    // Damaged files are kept aside by the defaults; each run starts clean.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(s_folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    {
        std::ofstream file(s_folder + "/" + NSUserDefaults::kFileName, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    NSUserDefaults::resetStandardUserDefaults();
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    for (const auto& entry : values) {
        if (!defaults->hasObjectForKey(entry.first)) {
            __builtin_trap();
        }
        defaults->integerForKey(entry.first);
        defaults->doubleForKey(entry.first);
        defaults->stringForKey(entry.first);
    }
    defaults->setInteger(1, "fuzz");
    defaults->synchronize();
    NSUserDefaults::resetStandardUserDefaults();
    return 0;
}
