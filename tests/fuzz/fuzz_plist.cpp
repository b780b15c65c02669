// Property lists come from the bundle and from downloads: any bytes must give
// a dictionary or a logged error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PropertyListReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Values left out are logged; FUZZ_PLIST_LOG=1 keeps those lines.
    if (std::getenv("FUZZ_PLIST_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PropertyListValue root;
    std::string error;
    if (!engine::PropertyListReader::parse(reinterpret_cast<const char*>(data), size, root, error)) {
        return 0;
    }
    engine::GEFileUtils* files = engine::GEFileUtils::sharedFileUtils();
    auto* dictionary = new engine::GEDictionary();
    auto* array = new engine::GEArray();
    if (root.type == engine::PropertyListValue::Type::Dictionary) {
        for (std::size_t i = 0; i < root.keys.size(); ++i) {
            files->addValueToDictionary(root.keys[i], root.values[i], dictionary);
        }
    } else {
        files->addItemToArray(root, array);
    }
    dictionary->release();
    array->release();
    return 0;
}
