/*
 * Reads one catalogue element into a TWLShopStuff, and maps each type code to its type index by
 * its position in kTypeCodes.
 */
#include "game/shop/TWLShopStuff.h"

#include <array>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"

namespace VRKLibrary {

namespace {

// An entry's position is its type index, so the order must match the kStuffType constants; the
// array's size is fixed to kStuffTypeCount.
constexpr std::array<const char*, TWLShopStuff::kStuffTypeCount> kTypeCodes = {
    "C", "P", "B", "L", "I", "A1", "A2", "A3", "GB", "GC", "J",
};

std::int32_t intOf(engine::GEDictionary* element, const char* key) {
    return element->valueForKey(key)->intValue();
}

}  // namespace

void TWLShopStuff::parse(engine::GEDictionary* element) {
    // A null element leaves every field at its default, stuffType -1 included.
    if (element == nullptr) {
        return;
    }
    seq = intOf(element, "seq");
    stuffType = parseStuffType(element->valueForKey("stuffType")->getString());
    buyType = intOf(element, "buyType");
    price = intOf(element, "price");
    slotPriority = intOf(element, "slotPriority");
    qty = intOf(element, "qty");
    stuffStatus = intOf(element, "stuffStatus");
}

int parseStuffType(const std::string& code) {
    for (std::size_t index = 0; index < kTypeCodes.size(); ++index) {
        if (code == kTypeCodes[index]) {
            return static_cast<int>(index);
        }
    }
    return TWLShopStuff::kUnknownStuffType;
}

int stuffTypeOfSeq(int seq) {
    // Integer division: seq 305 gives 3, and seq 99 gives 0.
    return seq / 100;
}

}  // namespace VRKLibrary
