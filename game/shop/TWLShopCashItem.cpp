#include "game/shop/TWLShopCashItem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"

namespace VRKLibrary {

namespace {

std::string cashItemTextOf(const engine::GEDictionary* dictionary, const char* name) {
    const auto* text = dynamic_cast<const engine::GEString*>(dictionary->objectForKey(name));
    return text != nullptr ? text->getString() : std::string();
}

// The C library's reading, held to the int range.
int intOf(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return value > 2147483647LL ? 2147483647 : value < -2147483647LL ? -2147483647 : static_cast<int>(value);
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
    seq = intOf(cashItemTextOf(dictionary, "seq"));
    productId = cashItemTextOf(dictionary, "productId");
    imgTag = cashItemTextOf(dictionary, "imgTag");
    slotPriority = intOf(cashItemTextOf(dictionary, "slotPriority"));
    itemType = parseCashItemType(cashItemTextOf(dictionary, "itemType"));
    // Read as a 32-bit float, as the server's number always was.
    float price = std::strtof(cashItemTextOf(dictionary, "cashPrice").c_str(), nullptr);
    if (!std::isfinite(price) || std::fabs(price) > 1.0e9f) {
        price = 0.0f;
    }
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
    cashPrice = text;
}

}  // namespace VRKLibrary
