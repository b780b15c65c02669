#pragma once

#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

namespace VRKLibrary {

// Stands in for the connection-failed popup until the real screen is built: an
// empty screen that blocks the input of the screens below it, as a popup does.
class ConnectionFailPopupEventTarget : public TWLShopPurchaseDoneEventTarget {};

}  // namespace VRKLibrary
