/*
 * Runs a small HTTP server on the loopback address for tests. One thread accepts connections and
 * gives each its own thread, which reads a request, looks up the route for its path and sends the
 * configured answer before closing. Routes, hit counts and the stop flag are shared under one
 * mutex. A pipe wakes the threads that wait on sockets and a condition variable those that sit out
 * a delay, so the destructor can end and join them all.
 */
#include "support/LocalHttpServer.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace dv::test {
namespace {

// Tested before each read of up to 4096 bytes, so a request can grow a little past this limit.
constexpr std::size_t kMaxRequestBytes = 16 * 1024;
constexpr std::size_t kStreamPieceBytes = 64 * 1024;

// Returns a bound socket that is not yet listening and fills in its address; the caller must close
// it. Port 0 lets the system choose a free port, which getsockname then reads back.
int BindLoopback(sockaddr_in& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("LocalHttpServer: socket failed");
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("LocalHttpServer: bind failed");
    }
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    sockaddr_in address{};
    listener_ = BindLoopback(address);
    port_ = ntohs(address.sin_port);
    int pipeFds[2];
    // listen comes first: if either call fails, no pipe is open and only the listener needs
    // closing.
    if (::listen(listener_, 16) != 0 || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ::close(listener_);
        throw std::runtime_error("LocalHttpServer: listen failed");
    }
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    // Started last, because the loop uses the listener and the pipe at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the lock keeps a thread that is just about to sleep from missing
        // the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // Never read: the pipe stays readable, so every poll below wakes and sees the stop.
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
    // The acceptor must end first, as it is the one that adds to connections_; after that the list
    // can be walked without the lock. The descriptors are closed last because the threads poll
    // them.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void LocalHttpServer::route(const std::string& path, HttpRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Counts requests for paths without a route too, and gives 0 for a path never asked for.
int LocalHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

// The port was bound but never listened on, so a connection to it is refused unless something else
// has taken it since.
std::uint16_t LocalHttpServer::ClosedPort() {
    sockaddr_in address{};
    const int fd = BindLoopback(address);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Waits without a time limit until the descriptor is ready or the server stops; a stop wins if
// both happen. Hang-ups and errors also count as ready, so that the following recv or send reports
// them.
bool LocalHttpServer::waitFor(int fd, short events) const {
    pollfd fds[2] = {{fd, events, 0}, {wakeRead_, POLLIN, 0}};
    while (true) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (fds[1].revents & POLLIN) != 0) return false;
        return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

bool LocalHttpServer::sendAll(int fd, std::string_view data) const {
    while (!data.empty()) {
        if (!waitFor(fd, POLLOUT)) return false;
        // May take only part of the data, and the loop sends the rest. MSG_NOSIGNAL turns a closed
        // peer into an error instead of a signal that would end the process.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool LocalHttpServer::sleepUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    // wait_for answers with the stop flag, so the result is true only when the whole delay has
    // passed.
    return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

void LocalHttpServer::acceptLoop() {
    while (waitFor(listener_, POLLIN)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            // serve has many early returns; closing here covers each of them.
            serve(connection);
            ::close(connection);
        });
    }
}

void LocalHttpServer::serve(int connection) {
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (request.size() > kMaxRequestBytes || !waitFor(connection, POLLIN)) return;
        char buffer[4096];
        const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return;
        request.append(buffer, static_cast<std::size_t>(received));
    }
    // "GET /path HTTP/1.1"
    const std::size_t pathStart = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which gives the two
    // characters "/a".
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);

    HttpRoute route = HttpRoute::Answer(404, "not found");
    {
        std::lock_guard lock(mutex_);
        // Counted before the delay, so a test can see the request while its answer is still held
        // back.
        ++hits_[path];
        // The route is copied, so replacing it later does not disturb an answer under way.
        if (const auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    // sleepUnlessStopped takes the same mutex, so the block above must have released it.
    if (route.delay.count() > 0 && !sleepUnlessStopped(route.delay)) return;

    const std::size_t bodyBytes = route.streamBytes > 0 ? route.streamBytes : route.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
    // Without this header the client learns where the body ends only from the closing of the
    // connection.
    if (route.announceLength) head += "Content-Length: " + std::to_string(bodyBytes) + "\r\n";
    if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!sendAll(connection, head)) return;

    if (route.streamBytes == 0) {
        sendAll(connection, route.body);
        return;
    }
    const std::string piece(kStreamPieceBytes, 'x');
    // The same piece is sent again and again, so a large body is never held in memory: 150000
    // bytes go out as 65536, 65536 and 18928.
    for (std::size_t left = route.streamBytes; left > 0;) {
        const std::size_t bytes = std::min(left, piece.size());
        if (!sendAll(connection, std::string_view(piece).substr(0, bytes))) return;
        left -= bytes;
    }
}

}  // namespace dv::test
