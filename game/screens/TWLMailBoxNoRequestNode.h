#pragma once

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"

// What the mailbox shows when it is empty ("c_main_mailbox_norequest.gebi"):
// a button that asks every friend for lives (social-network players only).
class TWLMailBoxNoRequestNode : public VRKLibrary::SceneBoundNode<engine::GENode> {
public:
    static constexpr char kLayoutFile[] = "c_main_mailbox_norequest.gebi";

    // Reads its scene file; the panel creates it with new and autoreleases it.
    TWLMailBoxNoRequestNode();
    ~TWLMailBoxNoRequestNode() override;

    void actionAskAllFriends(engine::GEObject* sender);

private:
    // The scene file's members and callbacks, each listed once.
    VRKLibrary::SceneBindingTable bindings() override;
};
