#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace dv {

struct HttpResult {
    // The transfer completed, whatever the status: a 404 is ok with status 404.
    bool ok = false;
    // The HTTP status code, 0 when no response was had.
    int status = 0;
    // Empty unless ok.
    std::string body;
    // Why the transfer failed; empty when ok.
    std::string error;
};

// One GET, shared between the main thread (which polls it) and the worker thread that runs it.
// A timed sequence waits for it with a named predicate (see WaitUntil):
//     auto done = [request] { return request->isDone(); };
//     co_await WaitUntil(done);
class HttpRequest {
  public:
    struct Token;
    explicit HttpRequest(const Token&) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once isDone(); reading it earlier is a programmer error.
    const HttpResult& result() const { return result_; }
    // The worker stops within moments and the request finishes with the error "cancelled".
    // Does nothing once the request is done. Callable from any thread.
    void cancel();
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

  private:
    friend class Http;
    void finish(HttpResult result);
    // The worker's wake-up handle (a curl multi handle) while its transfer runs, so that cancel()
    // can interrupt a wait on the socket instead of leaving it to the next poll.
    void setWakeHandle(void* handle);

    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    HttpResult result_;
    std::mutex wakeMutex_;
    void* wakeHandle_ = nullptr;
};

// HTTP GET on libcurl, one worker thread per request. Only http and https are spoken, also across
// redirects; certificates are always verified.
class Http {
  public:
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    // Starts the GET and returns at once. A URL that is not http(s) or a timeout that is not a
    // positive number of seconds gives a request that is already done, with the refusal as error.
    static std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds);

    // Cancels every outstanding request and waits for its worker to end. Called at app exit and in
    // test teardown; Get works again afterwards.
    static void Shutdown();

  private:
    static void Perform(HttpRequest& request, const std::string& url, long timeoutMs);
};

}  // namespace dv
