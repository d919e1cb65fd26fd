#pragma once
// Reachability: whether the internet may be reachable — some network interface other than
// loopback is up and has an address — unless the app forced "offline" (the network.offline
// setting and a script command map onto SetForcedOffline, so tests run as if offline).
// Thread: any thread; the forced flag is atomic and the interface check keeps no state.
// Limits: an interface being up does not prove a route to the internet; the ping does that.

namespace engine {

class Reachability {
public:
    static bool IsInternetReachable();
    static void SetForcedOffline(bool offline);
    static bool IsForcedOffline();
    // The raw interface check, ignoring the forced flag.
    static bool HasNetworkInterface();
};

}  // namespace engine
