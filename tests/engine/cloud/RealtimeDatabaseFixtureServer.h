#pragma once
// RealtimeDatabaseFixtureServer: a small real HTTP/1.1 server on 127.0.0.1 that behaves like the
// hosted realtime database's REST interface for integer values, so the hosted backend can be
// tested without the real service:
// - GET  /<k1>/<k2>.json[?auth=T]: 200 with the JSON value ("null" when absent); with the
//   request header "X-Firebase-ETag: true" the answer carries "ETag: <hash of the value>".
// - PUT  same address, body an integer: with "if-match: <etag>" the write happens only when the
//   ETag is the current one, else 412 Precondition Failed with the current value and ETag.
// - The address is percent-decoded once and split at '/'; a key holding '.', '$', '#', '[',
//   ']' or a control character, or an empty key, is refused with 400, as the service does.
// - With a token set, a missing or different ?auth= answers 401 {"error" : "Permission denied"}.
// Test knobs: fail every GET or PUT with a status; make every PUT lose to "another writer";
// hold the first N reads until N have arrived (proves requests are in flight together).
// Thread: knobs before the requests; the recorded figures are safe to read at any time.
// Served by the shared loopback server (one thread per connection, one request each).
#include <atomic>
#include <chrono>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/LoopbackHttpServer.h"

namespace tumstest::rtdb {

class RealtimeDatabaseFixtureServer {
public:
    struct Seen {
        std::string method;
        std::string target;             // as sent, still encoded
        std::vector<std::string> keys;  // after one percent-decoding
        std::string auth;
        std::string ifMatch;
        int status = 0;
    };

    RealtimeDatabaseFixtureServer() {
        server_.RouteOthers([this](const tums::test::HttpRequest& r, tums::test::HttpConnection& c) {
            Request request{r.method, r.query.empty() ? r.path : r.path + "?" + r.query, r.body, r.headers};
            const Reply reply = Handle(request);
            std::vector<std::pair<std::string, std::string>> headers;
            if (!reply.etag.empty()) headers.emplace_back("ETag", reply.etag);
            c.Respond(reply.status, reply.body, "application/json; charset=utf-8", std::move(headers));
        });
    }

    ~RealtimeDatabaseFixtureServer() {
        {
            std::lock_guard lock(holdMutex_);
            closing_ = true;
        }
        holdWake_.notify_all();
    }

    RealtimeDatabaseFixtureServer(const RealtimeDatabaseFixtureServer&) = delete;
    RealtimeDatabaseFixtureServer& operator=(const RealtimeDatabaseFixtureServer&) = delete;

    bool ok() const { return server_.ok(); }
    std::string Url() const { return server_.Url(""); }

    // ---- knobs ----
    void RequireToken(std::string token) { token_ = std::move(token); }
    void FailReads(int status, std::string body = R"({"error" : "Internal error"})") {
        failReads_ = status;
        failBody_ = std::move(body);
    }
    void FailWrites(int status, std::string body = R"({"error" : "Internal error"})") {
        failWrites_ = status;
        failBody_ = std::move(body);
    }
    // Before each PUT another writer adds 1, so the PUT's ETag is always stale.
    void AlwaysLoseWrites() { alwaysLose_ = true; }
    // The first n GETs are answered only once n GETs have arrived (or after 10 s: holdTimedOut).
    void HoldFirstReads(int n) { holdCount_ = n; }
    void Put(const std::string& path, std::string json) {
        std::lock_guard lock(mutex_);
        values_[path] = std::move(json);
    }

    // ---- figures ----
    std::string Value(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = values_.find(path);
        return it == values_.end() ? "null" : it->second;
    }
    std::map<std::string, std::string> Values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    int Count(const std::string& method, int status = 0) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& s : seen_) n += s.method == method && (status == 0 || s.status == status);
        return n;
    }
    bool holdTimedOut() const { return holdTimedOut_; }

    static std::string ETagOf(const std::string& json) {
        return "e" + std::to_string(std::hash<std::string>{}(json) & 0xffffffffffffull);
    }

