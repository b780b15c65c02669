#pragma once

// Told by the ranking board's login panel around a log-in from the lobby.
class TWLMainRankLoginDelegate {
public:
    virtual void onLoginStarted() = 0;
    virtual void onLoginFinished() = 0;

protected:
    ~TWLMainRankLoginDelegate() = default;
};
