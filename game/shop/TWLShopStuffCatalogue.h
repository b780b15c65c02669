#pragma once

#include <optional>

#include "game/account/TWLStuffCatalogue.h"

namespace VRKLibrary {

class TWLShopStuffManager;

// The shop's catalogue as the player's account asks it: the account looks a
// life pack's lives up here when it buys one, and the start-up fetches the
// real-money catalogue through it.
class TWLShopStuffCatalogue : public TWLStuffCatalogue {
public:
    explicit TWLShopStuffCatalogue(const TWLShopStuffManager* manager) : m_manager(manager) {}

    std::optional<TWLStuffEntry> findStuff(int seq, int stuffType) override;
    // The real-money list goes to the shop's real-money catalogue.
    void requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners) override;
    bool isCashItemListPath(const std::string& path) override;

private:
    const TWLShopStuffManager* m_manager;
};

}  // namespace VRKLibrary
