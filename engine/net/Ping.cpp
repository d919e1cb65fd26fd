#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "engine/net/WebRequestManager.h"

namespace engine {

namespace {

std::vector<std::weak_ptr<Ping>>& Running() {
    static std::vector<std::weak_ptr<Ping>> running;
    return running;
}

std::atomic<bool> icmpAllowed{true};

constexpr size_t kPayload = 16;

}  // namespace

void Ping::SetIcmpAllowed(bool allowed) { icmpAllowed = allowed; }

std::shared_ptr<Ping> Ping::Start(std::string address, double timeoutSeconds) {
    auto ping = std::make_shared<Ping>(Token{}, std::move(address), timeoutSeconds);
    ping->Begin();
    // Begin may finish at once, for example on a bad address, and such a ping needs no polling.
    if (!ping->done_) Running().push_back(ping);
    return ping;
}

void Ping::PollAll() {
    auto& running = Running();
    if (running.empty()) return;
    auto pings = running;  // a ping released while polling must not disturb the walk
    for (const auto& weak : pings) {
        // The locked pointer keeps the ping alive until its Poll returns.
        if (auto ping = weak.lock()) ping->Poll();
    }
    std::erase_if(running, [](const auto& weak) {
        auto ping = weak.lock();
        return !ping || ping->done_;
    });
}

// A time-out of zero or less becomes 2 seconds, so each ping ends at some point.
Ping::Ping(Token, std::string address, double timeoutSeconds)
    : address_(std::move(address)), timeout_(timeoutSeconds > 0 ? timeoutSeconds : 2.0) {}

Ping::~Ping() {
    if (fd_ >= 0) ::close(fd_);
}

void Ping::Begin() {
    startReal_ = WebRequestManager::RealNow();
    sockaddr_storage storage{};
    unsigned length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (::inet_pton(AF_INET, address_.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        family_ = AF_INET;
        length = sizeof(sockaddr_in);
    } else if (::inet_pton(AF_INET6, address_.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        family_ = AF_INET6;
        length = sizeof(sockaddr_in6);
    } else {
        return Finish(-1, "Not a numeric address: " + address_);
    }
    if (icmpAllowed && OpenIcmp(&storage, length, family_)) return;
    if (done_) return;
    OpenTcp(&storage, length, family_);
}

// True means that the ping is under way or has already finished with an error; false means that
// ICMP is not permitted and Begin should try TCP.
bool Ping::OpenIcmp(const void* addr, unsigned addrLen, int family) {
    const int protocol = family == AF_INET ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);
    fd_ = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (fd_ < 0) return false;  // not permitted here: fall back to TCP
    method_ = Method::Icmp;
    std::random_device random;
    // Cut to the 16 bits of the echo header's sequence field. PollIcmp compares it to tell this
    // ping's reply from others.
    sequence_ = static_cast<unsigned short>(random());
    // The kernel fills in the identifier and the checksum of a datagram echo request.
    uint8_t packet[8 + kPayload] = {};
    packet[0] = family == AF_INET ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
    // High byte first, as the network expects: 0x1234 is stored as 0x12, 0x34, and PollIcmp joins
    // the two in the same order.
    packet[6] = static_cast<uint8_t>(sequence_ >> 8);
    packet[7] = static_cast<uint8_t>(sequence_ & 0xff);
    for (size_t i = 0; i < kPayload; ++i) packet[8 + i] = static_cast<uint8_t>('t' + i);
    if (::sendto(fd_, packet, sizeof packet, 0, static_cast<const sockaddr*>(addr), addrLen) < 0) {
        // Kept before close(), which may overwrite errno.
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EPERM || err == EACCES) return false;
        Finish(-1, std::string("Ping failed: ") + std::strerror(err));
        return true;
    }
    return true;
}

bool Ping::OpenTcp(const void* addr, unsigned addrLen, int family) {
    method_ = Method::Tcp;
    sockaddr_storage target{};
    // The caller's address is const and has no port yet, so the port goes into a copy.
    std::memcpy(&target, addr, addrLen);
    const uint16_t port = htons(53);
    if (family == AF_INET) {
        reinterpret_cast<sockaddr_in*>(&target)->sin_port = port;
    } else {
        reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = port;
    }
    fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        Finish(-1, std::string("Ping failed: ") + std::strerror(errno));
        return false;
    }
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target), addrLen) == 0) {
        Finish((WebRequestManager::RealNow() - startReal_) * 1000.0);
    } else if (errno == ECONNREFUSED) {
        Finish((WebRequestManager::RealNow() - startReal_) * 1000.0);
    } else if (errno != EINPROGRESS) {
        // EINPROGRESS is the usual result of a non-blocking connect: the ping stays open and
        // PollTcp learns how it ended.
        Finish(-1, std::string("Ping failed: ") + std::strerror(errno));
    }
    return true;
}

void Ping::Finish(double ms, std::string error) {
    done_ = true;
    timeMs_ = ms < 0 ? -1 : ms;
    error_ = std::move(error);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool Ping::Poll() {
    if (done_) return true;
    const bool answered = method_ == Method::Icmp ? PollIcmp() : PollTcp();
    if (answered) return true;
    if (WebRequestManager::RealNow() - startReal_ >= timeout_) {
        Finish(-1, "Ping timed out");
    }
    return done_;
}

bool Ping::PollIcmp() {
    uint8_t reply[1500];
    for (;;) {
        const ssize_t n = ::recv(fd_, reply, sizeof reply, 0);
        if (n < 0) {
            // Nothing more to read for now. The loop reaches this after skipping unrelated
            // packets, so one call empties the socket without waiting.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return false;
            Finish(-1, std::string("Ping failed: ") + std::strerror(errno));
            return true;
        }
        const uint8_t echoReply = family_ == AF_INET ? ICMP_ECHOREPLY : ICMP6_ECHO_REPLY;
        // The echo header is 8 bytes long; a shorter packet has no complete header and is skipped.
        if (n < 8 || reply[0] != echoReply) continue;
        const unsigned short sequence = static_cast<unsigned short>(reply[6] << 8 | reply[7]);
        if (sequence != sequence_) continue;  // an answer to some earlier ping
        Finish((WebRequestManager::RealNow() - startReal_) * 1000.0);
        return true;
    }
}

bool Ping::PollTcp() {
    pollfd p{fd_, POLLOUT, 0};
    // A zero time-out makes poll() return at once; no event yet means that the connect is still
    // pending.
    if (::poll(&p, 1, 0) <= 0) return false;
    // Writable only says that the connect has ended. SO_ERROR says how: 0 for connected, otherwise
    // the error code.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    const double ms = (WebRequestManager::RealNow() - startReal_) * 1000.0;
    if (err == 0 || err == ECONNREFUSED) {
        Finish(ms);
    } else {
        Finish(-1, std::string("Ping failed: ") + std::strerror(err));
    }
    return true;
}

}  // namespace engine
