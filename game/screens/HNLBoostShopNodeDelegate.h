#pragma once

// Told by the relay when the info panel of the other edition's boost shop asks for a purchase.
class HNLBoostShopNodeDelegate {
public:
    virtual ~HNLBoostShopNodeDelegate() = default;
    virtual void onPurchase(int item, int slot) = 0;
};
