/*
 * Decides reachability from the system's interface list, without sending anything. A forced
 * answer, when set, is returned before the system is asked; otherwise the walk stops at the first
 * interface that qualifies.
 */
#include "engine/platform/Network.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace dv {
namespace {

std::optional<bool>& Override() {
    static std::optional<bool> reachable;
    return reachable;
}

bool CountsAsAddress(const sockaddr* address) {
    // An interface entry may carry no address at all.
    if (address == nullptr) return false;
    if (address->sa_family == AF_INET) return true;
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        // fe80::1 and ::1 are turned down, while 2001:db8::1 counts.
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

}  // namespace

bool Network::IsReachable() {
    if (Override()) return *Override();
    ifaddrs* interfaces = nullptr;
    // A failed query reads as not reachable, and there is no list to free.
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* it = interfaces; it != nullptr && !reachable; it = it->ifa_next) {
        const bool upAndRunning = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        reachable = upAndRunning && !loopback && CountsAsAddress(it->ifa_addr);
    }
    freeifaddrs(interfaces);
    return reachable;
}

void Network::setReachableForTests(std::optional<bool> reachable) {
    Override() = reachable;
}

}  // namespace dv
