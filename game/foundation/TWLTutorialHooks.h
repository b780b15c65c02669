#pragma once

#include <optional>

namespace VRKLibrary {

class VRKBaseObject;

// The player the tutorial keeps its records for.
struct TWLTutorialPlayer {
    int memberSeq = 0;
    int level = 1;
};

// What the tutorial manager needs of the subsystems above the foundation:
// the current player (the account) and the tip overlay (the screens). Those
// register an implementation with TWLTutorialManager::setHooks; until then
// these defaults answer: nobody is logged in and no overlay shows a tip.
class TWLTutorialHooks {
public:
    virtual ~TWLTutorialHooks() = default;

    // The player logged in now; empty when there is none.
    virtual std::optional<TWLTutorialPlayer> getCurrentPlayer();
    // The overlay is showing a tip.
    virtual bool isTipShowing();
    // The overlay shows an accepted tip.
    virtual void showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object);
};

}  // namespace VRKLibrary
