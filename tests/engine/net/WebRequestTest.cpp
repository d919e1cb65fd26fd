// WebRequest against a real HTTP server on loopback and real files, pumped like the frame loop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/engine/net/LoopbackHttpServer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tums::test::HttpConnection;
using tums::test::HttpRequest;
using tums::test::LoopbackHttpServer;

// Pumps Poll like frames until the condition holds; false when the generous bound runs out.
template <typename Condition>
bool PumpUntil(Condition condition, double seconds = 20.0) {
    // The condition is tested before the deadline, so one that already holds returns true without
    // a single `Poll`. The deadline uses the steady clock, so engine clocks replaced through
    // `SetClock` cannot stretch or shorten it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        WebRequestManager::Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// True only means the request ended, whether well or badly, so callers check `result()`
// afterwards.
bool Finish(const std::shared_ptr<WebRequest>& request) {
    return PumpUntil([&] { return request->isDone(); });
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the expected body from the server's own `PatternByte`, byte by byte from offset 0, for
// comparison with what `/pattern` and `/gated` delivered.
std::string Pattern(uint64_t size) {
    std::string s(size, '\0');
    for (uint64_t i = 0; i < size; ++i) s[i] = LoopbackHttpServer::PatternByte(i);
    return s;
}

// A port nothing listens on: bound for a moment, then closed again.
int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // `getsockname` then reads back which one it chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// 4 * 1048576 = 4194304 bytes, so `/gated` holds back after 2097152.
constexpr uint64_t kGatedSize = 4u << 20;

// Gives each test a running server with the shared routes and an empty directory of its own.
// Routes take their parameter from the query string, so a test chooses status, size, gate or
// redirect target in the URL.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in `SetUp` makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.ok());
        // Named after the running test, so tests do not see each other's files; whatever an
        // earlier run left is removed first.
        dir = fs::path(TUMS_BINARY_DIR) / "test-net" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);

        // `Set-Cookie` is sent twice on purpose, to see how repeated headers are reported, and
        // `x-probe` comes back to show that request headers arrived.
        server.Route("/hello", [](const HttpRequest& r, HttpConnection& c) {
            c.Respond(200, "Hello, world", "text/plain; charset=utf-8",
                      {{"X-Tums", "yes"}, {"X-Probe-Echo", r.Header("x-probe")}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}});
        });
        // The query is the status to answer: `/status?404` gives code 404 with the body "status
        // page 404".
        server.Route("/status", [](const HttpRequest& r, HttpConnection& c) {
            c.Respond(std::atoi(r.query.c_str()), "status page " + r.query);
        });
        // Holds the request without answering, since no test opens the "stall" gate. Passing
        // `stopping()` to the wait ties it to the server's shutdown.
        server.Route("/stall", [this](const HttpRequest&, HttpConnection&) {
            server.GetGate("stall").Wait(server.stopping());
        });
        server.Route("/pattern", [](const HttpRequest& r, HttpConnection& c) {
            const uint64_t size = std::strtoull(r.query.c_str(), nullptr, 10);
            // The head announces the full length for `HEAD` requests too, but the body follows
            // only when the method is not `HEAD`.
            if (c.SendHead(200, static_cast<long long>(size), {{"Content-Type", "application/octet-stream"}}) && !c.head()) {
                LoopbackHttpServer::SendPattern(c, 0, size);
            }
        });
        // Half the body, then nothing until the test opens the gate named by the query.
        server.Route("/gated", [this](const HttpRequest& r, HttpConnection& c) {
            // The head promises all 4194304 bytes, so the client knows the total and can tell that
            // half of it is still missing.
            if (!c.SendHead(200, kGatedSize) || !LoopbackHttpServer::SendPattern(c, 0, kGatedSize / 2)) return;
            if (server.GetGate(r.query).Wait(server.stopping())) LoopbackHttpServer::SendPattern(c, kGatedSize / 2, kGatedSize / 2);
        });
        // Answers `method|content-type|body`, so one string comparison checks all three.
        server.Route("/echo", [](const HttpRequest& r, HttpConnection& c) {
            c.Respond(200, r.method + "|" + r.Header("content-type") + "|" + r.body);
        });
        server.Route("/redirect", [](const HttpRequest& r, HttpConnection& c) {
            c.SendHead(302, 0, {{"Location", r.query}});
        });
        server.Route("/bytes", [this](const HttpRequest&, HttpConnection& c) {
            std::string body;
            {
                // Copies under the lock and answers after releasing it, so a slow transfer never
                // blocks `Serve`.
                std::lock_guard lock(servedMutex);
                body = servedBytes;
            }
            c.Respond(200, body, "application/octet-stream");
        });
    }

    // The clocks that tests install may capture their local variables by reference. Those are gone
    // once the body returns, so the clock has to be dropped here.
    void TearDown() override {
        WebRequestManager::SetClock(nullptr);
        fs::remove_all(dir);
    }

    std::string WriteLocal(const std::string& name, const std::string& content) {
        const fs::path path = dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Call it before sending the request that should see the new bytes; the lock covers a handler
    // reading them at the same time.
    void Serve(std::string bytes) {
        std::lock_guard lock(servedMutex);
        servedBytes = std::move(bytes);
    }

    // Like the bytes it guards, the mutex must outlive the server, because members are destroyed
    // in reverse order of declaration.
    std::mutex servedMutex;
    std::string servedBytes;  // what /bytes answers; declared before the server that reads it
    LoopbackHttpServer server;
    fs::path dir;
};

