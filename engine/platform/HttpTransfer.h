#pragma once

#include <memory>

#include "engine/platform/HttpTransferData.h"

namespace engine {

// Runs HTTP transfers for the client's worker thread, one after another. The
// platform makes the instances (create); an instance is used by one thread at
// a time.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    // The platform's transfer.
    static std::unique_ptr<HttpTransfer> create();
    // The platform's process-wide set-up; call on the main thread before any worker runs.
    static void prepareLibrary();

    // Runs the job (GET follows redirects, POST does not) and fills the result.
    // It succeeds only when every step worked and the status is exactly 200;
    // a failure keeps the status (when one came) and the body received.
    virtual void perform(const HttpTransferJob& job, int connectTimeoutSeconds, int readTimeoutSeconds,
                         HttpTransferResult& result) = 0;
};

}  // namespace engine
