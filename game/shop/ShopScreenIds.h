#pragma once

namespace VRKLibrary {

// The registry ids of the screens the shop shows and reads.
constexpr int kCoinShopScreenId = 36;
constexpr int kGemShopScreenId = 37;
constexpr int kLifeShopScreenId = 38;
constexpr int kNetworkWaitScreenId = 39;
constexpr int kShopConfirmScreenId = 42;
constexpr int kShopPurchaseDoneScreenId = 43;

}  // namespace VRKLibrary
