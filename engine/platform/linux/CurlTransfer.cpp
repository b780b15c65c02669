#include "engine/platform/linux/CurlTransfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/GELog.h"
#include "engine/platform/linux/KeepAliveHeader.h"

namespace engine {

namespace {

// What libcurl's callbacks see of the transfer under way.
struct TransferWatch {
    CURL* curl = nullptr;
    const char* errorBuffer = nullptr;
    std::string origin;
    // How often the request went out: once, and again on each of libcurl's retries.
    int sends = 0;
    // libcurl closed the connection the server's last answer left open.
    bool keptConnectionClosed = false;
    // The errno of the first failure that cost a connection; -1 while none did.
    long firstFailureErrno = -1;
};

int countSend(void* watch, char*, char*, int, int) {
    ++static_cast<TransferWatch*>(watch)->sends;
    return CURL_PREREQFUNC_OK;
}

// A connection a server's answer left open in the pool, and since when it idles.
struct KeptConnection {
    curl_socket_t socket;
    std::chrono::steady_clock::time_point idleSince;
};

}  // namespace

struct CurlTransfer::Handle {
    CURL* curl = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Takes its connections from the share's pool; from a pool of its own without one.
    explicit Handle(CURLSH* share) : curl(curl_easy_init()) {
        if (curl != nullptr && share != nullptr) {
            curl_easy_setopt(curl, CURLOPT_SHARE, share);
        }
    }
    ~Handle() {
        if (curl != nullptr) {
            curl_easy_cleanup(curl);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// The connections both handles take and what is known of each server
// ("scheme://host:port") they lead to.
struct CurlTransfer::ConnectionPool {
    CURLSH* share = nullptr;
    // How long the server's last answer said it keeps an idle connection, in seconds.
    std::map<std::string, long> idleSecondsByOrigin;
    // Until when the server's requests take new connections.
    std::map<std::string, std::chrono::steady_clock::time_point> newConnectionsUntilByOrigin;
    // The connection the server's last answer came on, while libcurl keeps it open.
    std::map<std::string, KeptConnection> keptConnectionByOrigin;
    // The transfer under way; null between transfers.
    TransferWatch* watch = nullptr;

    ConnectionPool() : share(curl_share_init()) {
        if (share != nullptr && curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT) != CURLSHE_OK) {
            curl_share_cleanup(share);
            share = nullptr;
        }
    }
    ~ConnectionPool() {
        if (share != nullptr) {
            curl_share_cleanup(share);
        }
    }
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // libcurl closes the sockets of the pool's connections through here, also
    // those it finds closed by their servers when it would reuse them.
    static int closeSocket(void* data, curl_socket_t socket) {
        auto* pool = static_cast<ConnectionPool*>(data);
        TransferWatch* watch = pool->watch;
        if (watch != nullptr && watch->firstFailureErrno < 0 && watch->errorBuffer[0] != '\0') {
            // Taken now: a retry's own failure would overwrite it.
            curl_easy_getinfo(watch->curl, CURLINFO_OS_ERRNO, &watch->firstFailureErrno);
        }
        for (auto kept = pool->keptConnectionByOrigin.begin(); kept != pool->keptConnectionByOrigin.end();) {
            if (kept->second.socket != socket) {
                ++kept;
                continue;
            }
            if (watch != nullptr && kept->first == watch->origin) {
                watch->keptConnectionClosed = true;
            }
            kept = pool->keptConnectionByOrigin.erase(kept);
        }
        return close(socket) == 0 ? 0 : 1;
    }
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

// A POST's body, handed to libcurl as it asks. It is given no way back to the
// start: see perform.
struct BodySource {
    const std::vector<char>* body;
    size_t offset;
};

size_t readRequestBytes(char* buffer, size_t size, size_t count, void* userData) {
    auto* source = static_cast<BodySource*>(userData);
    const size_t length = std::min(size * count, source->body->size() - source->offset);
    if (length > 0) {
        std::memcpy(buffer, source->body->data() + source->offset, length);
        source->offset += length;
    }
    return length;
}

// What the header lines told of the last answer: its "Keep-Alive: timeout=N",
// -1 when it said none, and whether its head ended. libcurl takes a close in
// the head for the end of a bodiless answer, its status line standing.
struct AnswerHeaders {
    long keepAliveSeconds = -1;
    bool headEnded = false;
    bool interim = false;
};

bool startsWithNoCase(std::string_view text, std::string_view lowerCasePrefix) {
    if (text.size() < lowerCasePrefix.size()) {
        return false;
    }
    for (size_t i = 0; i < lowerCasePrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerCasePrefix[i]) {
            return false;
        }
    }
    return true;
}

size_t readHeaderLine(char* bytes, size_t size, size_t count, void* userData) {
    auto* headers = static_cast<AnswerHeaders*>(userData);
    const size_t length = size * count;
    const std::string_view line(bytes, length);
    if (startsWithNoCase(line, "http/")) {
        // A redirect's next answer, or one after an interim 100, says its own.
        headers->keepAliveSeconds = -1;
        headers->headEnded = false;
        const size_t status = line.find(' ');
        headers->interim = status != std::string_view::npos && status + 1 < line.size() && line[status + 1] == '1';
    } else if (line == "\r\n" || line == "\n") {
        // An interim answer's head ends before the head of the answer itself.
        headers->headEnded = !headers->interim;
    } else {
        const long seconds = KeepAliveHeader::timeoutSeconds(line);
        if (seconds >= 0) {
            headers->keepAliveSeconds = seconds;
        }
    }
    return length;
}

// "scheme://host:port" of a URL, the default port filled in; empty when it does not parse.
std::string originOf(const char* url) {
    std::string origin;
    CURLU* parts = curl_url();
    if (parts == nullptr || url == nullptr || curl_url_set(parts, CURLUPART_URL, url, 0) != CURLUE_OK) {
        curl_url_cleanup(parts);
        return origin;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = std::string(scheme) + "://" + host + ":" + port;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return origin;
}

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

bool appendHeader(HeaderList& headers, const char* line) {
    curl_slist* grown = curl_slist_append(headers.get(), line);
    if (grown == nullptr) {
        return false;
    }
    headers.release();
    headers.reset(grown);
    return true;
}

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

// Why a transfer failed, in plain words where libcurl's would mislead. A
// request that went out on a kept connection which then failed is sent again
// by libcurl (a GET) on a new connection; when that cannot connect, the
// request's own fate is the first failure, not the refused connect.
std::string failureReason(CURLcode code, long firstFailureErrno, bool resentAndRefused, const char* errorBuffer) {
    const bool reset = firstFailureErrno == ECONNRESET;
    if (code == CURLE_GOT_NOTHING || code == CURLE_SEND_FAIL_REWIND) {
        // Nothing came back, or never the whole of a head, which counts as
        // nothing: on a new connection libcurl says the reply was empty, on a
        // reused one (a POST) that it could not send the body again, whether
        // the server closed it or reset it.
        return CurlTransfer::kClosedBeforeAnswer;
    }
    if (code == CURLE_PARTIAL_FILE) {
        return CurlTransfer::kClosedBeforeWholeAnswer;
    }
    if (reset && (code == CURLE_RECV_ERROR || resentAndRefused)) {
        return CurlTransfer::kResetBeforeAnswer;
    }
    if (resentAndRefused) {
        // Its kept connection closed under it; the refused connect came after.
        return CurlTransfer::kClosedBeforeAnswer;
    }
    return errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
}

}  // namespace

std::unique_ptr<HttpTransfer> HttpTransfer::create() { return std::make_unique<CurlTransfer>(); }

void HttpTransfer::prepareLibrary() { CurlTransfer::prepareLibrary(); }

CurlTransfer::CurlTransfer() : CurlTransfer(&std::chrono::steady_clock::now) {}

CurlTransfer::CurlTransfer(Clock clock) : m_clock(std::move(clock)) {}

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

    const bool post = job.method == HttpTransferMethod::Post;
    if (!m_pool) {
        m_pool = std::make_unique<ConnectionPool>();
    }
    std::unique_ptr<Handle>& handle = post ? m_postHandle : m_getHandle;
    if (!handle) {
        handle = std::make_unique<Handle>(m_pool->share);
    }
    CURL* curl = handle->curl;
    if (curl == nullptr) {
        result.errorText = "Engine: could not create an HTTP transfer handle";
        return;
    }
    handle->errorBuffer[0] = '\0';

    HeaderList headers;
    bool listed = true;
    for (const std::string& line : job.headers) {
        listed = listed && appendHeader(headers, line.c_str());
    }
    // A larger body would wait a round trip for the server's "100 Continue".
    if (post) {
        listed = listed && appendHeader(headers, "Expect:");
    }
    if (!listed) {
        result.errorText = "Engine: out of memory for the HTTP request headers";
        return;
    }

    const std::string origin = originOf(job.url.c_str());
    const auto announced = m_pool->idleSecondsByOrigin.find(origin);
    const long idleSeconds =
        announced != m_pool->idleSecondsByOrigin.end() ? announced->second : kUnannouncedIdleSeconds;
    const long maxIdleSeconds = idleSeconds - kIdleMarginSeconds;
    const auto distrusted = m_pool->newConnectionsUntilByOrigin.find(origin);
    bool trusted = distrusted == m_pool->newConnectionsUntilByOrigin.end();
    if (!trusted && m_clock() >= distrusted->second) {
        m_pool->newConnectionsUntilByOrigin.erase(distrusted);
        trusted = true;
    }
    // A request goes out once. When a reused connection closes before any
    // answer, libcurl sends the request again on another; the server may
    // already have acted on the first. A GET changes nothing, so it may go
    // twice. A POST's body comes from a read callback with no way to rewind,
    // so libcurl cannot send it again and fails the transfer instead
    // (CURLE_SEND_FAIL_REWIND); an empty body has nothing to rewind, so an
    // empty POST takes a connection of its own. Such a connection, like those
    // of a server that gets new ones, is closed after its answer: nothing
    // would reuse it (the next request takes the kept connection, or a new
    // one), and libcurl sends a GET that met a close again on each idle
    // connection to its server in turn, so with one left open per server a
    // GET goes out twice at most.
    const bool freshConnection = maxIdleSeconds < 0 || !trusted || (post && job.body.empty());
    // libcurl takes the connection the server's last answer left open unless
    // it has idled past maxIdleSeconds, counted in whole seconds; a second
    // short of that it surely does, and opens another only when it finds that
    // one closed or the request meets its close.
    const auto kept = m_pool->keptConnectionByOrigin.find(origin);
    const bool keptConnectionDue =
        !freshConnection && kept != m_pool->keptConnectionByOrigin.end() &&
        m_clock() - kept->second.idleSince < std::chrono::seconds(maxIdleSeconds);

    BodySink sink{&result.body, false};
    BodySource source{&job.body, 0};
    AnswerHeaders answerHeaders;
    TransferWatch watch;
    watch.curl = curl;
    watch.errorBuffer = handle->errorBuffer;
    watch.origin = origin;
    // Every option is set on every transfer: the handle keeps what an earlier one left.
    bool configured = setOption(curl, CURLOPT_ERRORBUFFER, handle->errorBuffer) &&
                      setOption(curl, CURLOPT_TIMEOUT, static_cast<long>(readTimeoutSeconds)) &&
                      setOption(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds)) &&
                      setOption(curl, CURLOPT_NOSIGNAL, 1L) &&
                      setOption(curl, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L) &&
                      setOption(curl, CURLOPT_FORBID_REUSE, freshConnection ? 1L : 0L) &&
                      setOption(curl, CURLOPT_MAXAGE_CONN, std::max(maxIdleSeconds, 0L)) &&
                      // A connection remembers the callback of the handle that opened it.
                      setOption(curl, CURLOPT_CLOSESOCKETFUNCTION, &ConnectionPool::closeSocket) &&
                      setOption(curl, CURLOPT_CLOSESOCKETDATA, static_cast<void*>(m_pool.get())) &&
                      setOption(curl, CURLOPT_PREREQFUNCTION, &countSend) &&
                      setOption(curl, CURLOPT_PREREQDATA, static_cast<void*>(&watch)) &&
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
                      setOption(curl, CURLOPT_HEADERFUNCTION, &readHeaderLine) &&
                      setOption(curl, CURLOPT_HEADERDATA, &answerHeaders) &&
                      setOption(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBodyBytes));
    if (configured && post) {
        configured = setOption(curl, CURLOPT_POSTFIELDS, static_cast<char*>(nullptr)) &&
                     setOption(curl, CURLOPT_POST, 1L) &&
                     setOption(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size())) &&
                     setOption(curl, CURLOPT_READFUNCTION, &readRequestBytes) &&
                     setOption(curl, CURLOPT_READDATA, &source) &&
                     setOption(curl, CURLOPT_SEEKFUNCTION, static_cast<curl_seek_callback>(nullptr));
    } else if (configured) {
        configured = setOption(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = CURLE_FAILED_INIT;
    bool resentAndRefused = false;
    if (configured) {
        m_pool->watch = &watch;
        code = curl_easy_perform(curl);
        m_pool->watch = nullptr;
        char* answeredUrl = nullptr;
        curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &answeredUrl);
        const std::string answeredOrigin = originOf(answeredUrl);
        long status = 0;
        if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0 &&
            answerHeaders.headEnded) {
            result.responseCode = static_cast<int>(status);
            if (answerHeaders.keepAliveSeconds >= 0) {
                m_pool->idleSecondsByOrigin[answeredOrigin] = answerHeaders.keepAliveSeconds;
            } else {
                m_pool->idleSecondsByOrigin.erase(answeredOrigin);
            }
        } else if (code == CURLE_OK || code == CURLE_PARTIAL_FILE) {
            // Nothing came, or the connection closed before the answer's head
            // ended: no answer, whatever its first lines said.
            code = CURLE_GOT_NOTHING;
        }
        long connects = 0;
        long redirects = 0;
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
        if (watch.firstFailureErrno < 0) {
            curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &watch.firstFailureErrno);
        }
        // Within one answer, a connect after the request went out is a retry.
        resentAndRefused = code == CURLE_COULDNT_CONNECT && watch.sends > 0 && redirects == 0;
        // The request failed on a connection the server had kept: libcurl
        // could not send it again (a POST) or opened none for it. A GET that
        // met such a close went out again on a new connection, so its
        // failure says nothing of kept ones.
        const bool lostOnAKeptConnection =
            result.responseCode < 0 &&
            (code == CURLE_SEND_FAIL_REWIND ||
             (connects == 0 && (code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR)));
        // The connection the last answer left open was gone well before the
        // idle limit, and the server answered on a new one. A redirect's hops
        // may open connections of their own.
        const bool keptConnectionGoneEarly = keptConnectionDue && watch.keptConnectionClosed && connects > 0 &&
                                             redirects == 0 && result.responseCode > 0;
        if (lostOnAKeptConnection || keptConnectionGoneEarly) {
            m_pool->newConnectionsUntilByOrigin[answeredOrigin] = m_clock() + kNewConnectionsAfterAClose;
        }
        curl_socket_t leftOpen = CURL_SOCKET_BAD;
        if (code == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &leftOpen) == CURLE_OK &&
            leftOpen != CURL_SOCKET_BAD) {
            m_pool->keptConnectionByOrigin[answeredOrigin] = KeptConnection{leftOpen, m_clock()};
        } else {
            m_pool->keptConnectionByOrigin.erase(answeredOrigin);
        }
    }
    // The list and the callbacks' data die with this call; the handle must not keep pointing at them.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_READDATA, static_cast<void*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, static_cast<void*>(nullptr));
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, static_cast<curl_prereq_callback>(nullptr));
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, static_cast<void*>(nullptr));

    if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        reportOverLimit(result);
    } else if (code != CURLE_OK) {
        result.errorText = failureReason(code, watch.firstFailureErrno, resentAndRefused, handle->errorBuffer);
    } else {
        result.succeeded = result.responseCode == 200;
    }
}

}  // namespace engine
