#pragma once

#include <memory>

#include "engine/core/GEObject.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace VRKLibrary {

class TWLLoadingDataConnect;

// Switches a running game to offline play and shows the lobby again: it runs
// the start-up connect in its offline form and, at the result, rebuilds the
// lobby with a short fade. Nobody holds it: it keeps itself alive from its
// start until the frame after the result, since the result arrives while the
// inner connect is still reporting and the request manager still tells that
// answer's listeners. Main thread only.
class TWLOfflineDataConnect : public engine::GEObject, public TWLLoadingDataConnectDelegate {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // Autoreleased, not started.
    static TWLOfflineDataConnect* create();
    // Deletes the inner connect (which marks the social manager ready).
    ~TWLOfflineDataConnect() override;

    // The inner connect, started offline; the object holds itself from here.
    void start();
    // 5 or 6: the lobby anew behind a fade; the object lets itself go at the
    // next frame. Other numbers, and any report after the first result, change
    // nothing.
    void onLoadingStep(int number) override;

    TWLLoadingDataConnect* getConnect() const { return m_connect.get(); }

private:
    TWLOfflineDataConnect();

    // Scheduled for the frame after the result.
    void releaseSelf(float dt);

    std::unique_ptr<TWLLoadingDataConnect> m_connect;
    bool m_started = false;
    bool m_finished = false;
};

// The way into offline play: no friend request counts as pending any more,
// and an offline connect takes the game to the lobby.
void startOfflineMode();

}  // namespace VRKLibrary
