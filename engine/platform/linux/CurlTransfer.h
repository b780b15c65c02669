#pragma once

#include <memory>

#include "engine/platform/HttpTransfer.h"

namespace engine {

// The transfer on Linux: one libcurl easy handle that serves transfer after
// transfer, each on a connection of its own. Made on its first transfer; used
// by one thread at a time.
class CurlTransfer : public HttpTransfer {
public:
    CurlTransfer();
    ~CurlTransfer() override;

    // libcurl's process-wide set-up; call on the main thread before any worker runs.
    static void prepareLibrary();

    void perform(const HttpTransferJob& job, int connectTimeoutSeconds, int readTimeoutSeconds,
                 HttpTransferResult& result) override;

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace engine