TEST_F(WebRequestTest, TextGetCarriesStatusAndHeadersBothWays) {
    auto request = WebRequest::Get(server.Url("/hello"));
    request->SetRequestHeader("X-Probe", "sent by the test");
    request->Send();
    EXPECT_FALSE(request->isDone());  // nothing happens outside Poll
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "Hello, world");
    // "Hello, world" is 12 characters, and the count covers the body without the headers.
    EXPECT_EQ(request->downloadedBytes(), 12u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    // The status line is reachable as a header called `STATUS`, and lookups ignore case for it as
    // for real headers.
    EXPECT_EQ(request->GetResponseHeader("STATUS"), "HTTP/1.1 200 OK");
    EXPECT_EQ(request->GetResponseHeader("status"), "HTTP/1.1 200 OK");
    EXPECT_EQ(request->GetResponseHeader("content-TYPE"), "text/plain; charset=utf-8");
    EXPECT_EQ(request->GetResponseHeader("x-tums"), "yes");
    EXPECT_EQ(request->GetResponseHeader("X-Probe-Echo"), "sent by the test");
    // Repeated headers are joined with a comma and a space in the order they arrived.
    EXPECT_EQ(request->GetResponseHeader("Set-Cookie"), "a=1, b=2");
    // An absent header reads as an empty string, so the result alone does not tell it from an
    // empty one.
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), "");
}

// A status of 400 or above still means a complete answer came, so code and body must stay readable
// although the result is an error. This separates it from `ConnectionError`.
TEST_F(WebRequestTest, ErrorStatusesAreProtocolErrorsWithTheirCode) {
    for (int status : {404, 403, 500, 503}) {
        SCOPED_TRACE(status);
        auto request = WebRequest::Get(server.Url("/status?" + std::to_string(status)))->Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request->responseCode(), status);
        EXPECT_NE(request->error().find(std::to_string(status)), std::string::npos) << request->error();
        EXPECT_EQ(request->text(), "status page " + std::to_string(status));  // the server's own text stays readable
    }
    // The same route with 200 succeeds, so it is the status and not the route that causes the
    // errors above.
    auto fine = WebRequest::Get(server.Url("/status?200"))->Send();
    ASSERT_TRUE(Finish(fine));
    EXPECT_EQ(fine->result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/x")->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // No answer arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
}

