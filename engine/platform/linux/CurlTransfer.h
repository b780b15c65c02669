#pragma once

#include <memory>

#include "engine/platform/HttpTransfer.h"

namespace engine {

// The transfer on Linux: one libcurl easy handle that serves transfer after
// transfer and keeps its connections open between them, as long as each
// server says it keeps an idle one. Made on its first transfer; used by one
// thread at a time.
class CurlTransfer : public HttpTransfer {
public:
    CurlTransfer();
    ~CurlTransfer() override;

    // libcurl's process-wide set-up; call on the main thread before any worker runs.
    static void prepareLibrary();

    void perform(const HttpTransferJob& job, int connectTimeoutSeconds, int readTimeoutSeconds,
                 HttpTransferResult& result) override;

    // What a failed transfer says when its connection closed before any answer.
    static constexpr const char* kClosedBeforeAnswer = "the connection closed before the answer";
    // How long a connection may stay idle when its server does not say how
    // long it keeps one (a "Keep-Alive: timeout=N" header).
    static constexpr long kUnannouncedIdleSeconds = 30;

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace engine
