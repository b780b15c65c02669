#pragma once

#include "game/screens/TWLDefaultPopupEventTarget.h"

namespace VRKLibrary {

// Stands in for the restore confirmation (screen 50) until the real screen is
// built: the default popup asking to send the stored result of an earlier
// run. OK plays the button sound and starts the restore; when no stored
// result can be read, the checkpoint is cleared and the popup closes.
class RestoreResultConfirmEventTarget : public TWLDefaultPopupEventTarget {
public:
    static constexpr const char* kTitle = "Restore";
    static constexpr const char* kDescription =
        "Your last run ended before its score was saved.\nSend it now?";

    RestoreResultConfirmEventTarget();
    ~RestoreResultConfirmEventTarget() override;

    void buildUI() override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Once per showing: a second press would send the result again.
    void actionConfirm(engine::GEObject* sender);

private:
    bool m_confirmed = false;
};

}  // namespace VRKLibrary
