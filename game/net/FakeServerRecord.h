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
};

}  // namespace VRKLibrary
