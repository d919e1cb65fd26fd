// Reachability's forced-offline switch and pings on loopback, pumped like the frame loop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestManager.h"

namespace engine {
namespace {

// Calls Poll over and over, as the frame loop would, until the ping is done. The deadline turns a
// ping that never finishes into a false return instead of a hung test.
bool PumpUntilDone(const std::shared_ptr<Ping>& ping) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ping->isDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        WebRequestManager::Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Finds out by opening such a socket, since Linux allows them only to certain groups of users.
bool IcmpDatagramsAllowed() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

TEST(ReachabilityTest, ForcedOfflineWinsOverInterfaces) {
    Reachability::SetForcedOffline(true);
    EXPECT_TRUE(Reachability::IsForcedOffline());
    EXPECT_FALSE(Reachability::IsInternetReachable());
    // The switch is static, so leaving it on would reach into later tests.
    Reachability::SetForcedOffline(false);
    // Compared with the interface check, not with true, so the test also holds on a machine
    // without a network.
    EXPECT_EQ(Reachability::IsInternetReachable(), Reachability::HasNetworkInterface());
}

TEST(PingTest, LoopbackAnswersByEitherMethod) {
    struct Case {
        const char* address;
        bool icmp;
    };
    for (const Case& c : {Case{"127.0.0.1", false}, Case{"::1", false}, Case{"127.0.0.1", true}}) {
        SCOPED_TRACE(std::string(c.address) + (c.icmp ? " icmp" : " tcp"));
        if (c.icmp && !IcmpDatagramsAllowed()) {
            // This system keeps ICMP datagram sockets for other groups; the TCP cases cover it.
            continue;
        }
        // Also a static setting, so each case sets it before Start; the case with false then
        // expects TCP.
        Ping::SetIcmpAllowed(c.icmp);
        auto ping = Ping::Start(c.address, 5.0);
        ASSERT_TRUE(PumpUntilDone(ping));
        EXPECT_EQ(ping->method(), c.icmp ? Ping::Method::Icmp : Ping::Method::Tcp);
        // A failed ping gives -1, so 0 or more means that an answer came, even one faster than a
        // millisecond.
        EXPECT_GE(ping->time(), 0) << ping->error();
        EXPECT_GE(ping->timeMilliseconds(), 0.0);
    }
    Ping::SetIcmpAllowed(true);
    // The method is left open here, so only the answer is checked and not how it was obtained.
    auto automatic = Ping::Start("127.0.0.1");
    ASSERT_TRUE(PumpUntilDone(automatic));
    EXPECT_GE(automatic->time(), 0) << automatic->error();
}

TEST(PingTest, NamesAreRefusedAtOnce) {
    // None of these is a literal address: a host name, an empty text, and a part above 255. Start
    // itself refuses them, so isDone holds without a single Poll.
    for (const char* address : {"example.invalid", "", "300.1.1.1"}) {
        auto ping = Ping::Start(address);
        EXPECT_TRUE(ping->isDone()) << address;
        EXPECT_EQ(ping->time(), -1);
        EXPECT_FALSE(ping->error().empty());
    }
}

}  // namespace
}  // namespace engine