// Time-outs run on the real clock in every mode: a headless run's fixed-step clock can race
// minutes ahead of the network in a few real seconds, and must not time a request out.
TEST_F(WebRequestTest, StalledServerTimesOutOnTheRealClockOnly) {
    struct Case {
        const char* name;
        double engineStep;  // engine seconds per Poll
    };
    for (const Case& c : {Case{"racing engine clock", 1000.0}, Case{"engine clock standing still", 0.0}}) {
        SCOPED_TRACE(c.name);
        double engineTime = 100.0;
        WebRequestManager::SetClock([&] { return engineTime; });
        const auto start = std::chrono::steady_clock::now();
        auto request = WebRequest::Get(server.Url("/stall"))->SetTimeout(1).Send();
        bool doneEarly = false;
        ASSERT_TRUE(PumpUntil([&] {
            engineTime += c.engineStep;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (request->isDone() && elapsed < 0.95) doneEarly = true;
            return request->isDone();
        }));
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(doneEarly);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_NE(request->error().find("timed out after 1 s"), std::string::npos) << request->error();
        EXPECT_GE(elapsed, 1.0);
        EXPECT_LT(elapsed, 10.0);
    }
}

// The length is known from the header while the body count stays 0, so callers can ask for a size
// without downloading.
TEST_F(WebRequestTest, HeadReturnsContentLengthWithoutBody) {
    auto request = WebRequest::Head(server.Url("/pattern?123456"))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "123456");
    EXPECT_EQ(request->downloadedBytes(), 0u);
}

TEST_F(WebRequestTest, FileDownloadReportsRisingProgressAndLandsWhole) {
    // Nothing creates `sub` beforehand, so the download itself has to make missing parent
    // directories.
    const fs::path target = dir / "sub" / "video.bin";
    auto request = WebRequest::GetFile(server.Url("/gated?progress"), target)->Send();
    std::vector<float> seen;
    // Progress is sampled each time the condition is tested, so `seen` records its course between
    // polls. The gate stops the server at 2097152 of 4194304 bytes, which makes the halfway state
    // steady enough to inspect.
    ASSERT_TRUE(PumpUntil([&] {
        seen.push_back(request->downloadProgress());
        return request->downloadedBytes() >= kGatedSize / 2;
    }));
    const float half = request->downloadProgress();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(target.string() + ".part"); }));  // the writer thread makes it
    // Bytes collect in the `.part` file, and the real name must not exist until the download is
    // complete.
    EXPECT_FALSE(fs::exists(target));

    server.GetGate("progress").Open();
    ASSERT_TRUE(PumpUntil([&] {
        seen.push_back(request->downloadProgress());
        return request->isDone();
    }));
    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    // Sorted allows equal neighbours: progress may stand still between polls but may never fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(request->downloadedBytes(), kGatedSize);
    EXPECT_EQ(ReadFile(target), Pattern(kGatedSize));
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
}

TEST_F(WebRequestTest, ADownloadThatGoesQuietFailsAfterItsStallTimeAndLeavesNoFile) {
    // The engine clock races ahead (a headless run on a busy machine); the quiet time is real.
    double engineTime = 10.0;
    WebRequestManager::SetClock([&] { return engineTime; });
    const fs::path target = dir / "quiet.bin";
    auto request = WebRequest::GetFile(server.Url("/gated?quiet"), target)->SetStallTimeout(1).Send();
    ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() >= kGatedSize / 2; }));
    const auto quietFrom = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        engineTime += 100;
        WebRequestManager::Poll();
    }
    if (std::chrono::steady_clock::now() - quietFrom < std::chrono::milliseconds(900)) {
        EXPECT_FALSE(request->isDone()) << "timed out on the engine clock";
    }
    ASSERT_TRUE(PumpUntil([&] { return request->isDone(); }));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - quietFrom).count(), 0.9);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->error().find("No data received for 1 s"), std::string::npos) << request->error();
    EXPECT_TRUE(PumpUntil([&] { return !fs::exists(target.string() + ".part"); }));
    EXPECT_FALSE(fs::exists(target));
    server.GetGate("quiet").Open();
}

