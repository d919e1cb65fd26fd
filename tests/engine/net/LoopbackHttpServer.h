/*
 * Reads a request from each accepted socket, picks a handler by exact path and lets it write the
 * reply through a connection object. AcceptLoop starts a Serve thread for each socket, and that
 * thread parses, dispatches and closes. Open sockets and threads are shared under connMutex_ and
 * the gates under gatesMutex_, while the routes have no lock and so must be complete before a
 * request arrives. A handler that waits on a Gate passes in stopping(), which lets the destructor
 * free it.
 */
#pragma once
// LoopbackHttpServer: a small real HTTP/1.1 server on 127.0.0.1 for the network tests and
// benchmarks: one thread accepts, one thread per connection serves one request and closes.
// Routes are handlers by path; a handler may stream, stall on a Gate, or answer at once.
// Thread: Route() before the first request; handlers run on connection threads. The destructor
// wakes every Gate, shuts every socket down and joins all threads.
// Limits: request heads up to 64 KiB, bodies (by Content-Length) up to 64 MiB.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tums::test {

struct HttpRequest {
    std::string method;
    std::string path;
    std::string query;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The name must be given in lower case, as the parser stores it. A missing header gives an
    // empty string, just like one with an empty value.
    std::string Header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A latch a handler waits on until the test opens it (or the server stops).
class Gate {
public:
    void Open() {
        {
            // Set under the lock, so a waiter cannot find the gate closed, miss the notice and
            // then sleep on.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        wake_.notify_all();
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        // A waiter that Open has woken but that has not yet checked open_ again will go back to
        // waiting.
        open_ = false;
    }
    // True when opened, false when the server is stopping.
    bool Wait(const std::atomic<bool>& stopping) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return open_ || stopping.load(); });
        // An open gate gives true even when the server is stopping as well.
        return open_;
    }
    void Wake() { wake_.notify_all(); }
    // Public so that the server's destructor can hold it while it calls Wake.
    std::mutex mutex_;

private:
    std::condition_variable wake_;
    bool open_ = false;
};

class HttpConnection {
public:
    HttpConnection(int fd, bool head) : fd_(fd), head_(head) {}

    bool SendAll(const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            // May take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
            // closed connection into an error return, where SIGPIPE would by default end the whole
            // test process.
            const ssize_t n = ::send(fd_, p, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            // False means that the rest cannot be sent, so a streaming handler should stop.
            if (n <= 0) return false;
            p += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    bool SendAll(std::string_view text) { return SendAll(text.data(), text.size()); }

    // Status line and headers; contentLength < 0 leaves Content-Length out.
    bool SendHead(int status, long long contentLength, const std::vector<std::pair<std::string, std::string>>& headers = {}) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
        // A length of 0 is still written; only a negative one is left out, and then the client
        // knows the end of the body by the closing of the connection.
        if (contentLength >= 0) head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
        for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
        head += "Connection: close\r\n\r\n";
        return SendAll(head);
    }
    // A whole response; the body is left out for HEAD, its length is not.
    bool Respond(int status, std::string_view body, std::string contentType = "text/plain",
                 std::vector<std::pair<std::string, std::string>> headers = {}) {
        headers.emplace_back("Content-Type", std::move(contentType));
        if (!SendHead(status, static_cast<long long>(body.size()), headers)) return false;
        return head_ || SendAll(body);
    }
    bool head() const { return head_; }

    static const char* Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 206: return "Partial Content";
            case 302: return "Found";
            case 400: return "Bad Request";
            case 401: return "Unauthorized";
            case 403: return "Forbidden";
            case 404: return "Not Found";
            case 412: return "Precondition Failed";
            case 500: return "Internal Server Error";
            case 503: return "Service Unavailable";
            default: return "Status";
        }
    }

