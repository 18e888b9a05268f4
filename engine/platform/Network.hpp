#pragma once

#include <optional>

namespace dv {

// Whether the device could reach a network, the way a phone reports "not reachable" against
// "reachable by carrier data or by local area network". Says nothing about the internet beyond it.
class Network {
  public:
    // True when some interface other than loopback is up and running with an IPv4 address or a
    // routable IPv6 one (link-local fe80:: addresses exist on every up interface, even unplugged).
    static bool IsReachable();

    // Forces the answer; nullopt goes back to asking the system. Main thread only.
    static void setReachableForTests(std::optional<bool> reachable);
};

}  // namespace dv
