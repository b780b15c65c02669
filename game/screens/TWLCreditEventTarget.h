#pragma once

#include "game/screens/TWLTextPageEventTarget.h"

namespace VRKLibrary {

// ScreenId::kCredits: the credits, which roll by themselves from the top to the
// end once the popup has opened and cannot be dragged.
class TWLCreditEventTarget : public TWLTextPageEventTarget {
public:
    static constexpr char kTitle[] = "Credits!!";
    static constexpr char kPageFile[] = "c_main_credits_text.gebi";
    static constexpr float kRollDuration = 15.0f;

    TWLCreditEventTarget();

protected:
    void onOpened() override;
};

}  // namespace VRKLibrary
