#pragma once

namespace VRKLibrary {

// Told once per notice check: blocked when the game server is down or an
// update must be installed first.
class TWLNoticeServerManagerDelegate {
public:
    virtual ~TWLNoticeServerManagerDelegate() = default;

    virtual void onNoticeCheckFinished(bool blocked) = 0;
};

}  // namespace VRKLibrary