// Aborting and dropping the handle must both clean up the partial file, but they differ in the
// callback: `Abort` completes the request and calls it once, while a dropped request never calls
// it.
TEST_F(WebRequestTest, StoppingHalfwayLeavesNoFile) {
    struct Case {
        const char* name;
        bool release;  // drop the request instead of calling Abort
    };
    for (const Case& c : {Case{"abort", false}, Case{"release", true}}) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / (std::string(c.name) + ".bin");
        auto request = WebRequest::GetFile(server.Url(std::string("/gated?") + c.name), target);
        int completions = 0;
        request->SetOnComplete([&](WebRequest&) { ++completions; });
        request->Send();
        ASSERT_TRUE(PumpUntil([&] { return request->downloadedBytes() >= kGatedSize / 2; }));
        // Waits for the partial file to exist, otherwise the later checks that it is gone would
        // prove nothing.
        ASSERT_TRUE(PumpUntil([&] { return fs::exists(target.string() + ".part"); }));
        if (c.release) {
            request.reset();
        } else {
            request->Abort();
            EXPECT_TRUE(request->isDone());
            EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
            EXPECT_NE(request->error().find("aborted"), std::string::npos);
        }
        // Checked with no `Poll` in between: the partial file has to be gone by the time `Abort`
        // or the release returns.
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(target.string() + ".part"));
        // The server may now send the second half. Ten more polls show that late data neither
        // brings a file back nor runs the callback again.
        server.GetGate(c.name).Open();
        for (int i = 0; i < 10; ++i) WebRequestManager::Poll();
        EXPECT_EQ(completions, c.release ? 0 : 1);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(target.string() + ".part"));
    }
    EXPECT_EQ(WebRequestManager::ActiveRequestCount(), 0u);
}

// The target changes only on success. An error page must not be saved as if it were the file, and
// a failed attempt must leave an existing file as it was.
TEST_F(WebRequestTest, FailedFileDownloadWritesNothingAndKeepsAnOldFile) {
    const fs::path fresh = dir / "fresh.bin";
    auto missing = WebRequest::GetFile(server.Url("/status?404"), fresh)->Send();
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(fresh.string() + ".part"));

    const std::string old = WriteLocal("old.bin", "previous version");
    auto refused = WebRequest::GetFile("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/x", old)->Send();
    ASSERT_TRUE(Finish(refused));
    EXPECT_EQ(ReadFile(old), "previous version");

    // The same path with a good answer replaces the old content completely.
    auto replace = WebRequest::GetFile(server.Url("/hello"), old)->Send();
    ASSERT_TRUE(Finish(replace));
    EXPECT_EQ(replace->result(), WebRequestResult::Success) << replace->error();
    EXPECT_EQ(ReadFile(old), "Hello, world");
    EXPECT_FALSE(fs::exists(old + ".part"));
}

TEST_F(WebRequestTest, FileAddressesWorkLikeHttp) {
    const std::string content = Pattern(700000);  // several read chunks
    const std::string path = WriteLocal("a picture.bin", content);
    // The file name has a space, written as `%20` in the URL, so the file is found only if the
    // path is decoded.
    const std::string url = "file://" + fs::path(path).parent_path().string() + "/a%20picture.bin";

    auto get = WebRequest::Get(url)->Send();
    ASSERT_TRUE(Finish(get));
    EXPECT_EQ(get->result(), WebRequestResult::Success) << get->error();
    EXPECT_EQ(get->responseCode(), 200);
    EXPECT_EQ(get->GetResponseHeader("STATUS"), "HTTP/1.1 200 OK");
    EXPECT_EQ(get->GetResponseHeader("Content-Length"), std::to_string(content.size()));
    EXPECT_EQ(get->text(), content);

    // `Head` on a file reports its size without reading the content into the request.
    auto head = WebRequest::Head(url)->Send();
    ASSERT_TRUE(Finish(head));
    EXPECT_EQ(head->GetResponseHeader("content-length"), std::to_string(content.size()));
    EXPECT_EQ(head->downloadedBytes(), 0u);

    const fs::path copy = dir / "copy" / "b.bin";
    auto file = WebRequest::GetFile(url, copy)->Send();
    ASSERT_TRUE(Finish(file));
    EXPECT_EQ(file->result(), WebRequestResult::Success) << file->error();
    EXPECT_EQ(ReadFile(copy), content);

    // A missing file, a missing directory and a path that is itself a directory all give 404, so
    // callers can treat them like a missing page on a server.
    for (const std::string& absent : {"file://" + (dir / "nothing.bin").string(), "file://" + (dir / "no" / "x.bin").string(),
                                      "file://" + dir.string()}) {
        SCOPED_TRACE(absent);
        auto request = WebRequest::Get(absent)->Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request->responseCode(), 404);
        EXPECT_NE(request->error().find("404"), std::string::npos) << request->error();
    }
}

