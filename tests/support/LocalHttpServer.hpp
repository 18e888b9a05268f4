#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dv::test {

// What the server answers on one path.
struct HttpRoute {
    static HttpRoute Answer(int status, std::string body) {
        HttpRoute route;
        route.status = status;
        route.body = std::move(body);
        return route;
    }
    // A body of `bytes` times 'x', written in pieces. Without an announced length the body runs
    // until the server closes the connection.
    static HttpRoute Stream(std::size_t bytes, bool announceLength) {
        HttpRoute route;
        route.streamBytes = bytes;
        route.announceLength = announceLength;
        return route;
    }
    static HttpRoute Redirect(std::string location) {
        HttpRoute route;
        route.status = 302;
        route.location = std::move(location);
        return route;
    }
    // Waits this long before anything is sent; cut short when the server stops.
    HttpRoute after(std::chrono::milliseconds wait) const {
        HttpRoute route = *this;
        route.delay = wait;
        return route;
    }

    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    // When not zero, the body is this many bytes of 'x' instead of `body`.
    std::size_t streamBytes = 0;
    bool announceLength = true;
    // Sent as a Location header when not empty.
    std::string location;
};

// A tiny HTTP/1.1 server on 127.0.0.1 at a port the system picks, one thread per connection and
// one answer per connection. Paths without a route answer 404. The destructor stops every thread,
// also those in the middle of a delay or a long body.
class LocalHttpServer {
  public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const std::string& path, HttpRoute route);
    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(std::string_view path) const;
    // Requests read for the path so far.
    int hits(const std::string& path) const;

    // A port on 127.0.0.1 that was just bound and closed again, so nothing listens on it.
    static std::uint16_t ClosedPort();

  private:
    void acceptLoop();
    void serve(int connection);
    bool waitFor(int fd, short events) const;
    bool sendAll(int fd, std::string_view data) const;
    bool sleepUnlessStopped(std::chrono::milliseconds delay);

    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, HttpRoute> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace dv::test
