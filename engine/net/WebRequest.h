#pragma once
// WebRequest: one GET/HEAD/PUT/POST (or other method) to an http://, https:// or file://
// address, driven by the frame loop so that no request ever blocks a frame.
// Thread: main thread only. curl runs on the main thread inside WebRequestManager::Poll through
// its multi interface (non-blocking sockets, threaded name lookups), and file:// addresses are
// read in bounded chunks there too. Everything a caller sees — progress, headers, result, the
// callbacks — changes only inside Poll. Disk writes of a file download run on a writer thread,
// and decoding a picture on a small worker pool; their outcome is collected in a later Poll.
// Ownership: requests are std::shared_ptr, made by the factories below. The manager knows them
// only weakly: dropping the last reference releases the request (the transfer is cancelled and
// removed from curl, a part file is deleted), so keep a reference until isDone().
// Results: HTTP status >= 400 is a ProtocolError; a missing file:// file is a ProtocolError with
// responseCode 404, like HTTP, and a file that opened answers 200. A time-out is a
// ConnectionError whose error text says "timed out"; it runs from Send() until the body has
// arrived (finishing work is not cut short) and is measured on the real (steady) clock only, as
// are stall time-outs: a headless run's fixed-step clock can race far ahead of the network, so it
// never decides that a request took too long. Redirects are followed
// for http/https only; a remote address can never lead to file://. Uploads to file:// addresses
// are refused. Error texts never carry an address's query (signed addresses keep theirs there).
// Co-routines: `bool isDone() const` is a plain field read, cheap enough to check every frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/DownloadHandler.h"

namespace engine {

class Texture2D;
struct ImageLimits;
struct ImageFit;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(WebRequestResult result);

// Orders header names without regard to case ("content-length" finds "Content-Length").
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// A text field of a multipart form post (an upload policy's key, policy, signature, ...).
struct FormField {
    std::string name;
    std::string value;
};

// The file part of a multipart form post: bytes in memory, or a local file read while sending.
struct FormFile {
    std::string fieldName = "file";
    std::string fileName;
    std::string contentType = "application/octet-stream";
    std::vector<uint8_t> bytes;
    std::filesystem::path path;  // used instead of bytes when not empty
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Token {};

public:
    using HeaderMap = std::map<std::string, std::string, CaseInsensitiveLess>;
    using CompleteCallback = std::function<void(WebRequest&)>;
    using ChunkCallback = std::function<void(std::span<const uint8_t>)>;

