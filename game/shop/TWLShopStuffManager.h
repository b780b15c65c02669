#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/shop/TWLShopStuff.h"
#include "game/shop/TWLShopStuffCatalogue.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// The game-currency catalogue: everything the shop sells for coins or gems,
// fetched from the game server once per start and kept for the whole process
// in one list per type, each in slotPriority order. An answer replaces the
// whole catalogue; an item of an unknown type is dropped (logged). Main
// thread only.
class TWLShopStuffManager : public VRKSingleton<TWLShopStuffManager>, public VRKHttpResponseInterface {
public:
    static constexpr char kStuffListPath[] = "shop/stuffList.vq";
    using StuffList = std::vector<TWLShopStuff*>;

    // Deletes every record.
    ~TWLShopStuffManager() override;

    // Sends "shop/stuffList.vq" with the caller's listeners and the manager
    // after them (a null list is made), so the caller hears the answer too.
    void requestStuffList(std::unique_ptr<VRKHttpListenerList> listeners);
    // A success answer of "shop/stuffList.vq" replaces the catalogue;
    // anything else is passed over. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    // Replaces the catalogue with the answer's "stuffList": its elements in
    // order, each in the list of its type; no list leaves the catalogue empty.
    void readStuffList(engine::GEDictionary* data);

    // Every record of the type, offered or not; valid until the next answer.
    // Empty for an index outside 0 to 10.
    const StuffList& getStuffList(int stuffType) const;
    // A copy of the type's list with the offered records only. Characters,
    // pets and boosts the equipment table has no record of are never offered:
    // every screen shows them through that record.
    StuffList getAvailableStuffList(int stuffType) const;
    // The first record of the type's list with the seq, or null.
    TWLShopStuff* findStuff(int seq, int stuffType) const;

    // The catalogue as the player's account reads it; register it with
    // TWLSocialManager::setStuffCatalogue.
    TWLStuffCatalogue* getAccountCatalogue() { return &m_accountCatalogue; }

    // Ends the instance with its records; for tests, which start each case afresh.
    static void purgeInstance();

private:
    friend class VRKSingleton<TWLShopStuffManager>;
    TWLShopStuffManager();

    void clearLists();

    std::array<StuffList, TWLShopStuff::kStuffTypeCount> m_lists;
    std::vector<std::unique_ptr<TWLShopStuff>> m_records;
    TWLShopStuffCatalogue m_accountCatalogue;
};

}  // namespace VRKLibrary
