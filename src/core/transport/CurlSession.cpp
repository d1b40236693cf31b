/*
 * Performs each HTTP request with its own libcurl handle and turns the outcome into an
 * HttpResponse or an exception. send() checks the request, sets the options and blocks in
 * curl_easy_perform, which calls back into onHeaderLine, onBody and onProgress; these fill and
 * watch one Transfer on the caller's stack. Concurrent calls on one session meet only in the read
 * options and in Shared, whose mutexes libcurl takes through callbacks. HTTP error statuses are
 * ordinary answers; exceptions stand for requests that were refused, cancelled or failed.
 */
#include "core/transport/CurlSession.h"

#include "core/base/Url.h"
#include "core/log/Log.h"
#include "core/transport/RequestSummary.h"
#include "core/transport/TransportError.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace quillbrook {

namespace curl_session_detail {

void initialiseCurlOnce() {
    // Sessions may be constructed on several threads, while the global setup must run once, before
    // other libcurl calls.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

bool isTokenText(const std::string& text) {
    // HTTP gives methods and header names the same token grammar, so one check serves both.
    return isValidHeaderName(text);
}

// Also drops the line ending at the back, because libcurl passes header lines with their CR and
// LF.
std::string_view trimmedOws(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// State of one send(), reached by the callbacks through a void pointer. The token must be set
// before the transfer starts, since onProgress dereferences it.
struct Transfer {
    const CancellationToken* cancellation = nullptr;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    std::vector<HttpHeaders::Field> headers;
    std::string body;
};

// Keeps the body up to the session's limit; a body that would pass it ends the transfer.
size_t onBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t length = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap, whereas adding the lengths
    // could. With a limit of 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 ends the
    // transfer.
    if (length > transfer->maxBodyBytes - transfer->body.size()) {
        // libcurl will report only a write error; this flag tells send() the actual reason.
        transfer->bodyTooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->body.append(data, length);
    return length;
}

// Collects the header fields of the last response; an interim (1xx) response's fields are
// dropped when the next status line arrives.
size_t onHeaderLine(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t length = size * count;
    const std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        transfer->headers.clear();
        return length;
    }
    const std::string_view content = trimmedOws(line);
    // The blank line that closes a header block holds no field. Every path returns the full
    // length, because libcurl takes any other count as a failure.
    if (content.empty())
        return length;
    // Tests the untrimmed line, since `content` has lost the leading blank that marks a
    // continuation. "X-A: one" followed by "  two" yields "one two".
    if ((line.front() == ' ' || line.front() == '\t') && !transfer->headers.empty()) {
        // An obsolete folded continuation of the previous field, joined with one space (none
        // when the field's first line had no value).
        std::string& value = transfer->headers.back().second;
        if (!value.empty())
            value += ' ';
        value += content;
        return length;
    }
    const auto colon = content.find(':');
    // A line without a name before a colon is skipped and does not fail the answer.
    if (colon == std::string_view::npos || colon == 0)
        return length;
    // Splits at the first colon only, so "X-Time: 10:30" keeps the value "10:30". Repeated names
    // stay separate fields in arrival order.
    transfer->headers.emplace_back(std::string(content.substr(0, colon)),
                                   std::string(trimmedOws(content.substr(colon + 1))));
    return length;
}

int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(context);
    // A non-zero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. The callback also runs
    // while no data arrives, so a stalled request can be cancelled.
    return transfer->cancellation->isCancelled() ? 1 : 0;
}

TransportError errorFor(CURLcode code) {
    using Kind = TransportError::Kind;
    // A fixed text for each code, so no URL or header value reaches the log through it.
    const std::string detail = curl_easy_strerror(code);
    switch (code) {
    case CURLE_URL_MALFORMAT:
        return TransportError(Kind::badUrl, detail);
    case CURLE_UNSUPPORTED_PROTOCOL:
        return TransportError(Kind::unsupportedUrl, detail);
    case CURLE_OPERATION_TIMEDOUT:
        return TransportError(Kind::timedOut, detail);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return TransportError(Kind::cannotFindHost, detail);
    case CURLE_COULDNT_CONNECT:
        return TransportError(Kind::cannotConnectToHost, detail);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return TransportError(Kind::networkConnectionLost, detail);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return TransportError(Kind::secureConnectionFailed, detail);
    case CURLE_WEIRD_SERVER_REPLY:
        return TransportError(Kind::badServerResponse, detail);
    default:
        return TransportError(Kind::other, detail);
    }
}

// Ownership through these deleters frees the handle and the header list on every throw in send().
struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace curl_session_detail

// Resolved names and TLS sessions shared by the requests of one session, so consecutive
// requests to a provider skip the lookup and the full handshake. Connections are not shared:
// libcurl's shared connection cache is not safe across threads in the version Debian 12 ships,
// and requests of one session may run on several worker threads at once. Cookies are never
// shared or kept.
struct CurlSession::Shared {
    // Stays null if libcurl cannot create it; send() then works without sharing.
    CURLSH* handle = nullptr;
    // One mutex for each kind of shared data, indexed by curl_lock_data, so a name lookup does not
    // wait for a TLS session.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

