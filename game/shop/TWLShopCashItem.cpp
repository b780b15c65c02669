/*
 * Turns one dictionary from the server's item list into a TWLShopCashItem. Each member is read as
 * text and converted: numbers are clamped, the kind comes from a letter, and the price is
 * reformatted with two decimals.
 */
#include "game/shop/TWLShopCashItem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

std::string cashItemTextOf(const engine::GEDictionary* dictionary, const char* name) {
    // A member that is not a string reads as empty text, the same as a missing member.
    const auto* text = dynamic_cast<const engine::GEString*>(dictionary->objectForKey(name));
    return text != nullptr ? text->getString() : std::string();
}

}  // namespace

int parseCashItemType(const std::string& text) {
    if (text == "G") {
        return TWLShopCashItem::kKindGems;
    }
    if (text == "C") {
        return TWLShopCashItem::kKindCoins;
    }
    return -1;
}

void TWLShopCashItem::parse(const engine::GEDictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    seq = clampedTextToInt(cashItemTextOf(dictionary, "seq"));
    productId = cashItemTextOf(dictionary, "productId");
    imgTag = cashItemTextOf(dictionary, "imgTag");
    slotPriority = clampedTextToInt(cashItemTextOf(dictionary, "slotPriority"));
    itemType = parseCashItemType(cashItemTextOf(dictionary, "itemType"));
    // Read as a 32-bit float, as the server's number always was.
    float price = std::strtof(cashItemTextOf(dictionary, "cashPrice").c_str(), nullptr);
    // NaN, infinities and values beyond 1e9 in size become 0, which also keeps the formatted text
    // well inside the 32-byte buffer.
    if (!std::isfinite(price) || std::fabs(price) > 1.0e9f) {
        price = 0.0f;
    }
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
    cashPrice = text;
}

}  // namespace VRKLibrary
