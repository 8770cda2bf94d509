/*
 * Moves each request from the caller's thread to a worker and its answer back. Send() stamps a job
 * with the current base address and queues it; the worker builds the URL, performs it with
 * retries, notes the server state and stores the answer; Poll() then runs the callback on its
 * caller's thread. One mutex guards both queues and the base address and is not held during a
 * transfer or a callback. Once the worker runs, it alone uses the curl handle until it is joined.
 */
#include "platform/net/CurlNetService.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "platform/runtime/Debug.h"

namespace {

// Global libcurl set-up is done once per process, however many services are built.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The path goes into the URL unescaped, so "/v1/scores" passes but "/v1/scores?limit=5" is
// refused; parameters belong in the query list.
bool IsSafePath(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '_' || c == '.' || c == '-';
    });
}

std::string Escape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

bool IsTransient(int status) {
    return status == 429 || status == 502 || status == 503 || status == 504;
}

}  // namespace

/// The state one transfer's callbacks share with libcurl.
struct CurlNetService::Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A body of exactly kMaxResponseBytes still fits. Returning less than `bytes` makes
        // libcurl abort, and the flag tells this case apart from other failures.
        if (self->body.size() + bytes > kMaxResponseBytes) {
            self->tooLarge = true;
            return 0;
        }
        self->body.append(data, bytes);
        return bytes;
    }
    // A non-zero result makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
    }
};

CurlNetService::CurlNetService(std::string address)
    : CurlNetService(std::move(address), Options{}) {}

CurlNetService::CurlNetService(std::string address, Options options) : options(options) {
    InitCurlOnce();
    curl = curl_easy_init();
    SetServerAddress(address);
    // Started last, since the worker uses the members set above.
    worker = std::thread([this] { WorkerLoop(); });
}

CurlNetService::~CurlNetService() {
    {
        // Set under the mutex so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    curl_easy_cleanup(static_cast<CURL*>(curl));
}

std::string CurlNetService::NormalizeAddress(const std::string& address) {
    std::string url = address;
    while (!url.empty() && (url.back() == '/' || url.back() == ' '))
        url.pop_back();
    while (!url.empty() && url.front() == ' ')
        url.erase(url.begin());
    if (url.empty()) return {};
    if (url.find("://") == std::string::npos) url = "http://" + url;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return {};
    // A "?" or "#" here would turn the path appended later into part of a query or fragment.
    const bool plain = std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= ' ' || c == '"' || c == '\\' || c == '?' || c == '#' || c >= 0x7f;
    });
    return plain ? url : std::string{};
}

void CurlNetService::SetServerAddress(const std::string& address) {
    std::string normalized = NormalizeAddress(address);
    if (!address.empty() && normalized.empty())
        Debug::LogWarning("Online services: \"" + address +
                          "\" is not an http address; playing offline");
    std::lock_guard lock(mutex);
    baseUrl = std::move(normalized);
    state = baseUrl.empty() ? State::Offline : State::Connecting;
}

std::string CurlNetService::ServerAddress() const {
    std::lock_guard lock(mutex);
    return baseUrl;
}

void CurlNetService::Send(Request request, Callback done) {
    // Counted before the worker can see the job; otherwise a Poll() on another thread could
    // decrement first and wrap the unsigned counter.
    ++pending;
    {
        std::lock_guard lock(mutex);
        queue.push_back(Job{std::move(request), std::move(done), baseUrl});
    }
    wake.notify_all();
}

void CurlNetService::Poll() {
    std::deque<std::pair<Callback, Response>> due;
    {
        std::lock_guard lock(mutex);
        // Taking the whole queue lets callbacks run unlocked, so they may call Send() or
        // SetServerAddress(), which lock the same mutex. Answers that finish meanwhile wait for
        // the next Poll().
        due.swap(finished);
    }
    for (auto& [done, response] : due) {
        --pending;
        if (done) done(response);
    }
}

void CurlNetService::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping.load() || !queue.empty(); });
            // Tested before the queue, so jobs still waiting at shutdown are abandoned.
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        Response response = Perform(job);
        Finish(std::move(job), std::move(response));
    }
}

void CurlNetService::Finish(Job job, Response response) {
    // Must come before the lock below: NoteState() takes the same non-recursive mutex.
    NoteState(response);
    std::lock_guard lock(mutex);
    finished.emplace_back(std::move(job.done), std::move(response));
}