TEST_F(WebRequestTest, AddressesThatCannotBeServedFailClearly) {
    const std::string local = "file://" + WriteLocal("x.txt", "x");
    // Covers an unsupported scheme, no scheme, a file URL naming another host, an upload to a
    // local file and a redirect to one. Each must end in `ConnectionError` with a message, not
    // hang or crash.
    for (auto request : {WebRequest::Get("ftp://127.0.0.1/x"), WebRequest::Get("no scheme at all"),
                         WebRequest::Get("file://otherhost/etc/hostname"), WebRequest::Put(local, {1, 2, 3}),
                         // a remote answer may never lead to a local file
                         WebRequest::Get(server.Url("/redirect?file:///etc/hostname"))}) {
        SCOPED_TRACE(request->url());
        request->Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_FALSE(request->error().empty());
    }
    // The refused `Put` must not have touched the file it named.
    EXPECT_EQ(ReadFile(dir / "x.txt"), "x");
}

TEST_F(WebRequestTest, RedirectsAreFollowedAndHeadersAreTheFinalOnes) {
    auto request = WebRequest::Get(server.Url("/redirect?" + server.Url("/hello")))->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    EXPECT_EQ(request->text(), "Hello, world");
    EXPECT_EQ(request->GetResponseHeader("STATUS"), "HTTP/1.1 200 OK");
    // The 302 carried a `Location` and the final answer has none. An empty value shows that
    // headers of earlier hops are not mixed in.
    EXPECT_EQ(request->GetResponseHeader("Location"), "");
}

// With following switched off, the redirect is itself the answer: its 3xx code and `Location` stay
// readable, and the target's text never appears.
TEST_F(WebRequestTest, ARedirectIsNotFollowedWhenSwitchedOff) {
    auto request = WebRequest::Get(server.Url("/redirect?" + server.Url("/hello")));
    request->SetFollowRedirects(false).SetRequestHeader("X-Secret-Token", "t");
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_NE(request->text(), "Hello, world");
    EXPECT_GE(request->responseCode(), 300);
    EXPECT_LT(request->responseCode(), 400);
    EXPECT_NE(request->GetResponseHeader("Location"), "");
}

TEST_F(WebRequestTest, BodiesGoUpWithEachMethod) {
    const std::string big(300000, 'z');  // past curl's "100-continue" threshold
    // `expected` follows the `/echo` format of method, content type and body separated by bars.
    struct Case {
        std::shared_ptr<WebRequest> request;
        std::string expected;
    };
    std::vector<Case> cases;
    cases.push_back({WebRequest::Post(server.Url("/echo"), std::string_view("{\"a\":1}"), "application/json"),
                     "POST|application/json|{\"a\":1}"});
    cases.push_back({WebRequest::Put(server.Url("/echo"), std::vector<uint8_t>(big.begin(), big.end()), "text/plain"),
                     "PUT|text/plain|" + big});
    // The method is given in lower case and must reach the server as `PATCH`.
    auto patch = WebRequest::Create("patch", server.Url("/echo"));
    patch->SetBody({'p'}, "application/json");
    cases.push_back({patch, "PATCH|application/json|p"});
    // No body and no content type leave both fields after the method empty, hence `DELETE||`.
    cases.push_back({WebRequest::Delete(server.Url("/echo")), "DELETE||"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.request->method());
        c.request->Send();
        ASSERT_TRUE(Finish(c.request));
        EXPECT_EQ(c.request->result(), WebRequestResult::Success) << c.request->error();
        EXPECT_EQ(c.request->text(), c.expected);
        // Holds for the `DELETE` without a body too: with nothing to send, upload progress still
        // ends at 1.
        EXPECT_FLOAT_EQ(c.request->uploadProgress(), 1.0f);
    }
}

