#include "engine/platform/BlockingHttpFetch.h"

#include <utility>

#include "engine/platform/linux/CurlTransfer.h"
#include "engine/platform/HttpTransferData.h"

namespace engine {

BlockingHttpFetchResult fetchUrlBlocking(const std::string& url, int connectTimeoutSeconds, int readTimeoutSeconds) {
    CurlTransfer::prepareLibrary();
    // A handle of its own: the HTTP client's worker may be using its handle now.
    CurlTransfer transfer;
    HttpTransferJob job;
    job.method = HttpTransferMethod::Get;
    job.url = url;
    HttpTransferResult transferred;
    transfer.perform(job, connectTimeoutSeconds, readTimeoutSeconds, transferred);

    BlockingHttpFetchResult result;
    result.succeeded = transferred.succeeded;
    result.responseCode = transferred.responseCode;
    result.body = std::move(transferred.body);
    result.errorText = std::move(transferred.errorText);
    return result;
}

}  // namespace engine
