#pragma once

#include <memory>

#include "game/foundation/VRKSingleton.h"
#include "game/net/TWLGameServerHooks.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/net/VRKHttpRequestManager.h"

namespace VRKLibrary {

// The game's one request manager. It gives the engine HTTP client the
// time-outs of the settings (20 seconds each unless set), starts and stops the
// offline fake server and holds the hooks through which the subsystems above
// the network layer answer its requests.
class TWLHttpRequestManager : public VRKHttpRequestManager, public VRKSingleton<TWLHttpRequestManager> {
public:
    // Starts the offline fake server with a processor of its own and polls
    // it every 0.01 s; nothing while it runs.
    void startProcessing();
    // Stops the fake server and drops its processor; the requests it had not
    // answered fail like failed transfers. The poll is unscheduled in any case.
    void stopProcessing();
    bool isProcessing() const { return m_pProcessor != nullptr; }

    // Not owned; null puts the defaults back. The hooks must outlive their
    // registration.
    void setGameHooks(TWLGameServerHooks* hooks);
    TWLGameServerHooks* getGameHooks() { return m_pGameHooks != nullptr ? m_pGameHooks : &m_defaultHooks; }

    // Ends the instance: its pending requests go without telling anyone. For
    // tests, which run each case against a fresh scheduler and HTTP client;
    // called once the client is gone (its requests hold the manager).
    static void purgeInstance();

protected:
    // The run's final score as the hooks give it now.
    void takeFakeServerSnapshot(FakeServerRecord* record) override;

private:
    friend class VRKSingleton<TWLHttpRequestManager>;
    TWLHttpRequestManager();
    ~TWLHttpRequestManager() override;

    // Ends the fake server; what it had not answered is dropped or failed.
    void endFakeServer(bool failUnanswered);

    std::unique_ptr<TWLHttpFakeServerProcessor> m_pProcessor;
    TWLGameServerHooks m_defaultHooks;
    TWLGameServerHooks* m_pGameHooks = nullptr;
};

}  // namespace VRKLibrary