TEST_F(WebRequestTest, FormPostPutsFieldsBeforeTheFile) {
    FormFile file;
    file.fileName = "drawing.png";
    file.contentType = "image/png";
    // The zero byte checks that the file is treated as binary; code taking it for a C string would
    // cut it after "PNG".
    file.bytes = {'P', 'N', 'G', 0, 1, 2};
    auto request = WebRequest::PostForm(server.Url("/echo"), {{"key", "uploads/drawing.png"}, {"policy", "eyJ4Ijoi"}}, file)->Send();
    ASSERT_TRUE(Finish(request));
    ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();
    const std::string body = request->text();
    // `rfind` with position 0 can match only at the start, so this is a prefix test. The boundary
    // itself is not fixed and is left out.
    EXPECT_EQ(body.rfind("POST|multipart/form-data; boundary=", 0), 0u) << body.substr(0, 80);
    const size_t key = body.find("name=\"key\"\r\n\r\nuploads/drawing.png\r\n");
    const size_t policy = body.find("name=\"policy\"\r\n\r\neyJ4Ijoi\r\n");
    const size_t part = body.find("name=\"file\"; filename=\"drawing.png\"\r\nContent-Type: image/png\r\n\r\n");
    ASSERT_NE(key, std::string::npos);
    ASSERT_NE(policy, std::string::npos);
    ASSERT_NE(part, std::string::npos);
    EXPECT_LT(key, policy);
    EXPECT_LT(policy, part);
    // The length 6 is needed because the literal contains a zero byte. Searching from `part` makes
    // sure the bytes follow the file's own header.
    EXPECT_NE(body.find(std::string("PNG\0\1\2", 6), part), std::string::npos);
}

// The limit is inclusive: 1000 bytes fail with a maximum of 999 and pass with a maximum of 1000.
TEST_F(WebRequestTest, MaxBytesBoundsAnInMemoryBody) {
    Serve(std::string(1000, 'b'));
    auto limited = WebRequest::Get(server.Url("/bytes"));
    limited->SetMaxBytes(999).Send();
    ASSERT_TRUE(Finish(limited));
    EXPECT_EQ(limited->result(), WebRequestResult::DataProcessingError);

    auto enough = WebRequest::Get(server.Url("/bytes"));
    enough->SetMaxBytes(1000).Send();
    ASSERT_TRUE(Finish(enough));
    EXPECT_EQ(enough->result(), WebRequestResult::Success) << enough->error();
}

// Callbacks need no locking against game code as long as both run on the thread that calls `Poll`.
// The ids compared inside them hold that promise.
TEST_F(WebRequestTest, CallbacksRunInsidePollOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::string streamed;
    int chunkCalls = 0;
    auto stream = WebRequest::GetStream(server.Url("/pattern?300000"), [&](std::span<const uint8_t> bytes) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        streamed.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ++chunkCalls;
    });
    int completions = 0;
    stream->SetOnComplete([&](WebRequest& done) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(done.isDone());
        ++completions;
        // Starting the next request from a callback is allowed.
        WebRequest::Get(server.Url("/hello"))->Send();
    });
    stream->Send();
    ASSERT_TRUE(Finish(stream));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stream->result(), WebRequestResult::Success) << stream->error();
    EXPECT_EQ(streamed, Pattern(300000));
    // How the body is split into chunks is not fixed, so only the joined bytes and at least one
    // call are checked.
    EXPECT_GE(chunkCalls, 1);
    EXPECT_TRUE(stream->data().empty());  // streamed, not stored
    // Pumps until nothing is active any more, including what the callback started, then checks
    // that the completion did not run a second time.
    ASSERT_TRUE(PumpUntil([] { return WebRequestManager::ActiveRequestCount() == 0; }));
    EXPECT_EQ(completions, 1);
}

TEST_F(WebRequestTest, AbortFromAChunkCallbackStopsCleanly) {
    std::shared_ptr<WebRequest> request;
    // Captured by reference because the lambda is built before `request` is assigned; a copy would
    // hold a null pointer. It runs only inside `Poll`, after the assignment.
    request = WebRequest::GetStream(server.Url("/gated?never"), [&](std::span<const uint8_t>) { request->Abort(); });
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // The "never" gate stays shut, so the body could not have completed on its own and the request
    // can only have ended early.
    EXPECT_LT(request->downloadedBytes(), kGatedSize);
}

