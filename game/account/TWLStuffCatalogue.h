#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/net/AnswerShape.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// One entry of the shop's game-currency catalogue, as far as the account reads it.
struct TWLStuffEntry {
    int seq = 0;
    // For a life pack, the number of lives.
    int qty = 0;
};

// What the account needs of the shop's catalogues: the shop registers itself
// with TWLSocialManager::setStuffCatalogue. Until then the catalogue is
// empty, and the start-up still asks the server for both lists (nobody
// keeps them).
class TWLStuffCatalogue {
public:
    static constexpr int kStuffTypeCharacter = 0;
    static constexpr int kStuffTypePet = 1;
    static constexpr int kStuffTypeBoost = 2;
    static constexpr int kStuffTypeLifePack = 3;
    static constexpr int kBuyTypeCoin = 1;
    static constexpr int kBuyTypeGem = 2;
    static constexpr char kStuffListPath[] = "shop/stuffList.vq";
    // The real-money list of this edition's platform store.
    static constexpr char kCashItemListPath[] = "shop/cashItemList.vq";

    virtual ~TWLStuffCatalogue() = default;

    // The entry of that stuff type with the seq; empty when there is none.
    virtual std::optional<TWLStuffEntry> findStuff(int seq, int stuffType) = 0;

    // The game-currency catalogue's request with the caller's listeners; a
    // shop that keeps the catalogue adds its own listener.
    virtual void requestStuffList(std::unique_ptr<VRKHttpListenerList> listeners);
    // The real-money item list's request, likewise.
    virtual void requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners);
    // Whether an answer with this path is the real-money item list.
    virtual bool isCashItemListPath(const std::string& path);

    // The plain requests, for callers without a registered catalogue.
    static void sendStuffListRequest(std::unique_ptr<VRKHttpListenerList> listeners);
    static void sendCashItemListRequest(std::unique_ptr<VRKHttpListenerList> listeners);
    // What a catalogue's answer must hold: its list. Without it the shop
    // would forget what it sells.
    static AnswerShape stuffListShape() { return AnswerShape().list("stuffList"); }
    static AnswerShape cashItemListShape() { return AnswerShape().list("cashItemList"); }
};

}  // namespace VRKLibrary