private:
    // Borrowed: Serve closes it after the handler returns, so a handler must not keep the
    // connection object.
    int fd_;
    bool head_;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpConnection&)>;

    LoopbackHttpServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which is read back below, so servers running
        // side by side do not collide.
        addr.sin_port = 0;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 256) != 0) {
            ::close(listenFd_);
            // Makes ok() false; no thread has been started, and the destructor skips the listening
            // socket.
            listenFd_ = -1;
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when port_ is set and all members exist, since the loop uses them at once.
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() {
        // Set before the wake-ups below, so that whoever they wake finds the flag already up.
        stopping_ = true;
        {
            std::lock_guard lock(gatesMutex_);
            for (auto& [name, gate] : gates_) {
                // The flag is set without this mutex. Taking it here means that a waiter which saw
                // the flag down is already asleep and gets the notice; without it the notice could
                // fall between check and sleep, and the join below would hang.
                std::lock_guard gateLock(gate->mutex_);
                gate->Wake();
            }
        }
        // Makes the blocked accept return. The descriptor is closed only after the join, so its
        // number cannot be reused while the loop still works with it.
        if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
        if (acceptThread_.joinable()) acceptThread_.join();
        if (listenFd_ >= 0) ::close(listenFd_);
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(connMutex_);
            // Ends recv and send calls that connection threads are blocked in. The accept thread
            // has been joined, so no new connection can appear after this.
            for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
            threads.swap(threads_);
        }
        // Joined without connMutex_, because each Serve takes that lock at its end and joining
        // under it would deadlock.
        for (auto& t : threads) t.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool ok() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }
    void Route(std::string path, Handler handler) { routes_[std::move(path)] = std::move(handler); }
    // Answers every path that has no route of its own (instead of 404).
    void RouteOthers(Handler handler) { others_ = std::move(handler); }
    Gate& GetGate(const std::string& name) {
        std::lock_guard lock(gatesMutex_);
        // Made on first request, so test and handler may ask for it in either order. Gates are
        // held by pointer and not removed before the server goes, so the reference stays good.
        auto& gate = gates_[name];
        if (!gate) gate = std::make_unique<Gate>();
        return *gate;
    }
    const std::atomic<bool>& stopping() const { return stopping_; }
    int requestCount() const { return requests_.load(); }

    // Streams `total` bytes of Pattern() from a small buffer, so the server's memory stays flat.
    static bool SendPattern(HttpConnection& c, uint64_t from, uint64_t total) {
        // Built once and shared by all connections. Its size must equal the period in PatternByte,
        // or the bytes at offset % size would no longer match their positions.
        static const std::vector<char> block = [] {
            std::vector<char> b(1 << 20);
            for (size_t i = 0; i < b.size(); ++i) b[i] = PatternByte(i);
            return b;
        }();
        uint64_t offset = from;
        const uint64_t end = from + total;
        while (offset < end) {
            const size_t in = static_cast<size_t>(offset % block.size());
            // Stops at the end of the block: from = 1048570 with total = 10 sends 6 bytes, then 4
            // from the start of the block.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size() - in, end - offset));
            if (!c.SendAll(block.data() + in, n)) return false;
            offset += n;
        }
        return true;
    }
    // The byte at a position of every pattern body (repeats each MiB, never 4 equal in a row).
    static char PatternByte(uint64_t position) {
        const uint64_t i = position % (1u << 20);
        // The i >> 8 term keeps one row of 256 bytes from repeating the last: position 0 gives 13,
        // position 256 gives 20.
        return static_cast<char>((i * 31 + (i >> 8) * 7 + 13) & 0xff);
    }

private:
    void AcceptLoop() {
        while (!stopping_) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (stopping_) return;
                // An interrupted call or a client that left early does not end the loop; other
                // errors do.
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            // Head and body leave in separate sends; without TCP_NODELAY the second could be held
            // back until the first is acknowledged.
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // Held until both lists have the connection, so even a very short Serve can erase its
            // socket only after it was added.
            std::lock_guard lock(connMutex_);
            if (stopping_) {
                ::close(fd);
                return;
            }
            openFds_.push_back(fd);
            threads_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        HttpRequest request;
        if (ReadRequest(fd, request)) {
            // Counted before the handler runs, so a request stalled on a gate is included; one
            // that could not be read is closed without a reply and not counted.
            ++requests_;
            HttpConnection connection(fd, request.method == "HEAD");
            auto it = routes_.find(request.path);
            if (it != routes_.end()) {
                it->second(request, connection);
            } else if (others_) {
                others_(request, connection);
            } else {
                connection.Respond(404, "no such page: " + request.path);
            }
        }
        // Closing and erasing happen under one lock, so the destructor cannot shut down a number
        // that was already closed and given to another socket.
        std::lock_guard lock(connMutex_);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        std::erase(openFds_, fd);
    }

    static bool ReadRequest(int fd, HttpRequest& request) {
        std::string data;
        size_t headEnd = std::string::npos;
        char buffer[16384];
        while (headEnd == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
            // Searches all the data read so far, so a blank line split over two reads is found.
            headEnd = data.find("\r\n\r\n");
            if (headEnd == std::string::npos && data.size() > 65536) return false;
        }
        std::string_view head(data.data(), headEnd);
        const size_t lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        const size_t s1 = line.find(' ');
        // If there is no first space, s1 + 1 wraps to 0 and this search is harmless, as the check
        // below rejects the line.
        const size_t s2 = line.find(' ', s1 + 1);
        if (s1 == std::string_view::npos || s2 == std::string_view::npos) return false;
        request.method = std::string(line.substr(0, s1));
        // For "GET /a?x=1 HTTP/1.1", s1 is 3 and s2 is 10, so the target is "/a?x=1", the path
        // "/a" and the query "x=1".
        std::string target(line.substr(s1 + 1, s2 - s1 - 1));
        const size_t q = target.find('?');
        request.path = target.substr(0, q);
        if (q != std::string::npos) request.query = target.substr(q + 1);
        size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string_view::npos) end = head.size();
            std::string_view h = head.substr(pos, end - pos);
            const size_t colon = h.find(':');
            // Lines without a colon are skipped, and a repeated header keeps its last value.
            if (colon != std::string_view::npos) {
                std::string name(h.substr(0, colon));
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string_view value = h.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
                request.headers[name] = std::string(value);
            }
            pos = end + 2;
        }
        // A missing or non-numeric length gives 0, and then no more of the body is read.
        const size_t length = static_cast<size_t>(std::strtoull(request.Header("content-length").c_str(), nullptr, 10));
        if (length > (64u << 20)) return false;
        // The reads for the head may already have brought in part of the body, which is kept here;
        // the loop fetches only what is missing.
        request.body = data.substr(headEnd + 4);
        while (request.body.size() < length) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // A client that leaves before its body is complete never reaches a handler.
            if (n <= 0) return false;
            request.body.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::map<std::string, Handler> routes_;
    Handler others_;
    std::thread acceptThread_;
    std::mutex connMutex_;
    std::vector<int> openFds_;
    // Finished threads stay here until the destructor joins them.
    std::vector<std::thread> threads_;
    std::mutex gatesMutex_;
    std::map<std::string, std::unique_ptr<Gate>> gates_;
};

}  // namespace tums::test