    Shared() {
        handle = curl_share_init();
        if (!handle)
            return;
        curl_share_setopt(handle, CURLSHOPT_LOCKFUNC, &Shared::lock);
        curl_share_setopt(handle, CURLSHOPT_UNLOCKFUNC, &Shared::unlock);
        // libcurl keeps this address for the lock callbacks, so the object must stay where it was
        // built.
        curl_share_setopt(handle, CURLSHOPT_USERDATA, this);
        curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Shared() {
        // Runs while the mutexes still exist, as the cleanup may call the lock callbacks. No
        // send() may still be using the handle.
        if (handle)
            curl_share_cleanup(handle);
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // The access mode is ignored: readers lock exclusively too, which is stricter than libcurl
    // asks for.
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* context) {
        static_cast<Shared*>(context)->locks[static_cast<std::size_t>(data)].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* context) {
        static_cast<Shared*>(context)->locks[static_cast<std::size_t>(data)].unlock();
    }
};

CurlSession::CurlSession() : CurlSession(Options{}) {}

CurlSession::CurlSession(Options options) : m_options(options) {
    // Must come before Shared, whose constructor already calls libcurl.
    curl_session_detail::initialiseCurlOnce();
    m_shared = std::make_unique<Shared>();
}

CurlSession::~CurlSession() = default;

HttpResponse CurlSession::send(const HttpRequest& request, const CancellationToken& cancellation) {
    using namespace curl_session_detail;
    using Kind = TransportError::Kind;

    // Checked here as well, because a session can be used without ConditionalTransport, and a line
    // break in a value would begin another header line.
    for (const auto& [name, value] : request.headers.fields()) {
        if (!isValidHeaderName(name) || !isSafeHeaderValue(value))
            throw TransportError(Kind::unsafeHeader);
    }
    // Method and URL both go into the request line, where a space or line break would end them
    // early.
    if (!isTokenText(request.method) || request.url.empty() || !isSafeHeaderValue(request.url) ||
        request.url.find(' ') != std::string::npos)
        throw TransportError(Kind::badUrl);
    const auto parts = parseUrl(request.url);
    if (!parts || parts->host.empty())
        throw TransportError(Kind::badUrl);
    const bool loopbackHttp =
        m_options.allowLoopbackHttp && parts->scheme == "http" && isLoopbackHost(parts->host);
    if (parts->scheme != "https" && !loopbackHttp)
        throw TransportError(Kind::unsupportedUrl);

    cancellation.throwIfCancelled();

    std::unique_ptr<CURL, EasyHandleDeleter> easy(curl_easy_init());
    if (!easy)
        throw TransportError(Kind::other, "The HTTP library could not start a request.");
    CURL* handle = easy.get();

    Transfer transfer;
    transfer.cancellation = &cancellation;
    transfer.maxBodyBytes = m_options.maxBodyBytes;

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Holds libcurl to the scheme just checked, even if it were to read the URL differently from
    // parseUrl().
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, loopbackHttp ? "http" : "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is returned to the caller as a 3xx answer, so the request's headers are not sent
    // on to another host.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would be unsafe with several worker
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    // Bypasses any proxy set in the environment, which could not reach this machine's loopback
    // address.
    if (loopbackHttp)
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");

    // Both limits are at least 1, because libcurl reads 0 as its default or as no limit.
    const long idleSeconds = std::max<long>(1, static_cast<long>(m_options.idleTimeout.count()));
    const long totalMilliseconds = std::max<long>(1, static_cast<long>(m_options.totalTimeout.count()));
    // Connecting may take no longer than either limit: 30 idle seconds and a total of 10000 ms
    // give min(30000, 10000), so 10000 ms.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, std::min(idleSeconds * 1000, totalMilliseconds));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalMilliseconds);
    // Together with the next option, this ends a transfer that stays below one byte per second for
    // the idle time; errorFor() reports it as timedOut.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, idleSeconds);
    // An announced length past the limit is refused before the body is read.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxBodyBytes));

    if (m_shared->handle)
        curl_easy_setopt(handle, CURLOPT_SHARE, m_shared->handle);

    if (request.method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // Tells libcurl to expect no body, so it does not wait for the length a HEAD answer
        // announces.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        // POSTFIELDS turns the request into a POST, and CUSTOMREQUEST below then changes only the
        // method word, as for a PUT with a body. A DELETE without a body skips this block.
        if (request.method == "POST" || !request.body.empty()) {
            // The explicit size lets a body contain zero bytes. libcurl does not copy the data, so
            // the request must stay unchanged until the transfer ends.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        }
        if (request.method != "POST")
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    const auto appendHeader = [&](const std::string& line) {
        // On failure the existing list is untouched and still owned by headerList. On success
        // libcurl returns the same head for a non-empty list, so only the first append has to take
        // ownership.
        curl_slist* head = curl_slist_append(headerList.get(), line.c_str());
        if (!head)
            throw TransportError(Kind::other, "The HTTP library could not build the request.");
        if (!headerList)
            headerList.reset(head);
    };
    // libcurl sends a header without a value only when it is written as "Name;"; "Name:" would
    // remove it instead.
    for (const auto& [name, value] : request.headers.fields())
        appendHeader(value.empty() ? name + ";" : name + ": " + value);
    // Stops libcurl from adding its own "Expect: 100-continue" to larger bodies and waiting for
    // the reply. A caller's own Expect header is kept.
    if (!request.headers.contains("Expect"))
        appendHeader("Expect:");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());

    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Progress callbacks are off by default; without this line onProgress would not run and
    // cancellation would go unnoticed during the transfer.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(handle);
    // Cancellation and size are sorted out before the general case, since errorFor() would report
    // both as `other`.
    if (result == CURLE_ABORTED_BY_CALLBACK && cancellation.isCancelled())
        throw CancelledError();
    // The flag covers bytes counted by onBody, the result code a length announced in advance.
    if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        logWarning(LogArea::transport, requestSummary(request) + " was cut off: the answer is larger than " +
                                           std::to_string(m_options.maxBodyBytes) + " bytes");
        throw TransportError(Kind::responseTooLarge);
    }
    if (result != CURLE_OK) {
        TransportError error = errorFor(result);
        logWarning(LogArea::transport, requestSummary(request) + " failed: " + error.detail());
        throw error;
    }

    // Must be a long, because curl_easy_getinfo writes through a pointer to long.
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response;
    response.status = static_cast<int>(status);
    for (auto& field : transfer.headers)
        response.headers.add(std::move(field.first), std::move(field.second));
    response.body = std::move(transfer.body);
    return response;
}

} // namespace quillbrook
