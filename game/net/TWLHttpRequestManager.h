#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/net/TWLGameServerHooks.h"
#include "game/net/VRKHttpRequestManager.h"

namespace VRKLibrary {

// The game's one request manager. It gives the engine HTTP client the
// time-outs of the settings (20 seconds each unless set) and holds the hooks
// through which the subsystems above the network layer answer its requests.
class TWLHttpRequestManager : public VRKHttpRequestManager, public VRKSingleton<TWLHttpRequestManager> {
public:
    // Not owned; null puts the defaults back. The hooks must outlive their
    // registration.
    void setGameHooks(TWLGameServerHooks* hooks);
    TWLGameServerHooks* getGameHooks() { return m_pGameHooks != nullptr ? m_pGameHooks : &m_defaultHooks; }

    // Ends the instance: its pending requests go without telling anyone. For
    // tests, which run each case against a fresh scheduler and HTTP client;
    // called once the client is gone (its requests hold the manager).
    static void purgeInstance();

private:
    friend class VRKSingleton<TWLHttpRequestManager>;
    TWLHttpRequestManager();
    ~TWLHttpRequestManager() override = default;

    TWLGameServerHooks m_defaultHooks;
    TWLGameServerHooks* m_pGameHooks = nullptr;
};

}  // namespace VRKLibrary