TEST_F(WebRequestTest, TextureDownloadsDecodeOffTheMainThread) {
    Image picture(20, 10, Rgba8{200, 30, 40, 255});
    // One odd, half-transparent pixel off the diagonal would expose swapped axes or lost alpha.
    // PNG is lossless, so the colours can be compared exactly.
    picture.SetPixel(3, 4, Rgba8{0, 0, 255, 128});
    auto png = EncodePng(picture);
    ASSERT_TRUE(png) << png.error();
    Serve(std::string(png->begin(), png->end()));
    auto request = WebRequest::GetTexture(server.Url("/bytes"))->Send();
    ASSERT_TRUE(Finish(request));
    ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();
    ASSERT_TRUE(request->texture());
    EXPECT_EQ(request->texture()->width(), 20);
    EXPECT_EQ(request->texture()->height(), 10);
    EXPECT_EQ(request->texture()->GetPixel(3, 4), (Rgba8{0, 0, 255, 128}));
    EXPECT_EQ(request->texture()->GetPixel(0, 0), (Rgba8{200, 30, 40, 255}));

    auto jpeg = EncodeJpeg(Image(320, 200, Rgba8{10, 120, 240, 255}));
    ASSERT_TRUE(jpeg) << jpeg.error();
    const std::string jpegPath = WriteLocal("thumb.jpg", std::string(jpeg->begin(), jpeg->end()));
    auto local = WebRequest::GetTexture("file://" + jpegPath)->Send();
    ASSERT_TRUE(Finish(local));
    ASSERT_EQ(local->result(), WebRequestResult::Success) << local->error();
    // JPEG is lossy, so the size is checked and the colours are not.
    EXPECT_EQ(local->texture()->width(), 320);

    // The transfer succeeds with 200 and only the decoding fails, which is why this is
    // `DataProcessingError` and not a protocol error.
    Serve("this is not a picture");
    auto garbage = WebRequest::GetTexture(server.Url("/bytes"))->Send();
    ASSERT_TRUE(Finish(garbage));
    EXPECT_EQ(garbage->result(), WebRequestResult::DataProcessingError);
    EXPECT_FALSE(garbage->texture());

    auto missing = WebRequest::GetTexture(server.Url("/status?404"))->Send();
    ASSERT_TRUE(Finish(missing));
    // The error page is no picture either, but the status decides the result before decoding
    // matters.
    EXPECT_EQ(missing->result(), WebRequestResult::ProtocolError);
}

TEST_F(WebRequestTest, ATightPollBudgetStillDeliversEveryByte) {
    // With no budget each transfer gets one chunk per Poll and is paused and resumed between.
    WebRequestManager::SetPollBudget(0);
    const fs::path target = dir / "paused.bin";
    auto file = WebRequest::GetFile(server.Url("/pattern?2000000"), target)->Send();
    auto memory = WebRequest::Get(server.Url("/pattern?1500000"))->Send();
    // Kept in a variable so the budget can be set back before any assertion leaves the test. The
    // manager is shared, so a budget of 0 would carry over to later tests. The longer limit allows
    // for the many polls needed.
    const bool finished = PumpUntil([&] { return file->isDone() && memory->isDone(); }, 60.0);
    WebRequestManager::SetPollBudget(0.002);
    ASSERT_TRUE(finished);
    EXPECT_EQ(file->result(), WebRequestResult::Success) << file->error();
    EXPECT_EQ(memory->result(), WebRequestResult::Success) << memory->error();
    EXPECT_EQ(ReadFile(target), Pattern(2000000));
    EXPECT_EQ(memory->text(), Pattern(1500000));
}

TEST_F(WebRequestTest, ManyConcurrentRequestsAllFinish) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // All 60 are sent before the first `Poll`, so they are in progress together instead of one
    // after another.
    for (int i = 0; i < 60; ++i) requests.push_back(WebRequest::Get(server.Url("/pattern?20000"))->Send());
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); });
    }));
    for (const auto& r : requests) {
        EXPECT_EQ(r->result(), WebRequestResult::Success) << r->error();
        EXPECT_EQ(r->downloadedBytes(), 20000u);
    }
}

}  // namespace
}  // namespace engine