    // Any method; the body is in memory (DownloadHandlerBuffer) unless another handler is set.
    static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    static std::shared_ptr<WebRequest> Put(std::string url, std::vector<uint8_t> body, std::string contentType = {});
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<uint8_t> body, std::string contentType);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string_view body, std::string contentType);
    // multipart/form-data: the fields in order, then the file part last (as upload policies want).
    static std::shared_ptr<WebRequest> PostForm(std::string url, std::vector<FormField> fields, FormFile file);
    // The body decoded (JPEG or PNG) off the main thread into texture(); a bad picture is a
    // DataProcessingError.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    // The same, checked against `limits` and scaled down into `fit` while decoding.
    static std::shared_ptr<WebRequest> GetTexture(std::string url, const ImageLimits& limits, ImageFit fit);
    // The body streamed to `path` (see DownloadHandlerFile).
    static std::shared_ptr<WebRequest> GetFile(std::string url, std::filesystem::path path);
    // The body only handed to onChunk as it arrives, never stored.
    static std::shared_ptr<WebRequest> GetStream(std::string url, ChunkCallback onChunk);

    WebRequest(Token, std::string method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, before Send() (later calls are ignored with a warning).
    WebRequest& SetRequestHeader(std::string name, std::string value);
    WebRequest& SetBody(std::vector<uint8_t> body, std::string contentType = {});
    WebRequest& SetTimeout(double seconds);  // 0 = no time-out
    // Fails the request when no body byte has arrived for `seconds` (0 = never): a long download
    // must not hang on a connection that went quiet without closing.
    WebRequest& SetStallTimeout(double seconds);
    // Bounds an in-memory body (0 = no limit); only for DownloadHandlerBuffer.
    WebRequest& SetMaxBytes(size_t maxBytes);
    // Redirects (http/https only) are followed unless switched off; signed requests switch them
    // off so that their headers never travel to another host.
    WebRequest& SetFollowRedirects(bool follow);
    WebRequest& SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);
    // Runs once on the main thread inside Poll when the request is done (also after Abort).
    // May be set after Send(), as long as the request is not done yet.
    WebRequest& SetOnComplete(CompleteCallback onComplete);
    // Each chunk of a successful (status < 400) body, as it arrives, on the main thread in Poll.
    WebRequest& SetOnChunk(ChunkCallback onChunk);

    // Queues the request; the transfer starts in the next Poll. Returns this request.
    std::shared_ptr<WebRequest> Send();
    // Stops at once: isDone() turns true with a ConnectionError "Request aborted", no file is
    // left behind, and onComplete runs in the next Poll.
    void Abort();

    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    // 0..1 of the body; 0 until the length is known; 1 once the request has succeeded.
    float downloadProgress() const;
    float uploadProgress() const;
    uint64_t downloadedBytes() const { return downloadedBytes_; }
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    double timeout() const { return timeout_; }

    // Response headers of the final response; "STATUS" holds its status line. Empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const HeaderMap& GetResponseHeaders() const { return responseHeaders_; }

    DownloadHandler* downloadHandler() const { return handler_.get(); }
    // The in-memory body (empty unless the handler is a DownloadHandlerBuffer).
    const std::vector<uint8_t>& data() const;
    std::string text() const;
    // The decoded picture of GetTexture (null until it succeeded).
    std::shared_ptr<Texture2D> texture() const;

private:
    friend class WebRequestManager;
    struct Transport;
    enum class Phase { Created, Queued, Transferring, Finishing, Done };

    // Called by WebRequestManager inside Poll.
    bool queued() const { return phase_ == Phase::Queued; }
    void StartTransfer();
    void Resume();
    bool StepFile();
    void OnCurlDone(int code);
    bool Update(double realNow);  // true once done and notified

    bool Configurable(const char* what) const;
    void StartFile();
    void StartCurl();
    bool BeginBody();
    bool OnBody(std::span<const uint8_t> bytes);
    void OnHeaderLine(std::string_view line);
    void OnTransferSuccess();
    void Complete(Result<void> outcome);
    void Fail(WebRequestResult result, std::string error);
    void ReleaseTransport();

    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
    static size_t ReadCallback(char* data, size_t size, size_t count, void* self);
    static int ProgressCallback(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal, int64_t ulNow);

    std::string method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    std::vector<uint8_t> body_;
    std::string contentType_;
    std::vector<FormField> formFields_;
    std::unique_ptr<FormFile> formFile_;
    double timeout_ = 0;
    double stallTimeout_ = 0;
    uint64_t stallSeenBytes_ = 0;
    double stallSinceReal_ = -1;
    bool followRedirects_ = true;
    std::unique_ptr<DownloadHandler> handler_;
    CompleteCallback onComplete_;
    ChunkCallback onChunk_;

    Phase phase_ = Phase::Created;
    bool done_ = false;
    bool notified_ = false;
    bool begun_ = false;
    bool isFile_ = false;
    bool paused_ = false;
    uint64_t lastDeliveryPoll_ = 0;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    std::string localError_;  // a handler's failure, reported once curl has stopped
    long responseCode_ = 0;
    HeaderMap responseHeaders_;
    uint64_t downloadedBytes_ = 0;
    int64_t expectedBytes_ = -1;
    int64_t uploadedBytes_ = 0;
    int64_t uploadTotal_ = 0;
    double startReal_ = 0;
    std::unique_ptr<Transport> transport_;
};

}  // namespace engine
