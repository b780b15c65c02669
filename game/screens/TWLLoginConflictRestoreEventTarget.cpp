#include "game/screens/TWLLoginConflictRestoreEventTarget.h"

#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

void TWLLoginConflictRestoreEventTarget::loadLayout() {
    root = loadScreenLayout(kRestoreLayoutFile, this);
}

}  // namespace VRKLibrary
