#pragma once

#include <memory>
#include <optional>

#include "game/foundation/VRKSingleton.h"
#include "game/net/GameServerListener.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/net/ServerPlayer.h"
#include "game/net/VRKHttpRequestManager.h"

namespace VRKLibrary {

// The game's one request manager. It gives the engine HTTP client the
// time-outs of the settings (20 seconds each unless set), starts and stops the
// offline fake server, keeps the player its requests carry and tells the
// game's listener what the game must react to.
class TWLHttpRequestManager : public VRKHttpRequestManager, public VRKSingleton<TWLHttpRequestManager> {
public:
    // Starts the offline fake server with a processor of its own and polls
    // it every 0.01 s; nothing while it runs.
    void startProcessing();
    // Stops the fake server and drops its processor; the requests it had not
    // answered fail like failed transfers. The poll is unscheduled in any case.
    void stopProcessing();
    bool isProcessing() const { return m_pProcessor != nullptr; }

    // Not owned; null puts the do-nothing listener back. The listener must
    // outlive its registration.
    void setGameServerListener(GameServerListener* listener) { m_pListener = listener; }
    GameServerListener* getGameServerListener() { return m_pListener != nullptr ? m_pListener : &m_quietListener; }

    // The logged-in player, handed down by the account; empty when nobody is logged in.
    void setPlayer(const std::optional<ServerPlayer>& player) { m_player = player; }
    const std::optional<ServerPlayer>& getPlayer() const { return m_player; }

    // Ends the instance: its pending requests go without telling anyone. For
    // tests, which run each case against a fresh scheduler and HTTP client;
    // called once the client is gone (its requests hold the manager).
    static void purgeInstance();

protected:
    // The run's final score as the game's listener gives it now.
    void takeFakeServerSnapshot(FakeServerRecord* record) override;

private:
    friend class VRKSingleton<TWLHttpRequestManager>;
    TWLHttpRequestManager();
    ~TWLHttpRequestManager() override;

    // Ends the fake server; what it had not answered is dropped or failed.
    void endFakeServer(bool failUnanswered);

    std::unique_ptr<TWLHttpFakeServerProcessor> m_pProcessor;
    GameServerListener m_quietListener;
    GameServerListener* m_pListener = nullptr;
    std::optional<ServerPlayer> m_player;
};

}  // namespace VRKLibrary
