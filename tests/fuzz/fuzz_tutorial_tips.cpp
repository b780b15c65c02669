// The learned tutorial tips are read back from the user-defaults file, which
// anything may have changed: every text reads without a crash, and what was
// read is written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "game/foundation/TWLTutorialManager.h"

using VRKLibrary::TWLTutorialManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::set<int> tips = TWLTutorialManager::parseLearnedTips(text);
    if (TWLTutorialManager::parseLearnedTips(TWLTutorialManager::formatLearnedTips(tips)) != tips) {
        std::abort();
    }
    return 0;
}
