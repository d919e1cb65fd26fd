#pragma once
// Ping: measures one round trip to a numeric IPv4/IPv6 address without blocking the frame loop.
// It sends an ICMP echo over an unprivileged datagram socket where the system allows it
// (net.ipv4.ping_group_range), else it times a non-blocking TCP connect to port 53: a refused
// connection counts as an answer too, since the host had to reply to refuse.
// Thread: main thread. Pings advance inside WebRequestManager::Poll (Ping::PollAll); Poll() on
// one ping checks its socket once, without waiting.
// Ownership: std::shared_ptr from Start(); the running pings are known weakly, so dropping the
// last reference cancels one and closes its socket.
// Limits: host names are refused (resolving one could block); time() is -1 on failure or when
// the time-out passes on the real (steady) clock; the engine clock plays no part.
#include <memory>
#include <string>

namespace engine {

class Ping {
    struct Token {};

public:
    enum class Method { Icmp, Tcp };

    static std::shared_ptr<Ping> Start(std::string address, double timeoutSeconds = 2.0);
    static void PollAll();
    // Tests and odd systems: try ICMP first (default) or go straight to the TCP connect.
    static void SetIcmpAllowed(bool allowed);

    Ping(Token, std::string address, double timeoutSeconds);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Checks for the answer once; true when done.
    bool Poll();
    bool isDone() const { return done_; }
    // Round trip in whole milliseconds, -1 on failure; timeMilliseconds() keeps the fraction.
    int time() const { return timeMs_ < 0 ? -1 : static_cast<int>(timeMs_); }
    double timeMilliseconds() const { return timeMs_; }
    const std::string& address() const { return address_; }
    const std::string& error() const { return error_; }
    Method method() const { return method_; }

private:
    void Begin();
    bool OpenIcmp(const void* addr, unsigned addrLen, int family);
    bool OpenTcp(const void* addr, unsigned addrLen, int family);
    void Finish(double ms, std::string error = {});
    bool PollIcmp();
    bool PollTcp();

    std::string address_;
    double timeout_;
    double startReal_ = 0;
    int fd_ = -1;
    int family_ = 0;
    unsigned short sequence_ = 0;
    Method method_ = Method::Icmp;
    bool done_ = false;
    double timeMs_ = -1;
    std::string error_;
};

}  // namespace engine
