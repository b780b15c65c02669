#pragma once

#include <optional>

#include "game/account/TWLStuffCatalogue.h"

namespace VRKLibrary {

class TWLShopStuffManager;

// The shop's catalogue as the player's account asks it: the account looks a
// life pack's lives up here when it buys one, and the start-up fetches both
// catalogues through it, so the shop keeps what the server answers.
class TWLShopStuffCatalogue : public TWLStuffCatalogue {
public:
    explicit TWLShopStuffCatalogue(TWLShopStuffManager* manager) : m_manager(manager) {}

    std::optional<TWLStuffEntry> findStuff(int seq, int stuffType) override;
    // The game-currency list goes to the shop's own catalogue.
    void requestStuffList(std::unique_ptr<VRKHttpListenerList> listeners) override;
    // The real-money list goes to the shop's real-money catalogue.
    void requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners) override;
    bool isCashItemListPath(const std::string& path) override;

private:
    TWLShopStuffManager* m_manager;
};

}  // namespace VRKLibrary
