// What the game server answers to the shop's catalogue request is read into
// the catalogue whatever it holds: no crash, every record in the list of its
// own type, every list in slotPriority order, the offered lists a part of the
// whole ones, and nothing of the previous catalogue left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/JsonLeakGuard.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GEFileUtils.h"
#include "game/foundation/Json.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/shop/TWLShopStuff.h"
#include "game/shop/TWLShopStuffManager.h"

using namespace VRKLibrary;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No equipment table is read: a missing file must not pop anything up.
    engine::GEFileUtils::setPopupNotify(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        TWLShopStuffManager* catalogue = TWLShopStuffManager::getInstance();
        // A catalogue to replace.
        catalogue->readStuffList(VRKJsonManager::getInstance()->dictionaryFromJson(
            R"({"stuffList": [{"seq": "1", "stuffType": "C", "stuffStatus": "1"}]})"));
        catalogue->readStuffList(VRKJsonManager::getInstance()->dictionaryFromJson(answer));
        for (int type = -1; type <= TWLShopStuff::kStuffTypeCount; ++type) {
            const auto& list = catalogue->getStuffList(type);
            if ((type < 0 || type >= TWLShopStuff::kStuffTypeCount) && !list.empty()) {
                std::abort();
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i]->stuffType != type || (i > 0 && list[i - 1]->slotPriority > list[i]->slotPriority)) {
                    std::abort();
                }
                if (catalogue->findStuff(list[i]->seq, type) == nullptr) {
                    std::abort();
                }
            }
            const auto available = catalogue->getAvailableStuffList(type);
            if (available.size() > list.size()) {
                std::abort();
            }
            for (const TWLShopStuff* stuff : available) {
                if (stuff->stuffStatus == 0 || stuff->stuffType != type) {
                    std::abort();
                }
            }
            // The account's view agrees with the catalogue.
            for (const TWLShopStuff* stuff : list) {
                const auto entry = catalogue->getAccountCatalogue()->findStuff(stuff->seq, type);
                if (!entry.has_value() || entry->seq != stuff->seq) {
                    std::abort();
                }
            }
        }
        TWLShopStuffManager::purgeInstance();
    }
    return 0;
}
