#pragma once

namespace VRKLibrary {

// The registry ids of the screens the shop shows and reads.
constexpr int kCoinShopScreenId = 36;
constexpr int kGemShopScreenId = 37;
constexpr int kLifeShopScreenId = 38;
constexpr int kNetworkWaitScreenId = 39;
constexpr int kShopConfirmScreenId = 42;
constexpr int kShopPurchaseDoneScreenId = 43;
constexpr int kShopDetailScreenId = 55;
constexpr int kRandomEquipmentPopupScreenId = 56;
constexpr int kRandomEquipmentFXScreenId = 57;
constexpr int kRandomEquipmentConfirmScreenId = 58;

}  // namespace VRKLibrary
