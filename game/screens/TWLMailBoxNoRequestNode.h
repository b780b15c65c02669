#pragma once

#include "engine/core/GENode.h"
#include "engine/extensions/GEBSelectorResolver.h"

namespace VRKLibrary {
class SceneBindingTable;
}

// What the mailbox shows when it is empty ("c_main_mailbox_norequest.gebi"):
// a button that asks every friend for lives (social-network players only).
class TWLMailBoxNoRequestNode : public engine::GENode, public engine::extension::GEBSelectorResolver {
public:
    static constexpr char kLayoutFile[] = "c_main_mailbox_norequest.gebi";

    // Reads its scene file; the panel creates it with new and autoreleases it.
    TWLMailBoxNoRequestNode();
    ~TWLMailBoxNoRequestNode() override;

    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) override;

    void actionAskAllFriends(engine::GEObject* sender);

private:
    // The scene file's members and callbacks, each listed once.
    VRKLibrary::SceneBindingTable bindings();
};
