#pragma once

#include "game/screens/TWLTextPageEventTarget.h"

namespace VRKLibrary {

// Screen 40: the help text, scrolled by touch.
class TWLHelpEventTarget : public TWLTextPageEventTarget {
public:
    static constexpr char kTitle[] = "Help!!";
    static constexpr char kPageFile[] = "c_main_help_text.gebi";

    TWLHelpEventTarget();
};

}  // namespace VRKLibrary
