#pragma once

#include "game/foundation/TWLTutorialHooks.h"

namespace VRKLibrary {

// The tutorial manager's hooks in the game: the current player from the
// social manager, the tips shown by the overlay (ScreenId::kTutorial).
class TWLTutorialScreenHooks : public TWLTutorialHooks {
public:

    std::optional<TWLTutorialPlayer> getCurrentPlayer() override;
    bool isTipShowing() override;
    void showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object) override;
};

}  // namespace VRKLibrary
