#pragma once

// Told by the relay when a slot of the other edition's boost shop is touched.
class HNLBoostShopInfoNodeDelegate {
public:
    virtual ~HNLBoostShopInfoNodeDelegate() = default;
    virtual void setItem(int item, int slot) = 0;
};
