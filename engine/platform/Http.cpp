/*
 * Runs HTTP GETs on worker threads and hands results back through a shared request object. Get
 * checks its input, starts a thread on Perform and files it in a registry that later joins it.
 * Perform drives one libcurl transfer, gathers the body under a size cap and ends with finish,
 * which publishes the result. The cancel flag and the wake handle are the channel from other
 * threads into a running transfer.
 */
#include "engine/platform/Http.hpp"

#include "engine/core/Log.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace dv {

// Defined only here, so code elsewhere cannot build a request, while make_shared can still use the
// public constructor.
struct HttpRequest::Token {};

namespace {

constexpr const char* kBodyTooLarge = "response body exceeds 1 MiB";
constexpr const char* kCancelled = "cancelled";
constexpr long kMaxRedirects = 5;
// A wait on the socket wakes at least this often; cancel() wakes it at once anyway.
constexpr int kPollIntervalMs = 250;
// Longer than any request the game makes; keeps the millisecond conversion in range.
constexpr double kMaxTimeoutSeconds = 3600.0;

bool HasHttpScheme(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

struct Transfer {
    std::string body;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    // The stored body never exceeds the cap, so the subtraction below cannot wrap. With a cap of
    // 1048576 and 1048000 bytes held, a chunk of 576 is taken and one of 577 ends the transfer.
    const std::size_t bytes = size * count;
    // Stop before the cap is crossed, so a hostile or broken server cannot grow memory without bound.
    if (bytes > Http::kMaxBodyBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

struct Worker {
    std::thread thread;
    std::shared_ptr<HttpRequest> request;
};

// Every worker is joined, never detached: by the next Get once it has finished, by Shutdown, or at
// the latest when this registry is destroyed at exit, so no worker outlives main.
class WorkerRegistry {
  public:
    ~WorkerRegistry() { shutdown(); }

    void add(Worker worker) {
        std::lock_guard lock(mutex_);
        workers_.push_back(std::move(worker));
    }

    void joinFinished() {
        std::vector<Worker> finished;
        {
            std::lock_guard lock(mutex_);
            // Unfinished workers move to the front and stay; the finished tail is moved out, so
            // the joins happen without holding the mutex.
            auto done = std::stable_partition(workers_.begin(), workers_.end(),
                                              [](const Worker& w) { return !w.request->isDone(); });
            std::move(done, workers_.end(), std::back_inserter(finished));
            workers_.erase(done, workers_.end());
        }
        for (auto& worker : finished) worker.thread.join();
    }

    void shutdown() {
        std::vector<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        // All are cancelled before the first join, so the workers wind down side by side instead
        // of one after another.
        for (auto& worker : all) worker.request->cancel();
        for (auto& worker : all) worker.thread.join();
    }

  private:
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

WorkerRegistry& Registry() {
    static WorkerRegistry registry;
    return registry;
}

// Workers need libcurl's global state ready before they start. The result is kept, so after a
// failed initialisation each later Get is refused too.
CURLcode InitCurlOnce() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return result;
}

HttpResult Failure(std::string error) {
    HttpResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

void HttpRequest::cancel() {
    // The flag is set before the handle is looked at. If the worker has not published its handle
    // yet, it sees the flag before its first wait.
    cancelled_.store(true, std::memory_order_release);
    // Holding the mutex keeps the worker from clearing and then freeing the handle during the
    // wake-up call.
    std::lock_guard lock(wakeMutex_);
    if (wakeHandle_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(wakeHandle_));
}

void HttpRequest::finish(HttpResult result) {
    result_ = std::move(result);
    // Stored last with release order: a thread that sees isDone() true through its acquire load
    // also sees the whole result.
    done_.store(true, std::memory_order_release);
}

void HttpRequest::setWakeHandle(void* handle) {
    std::lock_guard lock(wakeMutex_);
    wakeHandle_ = handle;
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, double timeoutSeconds) {
    Registry().joinFinished();
    // Refusals come back as completed requests, so callers poll one kind of object and never get
    // null.
    auto finished = [](HttpResult result) {
        auto request = std::make_shared<HttpRequest>(HttpRequest::Token{});
        request->finish(std::move(result));
        return request;
    };

    if (!HasHttpScheme(url)) {
        Log::Warning("Http: refused a GET whose URL is not http:// or https://");
        return finished(Failure("only http:// and https:// URLs are allowed"));
    }
    // Zero would mean "no timeout" to libcurl, and NaN compares false everywhere.
    if (!(timeoutSeconds > 0.0)) {
        Log::Warning("Http: refused a GET without a positive timeout");
        return finished(Failure("timeout must be a positive number of seconds"));
    }
    if (InitCurlOnce() != CURLE_OK) {
        Log::Error("Http: libcurl failed to initialise");
        return finished(Failure("libcurl failed to initialise"));
    }

    // 2.5 seconds becomes 2500 ms, and 7200 is cut to 3600000 ms. A tiny value such as 0.0001
    // rounds to 0, which the worker's call raises to 1 because 0 would switch the timeout off.
    const long timeoutMs = std::lround(std::min(timeoutSeconds, kMaxTimeoutSeconds) * 1000.0);
    auto request = std::make_shared<HttpRequest>(HttpRequest::Token{});
    try {
        // The thread's lambda shares ownership of the request, so it outlives a caller that drops
        // its pointer.
        std::thread thread(
            [request, url = std::move(url), timeoutMs] { Perform(*request, url, std::max(timeoutMs, 1L)); });
        Registry().add(Worker{std::move(thread), request});
    } catch (const std::system_error& e) {
        Log::Error(std::string("Http: could not start a worker thread: ") + e.what());
        // Without this the request would never be done and a caller polling it would wait forever.
        request->finish(Failure("could not start a worker thread"));
    }
    return request;
}

void Http::Shutdown() {
    Registry().shutdown();
}

void Http::Perform(HttpRequest& request, const std::string& url, long timeoutMs) {
    // A request cancelled before its thread got going skips the network altogether.
    if (request.isCancelled()) {
        request.finish(Failure(kCancelled));
        return;
    }
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr) {
        if (multi != nullptr) curl_multi_cleanup(multi);
        if (easy != nullptr) curl_easy_cleanup(easy);
        request.finish(Failure("libcurl could not create a transfer"));
        return;
    }

    // libcurl keeps plain pointers to these two locals, so they must outlive the easy handle.
    Transfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which act on the whole process and do not
    // suit worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses up front a body whose announced length is over the cap; OnBody catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Http::kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_multi_add_handle(multi, easy);
    // Published only once the multi handle is set up; from here cancel() can interrupt the poll
    // below.
    request.setWakeHandle(multi);

    std::string multiError;
    int running = 1;
    while (!request.isCancelled()) {
        const CURLMcode code = curl_multi_perform(multi, &running);
        // Still running means wait for socket activity, a wake-up or the interval, then go round
        // again. No running transfer or a multi error leaves the loop.
        if (code == CURLM_OK && running > 0) {
            curl_multi_poll(multi, nullptr, 0, kPollIntervalMs, nullptr);
            continue;
        }
        if (code != CURLM_OK) multiError = curl_multi_strerror(code);
        break;
    }

    CURLcode outcome = CURLE_OK;
    bool completed = false;
    int queued = 0;
    // The transfer's own result arrives only as a message, and must be read before the easy handle
    // is removed.
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            outcome = message->data.result;
            completed = true;
        }
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);

    // Cleared under the mutex before the cleanup below, so cancel() cannot touch a freed handle.
    request.setWakeHandle(nullptr);
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);

    HttpResult result;
    result.status = static_cast<int>(status);
    // A cancel that arrives after the transfer completed does not discard its outcome.
    if (request.isCancelled() && !completed) {
        result.error = kCancelled;
    } else if (!multiError.empty()) {
        result.error = multiError;
    } else if (transfer.tooLarge || outcome == CURLE_FILESIZE_EXCEEDED) {
        result.error = kBodyTooLarge;
    } else if (outcome != CURLE_OK) {
        // The buffer starts out empty, so an empty one means libcurl gave no detail and the
        // generic text is used.
        result.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(outcome);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    request.finish(std::move(result));
}

}  // namespace dv
