#pragma once

#include <memory>
#include <string>

#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEString;
}

namespace VRKLibrary {

class VRKInAppStoreItem;

// The game server's real-money endpoints of one edition and store: builds the
// item-list, buy and error-report requests and tells their paths apart.
class TWLShopInAppStoreProtocol {
public:
    // The setting that names the store environment sent with a receipt.
    static constexpr const char* kEnvironmentName = "store_environment";
    static constexpr char kDefaultEnvironment[] = "test";

    virtual ~TWLShopInAppStoreProtocol() = default;
    virtual void requestItemList(std::unique_ptr<VRKHttpListenerList> listeners) = 0;
    virtual void requestBuy(VRKInAppStoreItem* item, std::unique_ptr<VRKHttpListenerList> listeners) = 0;
    virtual void requestErrorReport(VRKInAppStoreItem* item, std::unique_ptr<VRKHttpListenerList> listeners) = 0;
    virtual bool isItemListPath(const std::string& path) = 0;
    virtual bool isBuyPath(const std::string& path) = 0;
    virtual bool isErrorReportPath(const std::string& path) = 0;
};

// 0 coins (600..699), 1 gems (700..799), -1 any other seq.
int cashItemKindOfSeq(int seq);
// Autoreleased: "C" for 0, "G" for 1, "E" otherwise.
engine::GEString* cashItemTypeCode(int kind);
// The protocol of the configured edition (1, 2) and store (1 Apple, 2 Google);
// null for any other pair. The caller owns it.
TWLShopInAppStoreProtocol* createInAppStoreProtocol();
TWLShopInAppStoreProtocol* createInAppStoreProtocol(int edition, int store);

}  // namespace VRKLibrary