private:
    struct Request {
        std::string method, target, body;
        std::map<std::string, std::string> headers;  // lower-case names
    };

    static std::string Header(const Request& r, const std::string& name) {
        auto it = r.headers.find(name);
        return it == r.headers.end() ? std::string() : it->second;
    }

    static std::string Decode(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    static bool ValidKey(const std::string& key) {
        if (key.empty()) return false;
        for (unsigned char c : key) {
            if (c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c < 0x20 || c == 0x7f) return false;
        }
        return true;
    }

    struct Reply {
        int status = 200;
        std::string body;
        std::string etag;
    };
    static Reply Answer(int status, const std::string& body, const std::string& etag = {}) { return {status, body, etag}; }

    static bool IsInteger(const std::string& body) {
        if (body.empty() || body.size() > 20) return false;
        size_t i = body[0] == '-' ? 1 : 0;
        if (i == body.size()) return false;
        for (; i < body.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(body[i]))) return false;
        return true;
    }

    Reply Handle(const Request& r) {
        Seen seen;
        seen.method = r.method;
        seen.target = r.target;
        seen.ifMatch = Header(r, "if-match");
        const size_t q = r.target.find('?');
        std::string path = r.target.substr(0, q);
        const std::string query = q == std::string::npos ? "" : r.target.substr(q + 1);
        if (query.rfind("auth=", 0) == 0) seen.auth = Decode(query.substr(5));
        const auto record = [&](int status, Reply reply) {
            seen.status = status;
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
            return reply;
        };

        if (path.size() < 6 || path.compare(path.size() - 5, 5, ".json") != 0 || path[0] != '/') {
            return record(400, Answer(400, R"({"error" : "Invalid path"})"));
        }
        path = Decode(path.substr(1, path.size() - 6));
        std::string joined;
        if (!path.empty()) {
            for (size_t start = 0;;) {
                const size_t slash = path.find('/', start);
                seen.keys.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
                if (!ValidKey(seen.keys.back())) return record(400, Answer(400, R"({"error" : "Invalid path"})"));
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
            joined = path;
        }
        if (!token_.empty() && seen.auth != token_) return record(401, Answer(401, R"({"error" : "Permission denied"})"));

        if (r.method == "GET") {
            if (failReads_) return record(failReads_, Answer(failReads_, EchoQuery(query)));
            HoldRead();
            const std::string value = Value(joined);
            const bool wantsTag = Header(r, "x-firebase-etag") == "true";
            return record(200, Answer(200, value, wantsTag ? ETagOf(value) : ""));
        }
        if (r.method == "PUT") {
            if (failWrites_) return record(failWrites_, Answer(failWrites_, EchoQuery(query)));
            if (!IsInteger(r.body)) return record(400, Answer(400, R"({"error" : "Invalid data"})"));
            std::lock_guard lock(writeMutex_);
            if (alwaysLose_) {
                const std::string old = Value(joined);
                Put(joined, std::to_string((old == "null" ? 0 : std::stoll(old)) + 1));
            }
            const std::string current = Value(joined);
            if (!seen.ifMatch.empty() && seen.ifMatch != ETagOf(current)) {
                return record(412, Answer(412, current, ETagOf(current)));
            }
            Put(joined, r.body);
            return record(200, Answer(200, r.body, ETagOf(r.body)));
        }
        return record(400, Answer(400, R"({"error" : "Unsupported method"})"));
    }

    // The 500 answer repeats the query, as a careless server might: the client must mask it.
    std::string EchoQuery(const std::string& query) const {
        return failBody_.empty() ? std::string() : R"({"error" : "failed for )" + query + R"("})";
    }

    void HoldRead() {
        std::unique_lock lock(holdMutex_);
        if (readsHeld_ >= holdCount_) return;
        ++readsHeld_;
        holdWake_.notify_all();
        const bool all = holdWake_.wait_for(lock, std::chrono::seconds(10),
                                            [this] { return readsHeld_ >= holdCount_ || closing_; });
        if (!all) holdTimedOut_ = true;
    }

    mutable std::mutex mutex_;
    std::mutex writeMutex_;
    std::map<std::string, std::string> values_;
    std::vector<Seen> seen_;

    std::string token_;
    int failReads_ = 0;
    int failWrites_ = 0;
    std::string failBody_;
    bool alwaysLose_ = false;

    std::mutex holdMutex_;
    std::condition_variable holdWake_;
    int holdCount_ = 0;
    int readsHeld_ = 0;
    std::atomic<bool> holdTimedOut_{false};
    bool closing_ = false;  // under holdMutex_
    // Last: destroyed first, joining the connection threads before the state they use goes.
    tums::test::LoopbackHttpServer server_;
};

}  // namespace tumstest::rtdb