void CurlNetService::NoteState(const Response& response) {
    if (response.error == Error::Offline || response.error == Error::Cancelled) return;
    // Any HTTP status counts as reached, even a 500, and so does an oversized answer.
    const bool reached = response.error == Error::None || response.error == Error::TooLarge;
    std::lock_guard lock(mutex);
    // The address may have been cleared during the transfer; the state then stays Offline.
    if (!baseUrl.empty()) state = reached ? State::Online : State::Unreachable;
}

CurlNetService::Response CurlNetService::Perform(const Job& job) {
    Response response;
    if (job.baseUrl.empty()) {
        response.error = Error::Offline;
        response.message = "offline: no server is set";
        return response;
    }
    if (!IsSafePath(job.request.path)) {
        response.error = Error::Unreachable;
        response.message = "refused to send a request with the path \"" + job.request.path + "\"";
        return response;
    }
    std::string url = job.baseUrl + job.request.path;
    CURL* handle = static_cast<CURL*>(curl);
    for (std::size_t i = 0; i < job.request.query.size(); ++i) {
        const auto& [name, value] = job.request.query[i];
        url += (i == 0 ? "?" : "&") + Escape(handle, name) + "=" + Escape(handle, value);
    }
    const int attempts = std::max(1, job.request.maxAttempts);
    // With maxAttempts 3 this runs attempt 1, Backoff(2), attempt 2, Backoff(3), attempt 3, and
    // returns the last answer even if it failed. Only a back-off interrupted by shutdown leaves
    // the loop.
    for (int attempt = 1;; ++attempt) {
        response = PerformOnce(job, url);
        if (attempt >= attempts || !ShouldRetry(job.request, response)) return response;
        if (!Backoff(attempt + 1)) break;
    }
    response = Response{};
    response.error = Error::Cancelled;
    response.message = "cancelled: the game is closing";
    return response;
}

bool CurlNetService::ShouldRetry(const Request& request, const Response& response) const {
    if (stopping) return false;
    if (response.error == Error::Unreachable) return true;
    if (response.error == Error::Timeout) return request.method == "GET";
    return response.error == Error::None && IsTransient(response.status);
}

bool CurlNetService::Backoff(int attempt) {
    thread_local std::minstd_rand jitter{std::random_device{}()};
    // With the default options, attempts 2, 3, 4, 5 and 6 give 250, 500, 1000, 2000 and 4000 ms,
    // then the cap holds. The shift limit keeps high attempt numbers from overflowing.
    const int shift = std::min(attempt - 2, 16);
    const long long full = std::min<long long>(
        static_cast<long long>(options.firstBackoffMs) << shift, options.maxBackoffMs);
    // A full delay of 500 ms ends up between 250 and 500 ms.
    std::uniform_int_distribution<long long> cut(0, full / 2);
    const auto delay = std::chrono::milliseconds(full - cut(jitter));
    std::unique_lock lock(mutex);
    // Send() notifies the same condition variable, so the predicate is what keeps new requests
    // from cutting the wait short.
    return !wake.wait_for(lock, delay, [this] { return stopping.load(); });
}

CurlNetService::Response CurlNetService::PerformOnce(const Job& job, const std::string& url) {
    CURL* handle = static_cast<CURL*>(curl);
    // Clears the options of the previous transfer but keeps open connections for reuse, so every
    // option must be set again below.
    curl_easy_reset(handle);
    Transfer transfer;
    transfer.stopping = &stopping;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: application/json");
    if (!job.request.body.empty())
        headers = curl_slist_append(headers, "Content-Type: application/json");
    const std::string auth = "Authorization: Bearer " + job.request.bearerToken;
    if (!job.request.bearerToken.empty()) headers = curl_slist_append(headers, auth.c_str());

    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
    if (job.request.method != "GET") {
        // libcurl does not copy this body; `job` keeps it alive until the transfer ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, job.request.body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.request.body.size()));
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeoutMs));
    // Keeps libcurl from using signals for time-outs, which do not suit a multi-threaded process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default; without this, shutdown could not abort a running
    // transfer.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(handle);
    curl_slist_free_all(headers);

    Response response;
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // The status is passed on only for a complete transfer; a failed one keeps 0 even if headers
    // had arrived.
    if (code == CURLE_OK) {
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
        return response;
    }
    response.message = curl_easy_strerror(code);
    // Tested first, because the abort from Write() would otherwise end up as Unreachable and be
    // retried.
    if (transfer.tooLarge)
        response.error = Error::TooLarge;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        response.error = Error::Timeout;
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        response.error = Error::Cancelled;
    else
        response.error = Error::Unreachable;
    return response;
}
