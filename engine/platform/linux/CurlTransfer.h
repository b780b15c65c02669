#pragma once

#include <memory>

#include "engine/platform/linux/HttpTransferData.h"

namespace engine {

// One libcurl easy handle that serves transfer after transfer, so connections
// are reused. Made on its first transfer; used by one thread at a time.
class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer();

    // libcurl's process-wide set-up; call on the main thread before any worker runs.
    static void prepareLibrary();

    // Runs the job (GET follows redirects, POST does not) and fills the result.
    // It succeeds only when every step worked and the status is exactly 200;
    // a failure keeps the status (when one came) and the body received.
    void perform(const HttpTransferJob& job, int connectTimeoutSeconds, int readTimeoutSeconds,
                 HttpTransferResult& result);

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace engine
