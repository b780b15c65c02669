#pragma once

#include <string>

namespace VRKLibrary {

// One request queued with the offline fake server.
struct FakeServerRecord {
    // The game-server path (e.g. "game/beforePlay.vq"), or the URL of a
    // request that is not a game-server request.
    std::string path;
    // The parameters' JSON text (or the post-data text).
    std::string parameters;
    // The request manager's key.
    std::string key;
    // Empty when queued; the processor writes the whole answer envelope here,
    // or leaves it empty for a path it does not serve.
    std::string answer;
    // The current run's final score, read on the main thread when the request
    // was queued: the answer reports the run the request was sent for, even
    // when the play data has moved on to another run since.
    int finalScore = 0;
};

}  // namespace VRKLibrary
