#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/screens/HNLBoostShopInfoNodeDelegate.h"
#include "game/screens/HNLBoostShopNodeDelegate.h"

// The relay between the other edition's two boost shop panels: the slot panel
// reports a selection to the info panel, the info panel a purchase wish to the
// slot panel. It knows one panel of each kind and owns neither.
class HNLBoostShopManager : public VRKLibrary::VRKSingleton<HNLBoostShopManager> {
public:
    void setShopNodeDelegate(HNLBoostShopNodeDelegate* delegate) { m_shopNodeDelegate = delegate; }
    void setInfoNodeDelegate(HNLBoostShopInfoNodeDelegate* delegate) { m_infoNodeDelegate = delegate; }
    HNLBoostShopNodeDelegate* getShopNodeDelegate() const { return m_shopNodeDelegate; }
    HNLBoostShopInfoNodeDelegate* getInfoNodeDelegate() const { return m_infoNodeDelegate; }

    void notifyItemSelected(int item, int slot) {
        if (m_infoNodeDelegate != nullptr) {
            m_infoNodeDelegate->setItem(item, slot);
        }
    }
    void notifyPurchase(int item, int slot) {
        if (m_shopNodeDelegate != nullptr) {
            m_shopNodeDelegate->onPurchase(item, slot);
        }
    }

private:
    friend class VRKLibrary::VRKSingleton<HNLBoostShopManager>;
    HNLBoostShopManager() = default;

    HNLBoostShopNodeDelegate* m_shopNodeDelegate = nullptr;
    HNLBoostShopInfoNodeDelegate* m_infoNodeDelegate = nullptr;
};
