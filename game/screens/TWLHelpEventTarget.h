#pragma once

#include "game/screens/TWLTextPageEventTarget.h"

namespace VRKLibrary {

// ScreenId::kHelp: the help text, scrolled by touch. A player offline reads a
// page of its own: there are no shops, boosts or friends to tell of.
class TWLHelpEventTarget : public TWLTextPageEventTarget {
public:
    static constexpr char kTitle[] = "Help!!";
    static constexpr char kPageFile[] = "c_main_help_text.gebi";
    static constexpr char kOfflinePageFile[] = "c_main_help_text_offline.gebi";

    TWLHelpEventTarget();

protected:
    const char* pageFile() const override;
};

}  // namespace VRKLibrary
