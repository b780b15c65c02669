/*
 * Gives the restore confirm popup its own layout file on the world layer, and keeps everything
 * else from the load-conflict confirm.
 */
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"

#include "game/foundation/SceneLayout.h"

namespace VRKLibrary {

void TWLLoginConflictRestoreEventTarget::loadLayout() {
    root = SceneLayout::load(kRestoreLayoutFile, this, getLayer(kWorldLayer), "the popup stays empty").root();
}

}  // namespace VRKLibrary
