#pragma once

#include "game/screens/TWLDefaultPopupEventTarget.h"

namespace VRKLibrary {

// Stands in for the update, notice and maintenance popups (screens 46, 47
// and 48) until the real screens are built: the default popup with the title
// and message the notice check gave for this screen; OK closes it, and the
// screens below are told, as they are of the real popups.
class TWLNoticeEventTarget : public TWLDefaultPopupEventTarget {
public:
    TWLNoticeEventTarget();
    ~TWLNoticeEventTarget() override;

    void buildUI() override;
};

}  // namespace VRKLibrary
