/*
 * Gives callers a synchronous GET over curl on the calling thread. It wraps the shared job and
 * result types in a blocking fetch result. Each fetcher makes its own CurlTransfer on its first
 * fetch and reuses it after that.
 */
#include "engine/platform/BlockingHttpFetch.h"

#include <utility>

#include "engine/platform/HttpTransferData.h"
#include "engine/platform/linux/CurlTransfer.h"

namespace engine {

BlockingHttpFetch::BlockingHttpFetch() {
    // The library set-up runs on construction, before any transfer of this fetcher exists.
    CurlTransfer::prepareLibrary();
}

BlockingHttpFetch::~BlockingHttpFetch() = default;

BlockingHttpFetchResult BlockingHttpFetch::fetch(const std::string& url, int connectTimeoutSeconds,
                                                 int readTimeoutSeconds) {
    // A transfer of its own: the HTTP client's worker may be using its own now.
    if (!m_transfer) {
        m_transfer = std::make_unique<CurlTransfer>();
    }
    HttpTransferJob job;
    job.method = HttpTransferMethod::Get;
    job.url = url;
    HttpTransferResult transferred;
    m_transfer->perform(job, connectTimeoutSeconds, readTimeoutSeconds, transferred);

    BlockingHttpFetchResult result;
    result.succeeded = transferred.succeeded;
    result.responseCode = transferred.responseCode;
    // Body and error text are moved out, so the transfer's result is left spent.
    result.body = std::move(transferred.body);
    result.errorText = std::move(transferred.errorText);
    return result;
}

BlockingHttpFetchResult fetchUrlBlocking(const std::string& url, int connectTimeoutSeconds, int readTimeoutSeconds) {
    // A temporary fetcher does the library set-up, makes one transfer, and destroys it on return.
    return BlockingHttpFetch().fetch(url, connectTimeoutSeconds, readTimeoutSeconds);
}

}  // namespace engine
