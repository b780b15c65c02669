#pragma once

namespace VRKLibrary {

class TWLHttpRequest;

// What the game above the network layer does when something happens below
// it. The game registers one with TWLHttpRequestManager::setGameServerListener;
// until then nothing reacts and the offline server records a score of 0.
class GameServerListener {
public:
    virtual ~GameServerListener() = default;

    // A request failed and is handled by the network layer: every pending
    // request is cancelled right after and the connection-fail popup shown.
    // A refused purchase (code 312) comes here too.
    virtual void onRequestFailed(TWLHttpRequest*) {}
    // The offline server queued a request: the run's final score it records with it.
    virtual int getFinalScore() { return 0; }
};

}  // namespace VRKLibrary
