#include "engine/platform/linux/CurlTransfer.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include "engine/platform/GELog.h"

namespace engine {

struct CurlTransfer::Handle {
    CURL* curl = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Handle() : curl(curl_easy_init()) {}
    ~Handle() {
        if (curl != nullptr) {
            curl_easy_cleanup(curl);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

namespace {

// Where the write callback puts the body, and whether it had to stop.
struct BodySink {
    std::vector<char>* body;
    bool overLimit;
};

size_t appendResponseBytes(char* bytes, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    const size_t length = size * count;
    if (length > kMaxResponseBodyBytes - sink->body->size()) {
        // Returning less than was offered makes libcurl end the transfer.
        sink->overLimit = true;
        return 0;
    }
    sink->body->insert(sink->body->end(), bytes, bytes + length);
    return length;
}

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

template <typename Value>
bool setOption(CURL* curl, CURLoption option, Value value) {
    return curl_easy_setopt(curl, option, value) == CURLE_OK;
}

void reportOverLimit(HttpTransferResult& result) {
    char text[128];
    std::snprintf(text, sizeof text, "HTTP response body is larger than %zu bytes; transfer stopped",
                  kMaxResponseBodyBytes);
    GELog("%s", text);
    result.errorText = std::string("Engine: ") + text;
    // Nothing of a refused body is handed on.
    result.body.clear();
    result.body.shrink_to_fit();
}

}  // namespace

std::unique_ptr<HttpTransfer> HttpTransfer::create() { return std::make_unique<CurlTransfer>(); }

void HttpTransfer::prepareLibrary() { CurlTransfer::prepareLibrary(); }

CurlTransfer::CurlTransfer() = default;
CurlTransfer::~CurlTransfer() = default;

void CurlTransfer::prepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransfer::perform(const HttpTransferJob& job, int connectTimeoutSeconds, int readTimeoutSeconds,
                           HttpTransferResult& result) {
    result.succeeded = false;
    result.responseCode = -1;
    result.body.clear();
    result.errorText.clear();

    if (!m_handle) {
        m_handle = std::make_unique<Handle>();
    }
    CURL* curl = m_handle->curl;
    if (curl == nullptr) {
        result.errorText = "Engine: could not create an HTTP transfer handle";
        return;
    }
    m_handle->errorBuffer[0] = '\0';

    HeaderList headers;
    for (const std::string& line : job.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) {
            result.errorText = "Engine: out of memory for the HTTP request headers";
            return;
        }
        headers.release();
        headers.reset(grown);
    }

    const bool post = job.method == HttpTransferMethod::Post;
    BodySink sink{&result.body, false};
    // Every option is set on every transfer: the handle keeps what an earlier one left.
    bool configured = setOption(curl, CURLOPT_ERRORBUFFER, m_handle->errorBuffer) &&
                      setOption(curl, CURLOPT_TIMEOUT, static_cast<long>(readTimeoutSeconds)) &&
                      setOption(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds)) &&
                      setOption(curl, CURLOPT_NOSIGNAL, 1L) &&
                      // A request goes out once. libcurl sends a request again by
                      // itself when a reused connection closes before any answer,
                      // and the server may already have acted on the first: so no
                      // connection is reused, and a close before the answer fails.
                      setOption(curl, CURLOPT_FRESH_CONNECT, 1L) &&
                      setOption(curl, CURLOPT_FORBID_REUSE, 1L) &&
                      setOption(curl, CURLOPT_HTTPHEADER, headers.get()) &&
                      // HTTP and HTTPS only, redirects included: a server's answer must
                      // not make the client read local files or speak other schemes.
                      setOption(curl, CURLOPT_PROTOCOLS_STR, "http,https") &&
                      setOption(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") &&
                      // The peer's certificate and its name are checked, always.
                      setOption(curl, CURLOPT_SSL_VERIFYPEER, 1L) &&
                      setOption(curl, CURLOPT_SSL_VERIFYHOST, 2L) &&
                      setOption(curl, CURLOPT_URL, job.url.c_str()) &&
                      setOption(curl, CURLOPT_FOLLOWLOCATION, post ? 0L : 1L) &&
                      setOption(curl, CURLOPT_MAXREDIRS, kMaxRedirects) &&
                      setOption(curl, CURLOPT_WRITEFUNCTION, &appendResponseBytes) &&
                      setOption(curl, CURLOPT_WRITEDATA, &sink) &&
                      setOption(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBodyBytes));
    if (configured && post) {
        // An empty body still needs a non-null pointer, or libcurl reads the body from stdin.
        static const char kEmptyBody[] = "";
        configured = setOption(curl, CURLOPT_POST, 1L) &&
                     setOption(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size())) &&
                     setOption(curl, CURLOPT_POSTFIELDS, job.body.empty() ? kEmptyBody : job.body.data());
    }

    CURLcode code = CURLE_FAILED_INIT;
    if (configured) {
        code = curl_easy_perform(curl);
        long status = 0;
        if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0) {
            result.responseCode = static_cast<int>(status);
        } else if (code == CURLE_OK) {
            code = CURLE_GOT_NOTHING;
        }
    }
    // The list dies with this call; the handle must not keep pointing at it.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));

    if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        reportOverLimit(result);
    } else if (code != CURLE_OK) {
        result.errorText = m_handle->errorBuffer[0] != '\0' ? m_handle->errorBuffer : curl_easy_strerror(code);
    } else {
        result.succeeded = result.responseCode == 200;
    }
}

}  // namespace engine
