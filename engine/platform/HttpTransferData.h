#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A response body that would pass this size fails the transfer instead of
// growing without bound.
constexpr std::size_t kMaxResponseBodyBytes = 64u * 1024u * 1024u;

// A GET follows at most this many redirects (as many as curl's own command
// line does); a loop fails instead of running until the headers overflow.
constexpr long kMaxRedirects = 50;

enum class HttpTransferMethod { Get, Post, None };

// What the HTTP worker thread is given: plain values copied from a request on
// the main thread, so no reference-counted object ever crosses threads.
struct HttpTransferJob {
    std::uint64_t id = 0;
    HttpTransferMethod method = HttpTransferMethod::None;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
};

// What the worker hands back; the main thread turns it into a response object.
struct HttpTransferResult {
    std::uint64_t id = 0;
    bool succeeded = false;
    // -1 when no status was received.
    int responseCode = -1;
    std::vector<char> body;
    std::string errorText;
};

}  // namespace engine
