#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpTransfer;

// What one blocking transfer gave.
struct BlockingHttpFetchResult {
    // The whole body arrived with the status 200.
    bool succeeded = false;
    // -1 when no status was received.
    int responseCode = -1;
    std::vector<char> body;
    std::string errorText;
};

// Fetches URLs with HTTP GET on the calling thread, one after another, and
// keeps its connection open from one fetch to the next. Each fetch returns
// once its transfer has ended, within the two time-outs (whole seconds).
// Plain HTTP only, redirects included; a body larger than the HTTP client's
// limit fails the transfer. For the developer tools that wait for their data;
// the game itself fetches through the HTTP client's worker. Used by one
// thread at a time.
class BlockingHttpFetch {
public:
    BlockingHttpFetch();
    ~BlockingHttpFetch();

    BlockingHttpFetchResult fetch(const std::string& url, int connectTimeoutSeconds, int readTimeoutSeconds);

    BlockingHttpFetch(const BlockingHttpFetch&) = delete;
    BlockingHttpFetch& operator=(const BlockingHttpFetch&) = delete;

private:
    std::unique_ptr<HttpTransfer> m_transfer;
};

// One fetch on a connection of its own.
BlockingHttpFetchResult fetchUrlBlocking(const std::string& url, int connectTimeoutSeconds, int readTimeoutSeconds);

}  // namespace engine
