#pragma once

#include <string>
#include <vector>

namespace engine {

// What one blocking transfer gave.
struct BlockingHttpFetchResult {
    // The whole body arrived with the status 200.
    bool succeeded = false;
    // -1 when no status was received.
    int responseCode = -1;
    std::vector<char> body;
    std::string errorText;
};

// Fetches the URL with HTTP GET on the calling thread and returns once the
// transfer has ended, within the two time-outs (whole seconds). Plain HTTP
// only, redirects included; a body larger than the HTTP client's limit fails
// the transfer. For the developer tools that wait for their data; the game
// itself fetches through the HTTP client's worker.
BlockingHttpFetchResult fetchUrlBlocking(const std::string& url, int connectTimeoutSeconds, int readTimeoutSeconds);

}  // namespace engine
