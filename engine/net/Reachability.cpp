/*
 * Walks the system's interface list and combines the answer with a process-wide offline flag,
 * which is tested first so that forced offline skips the walk.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> forcedOffline{false};
}  // namespace

bool Reachability::IsInternetReachable() { return !forcedOffline && HasNetworkInterface(); }

void Reachability::SetForcedOffline(bool offline) { forcedOffline = offline; }

bool Reachability::IsForcedOffline() { return forcedOffline; }

bool Reachability::HasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // An interface may have a null address, so this test has to come before sa_family is read
        // below.
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP)) continue;
        const int family = it->ifa_addr->sa_family;
        found = (family == AF_INET || family == AF_INET6) && (it->ifa_flags & IFF_RUNNING);
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace engine
