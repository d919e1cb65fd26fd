#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/DownloadHandlerFile.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/FileUrlReader.h"
#include "engine/net/WebRequestManager.h"

namespace engine {

// curl_easy_setopt takes the callback as an untyped variadic argument, so the compiler would not
// notice if ProgressCallback's int64_t differed from curl's type.
static_assert(std::is_same_v<curl_off_t, int64_t>, "progress callback signature");

namespace {

constexpr long kBufferBytes = 128 * 1024;
constexpr size_t kMaxHeaders = 200;

// Only text is lowered, so prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Signed addresses carry their signature in the query: never put one into a message.
std::string Redacted(std::string_view url) {
    // Without '?' or '#' cut is npos and substr keeps the whole address; "a/b?sig=x" becomes
    // "a/b".
    const size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

// Gives no separate equality: two names are the same when neither is less than the other, as with
// "ETag" and "etag".
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// The live pieces of a transfer. Destroyed through WebRequestManager::Retire, so curl never
// loses a handle in the middle of curl_multi_perform.
struct WebRequest::Transport {
    // Stays null until the easy handle has been added, so the destructor knows whether there is
    // anything to remove.
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::unique_ptr<FileUrlReader> file;
    // Index in body_ of the next byte that ReadCallback hands to curl.
    size_t uploadOffset = 0;
    // curl keeps a pointer to this array, so it lives next to the handle and goes after it.
    char errorText[CURL_ERROR_SIZE] = {};

    // The handle leaves the multi before its cleanup, and the form and header list go last because
    // the handle refers to them until then.
    ~Transport() {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }
};

// ---- construction -------------------------------------------------------------------------

WebRequest::WebRequest(Token, std::string method, std::string url)
    : method_(Upper(std::move(method))), url_(std::move(url)), handler_(std::make_unique<DownloadHandlerBuffer>()) {}

// A request dropped before it is done discards its partial download; a finished one leaves its
// result alone.
WebRequest::~WebRequest() {
    if (!done_ && handler_) handler_->Discard();
    ReleaseTransport();
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
    return std::make_shared<WebRequest>(Token{}, std::move(method), std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create("GET", std::move(url)); }
std::shared_ptr<WebRequest> WebRequest::Head(std::string url) { return Create("HEAD", std::move(url)); }
std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) { return Create("DELETE", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::vector<uint8_t> body, std::string contentType) {
    auto request = Create("PUT", std::move(url));
    request->SetBody(std::move(body), std::move(contentType));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<uint8_t> body, std::string contentType) {
    auto request = Create("POST", std::move(url));
    request->SetBody(std::move(body), std::move(contentType));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string_view body, std::string contentType) {
    return Post(std::move(url), std::vector<uint8_t>(body.begin(), body.end()), std::move(contentType));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, std::vector<FormField> fields, FormFile file) {
    auto request = Create("POST", std::move(url));
    request->formFields_ = std::move(fields);
    // A non-null formFile_ is what makes StartCurl build a multipart body.
    request->formFile_ = std::make_unique<FormFile>(std::move(file));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto request = Get(std::move(url));
    request->SetDownloadHandler(std::make_unique<DownloadHandlerTexture>(kTextureMaxBytes));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url, const ImageLimits& limits, ImageFit fit) {
    auto request = Get(std::move(url));
    auto handler = std::make_unique<DownloadHandlerTexture>(std::min<size_t>(kTextureMaxBytes, limits.maxInputBytes));
    handler->SetDecoding(limits, fit);
    request->SetDownloadHandler(std::move(handler));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetFile(std::string url, std::filesystem::path path) {
    auto request = Get(std::move(url));
    request->SetDownloadHandler(std::make_unique<DownloadHandlerFile>(std::move(path)));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetStream(std::string url, ChunkCallback onChunk) {
    auto request = Get(std::move(url));
    // Without a handler nothing is stored: the bytes go to the chunk callback alone, and data()
    // stays empty.
    request->SetDownloadHandler(nullptr);
    request->SetOnChunk(std::move(onChunk));
    return request;
}

// ---- settings -------------------------------------------------------------------------------

bool WebRequest::Configurable(const char* what) const {
    if (phase_ == Phase::Created && !done_) return true;
    Debug::LogWarning(std::string("WebRequest: ") + what + " after Send() is ignored");
    return false;
}

WebRequest& WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!Configurable("SetRequestHeader")) return *this;
    // A header line must stay one line: a value from outside may not smuggle in another header.
    auto clean = [](std::string& s) { std::erase_if(s, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }); };
    clean(name);
    clean(value);
    // Removes an earlier header of the same name in whatever case, so the last call wins and no
    // name is sent twice from this list.
    std::erase_if(requestHeaders_, [&](const auto& h) { return !CaseInsensitiveLess{}(h.first, name) && !CaseInsensitiveLess{}(name, h.first); });
    requestHeaders_.emplace_back(std::move(name), std::move(value));
    return *this;
}

WebRequest& WebRequest::SetBody(std::vector<uint8_t> body, std::string contentType) {
    if (!Configurable("SetBody")) return *this;
    body_ = std::move(body);
    contentType_ = std::move(contentType);
    return *this;
}

WebRequest& WebRequest::SetStallTimeout(double seconds) {
    // A negative value becomes 0, and Update treats 0 as no limit.
    if (Configurable("SetStallTimeout")) stallTimeout_ = std::max(0.0, seconds);
    return *this;
}

WebRequest& WebRequest::SetTimeout(double seconds) {
    if (Configurable("SetTimeout")) timeout_ = std::max(0.0, seconds);
    return *this;
}

WebRequest& WebRequest::SetMaxBytes(size_t maxBytes) {
    if (!Configurable("SetMaxBytes")) return *this;
    // The limit goes to the buffer handler in place at this moment. Other handlers ignore the
    // call, and a handler set later does not inherit the limit.
    if (auto* buffer = dynamic_cast<DownloadHandlerBuffer*>(handler_.get())) buffer->SetMaxBytes(maxBytes);
    return *this;
}

WebRequest& WebRequest::SetFollowRedirects(bool follow) {
    if (Configurable("SetFollowRedirects")) followRedirects_ = follow;
    return *this;
}

WebRequest& WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) {
    if (Configurable("SetDownloadHandler")) handler_ = std::move(handler);
    return *this;
}

// Has no Configurable check, so a callback may still be set after Send(), up to the moment when
// Update delivers the completion.
WebRequest& WebRequest::SetOnComplete(CompleteCallback onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
}

WebRequest& WebRequest::SetOnChunk(ChunkCallback onChunk) {
    if (Configurable("SetOnChunk")) onChunk_ = std::move(onChunk);
    return *this;
}

// ---- reading the outcome --------------------------------------------------------------------

float WebRequest::downloadProgress() const {
    // Success counts as complete even when the length was never known; before that an unknown
    // length gives 0. For example, 50 of 200 bytes give 0.25, and the cap covers a body longer
    // than announced.
    if (result_ == WebRequestResult::Success) return 1.0f;
    if (expectedBytes_ <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloadedBytes_) / static_cast<double>(expectedBytes_)));
}

float WebRequest::uploadProgress() const {
    if (result_ == WebRequestResult::Success) return 1.0f;
    if (uploadTotal_ <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(uploadedBytes_) / static_cast<double>(uploadTotal_)));
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    const auto it = responseHeaders_.find(name);
    return it == responseHeaders_.end() ? std::string() : it->second;
}

const std::vector<uint8_t>& WebRequest::data() const {
    // data() returns a reference, so the empty result needs storage that outlives the call.
    static const std::vector<uint8_t> empty;
    const auto* buffer = dynamic_cast<const DownloadHandlerBuffer*>(handler_.get());
    return buffer ? buffer->data() : empty;
}

std::string WebRequest::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<Texture2D> WebRequest::texture() const {
    const auto* handler = dynamic_cast<const DownloadHandlerTexture*>(handler_.get());
    return handler ? handler->texture() : nullptr;
}

// ---- life cycle -----------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::Send() {
    auto self = shared_from_this();
    if (phase_ != Phase::Created || done_) {
        Debug::LogWarning("WebRequest: Send() called twice for " + Redacted(url_));
        return self;
    }
    startReal_ = WebRequestManager::RealNow();
    phase_ = Phase::Queued;
    WebRequestManager::Register(self);
    return self;
}

void WebRequest::Abort() {
    if (done_) return;
    Fail(WebRequestResult::ConnectionError, "Request aborted");
}

// Marks the request done before it touches the handler and the transport, so curl callbacks that
// still arrive see the Done phase and stop. The completion callback is not run here: the next
// Update does that, so a caller of Abort() is not re-entered.
void WebRequest::Fail(WebRequestResult result, std::string error) {
    phase_ = Phase::Done;
    done_ = true;
    result_ = result;
    error_ = std::move(error);
    if (handler_) handler_->Discard();  // a running finish step's outcome is dropped with it
    ReleaseTransport();
}

// Reached from Update after the handler's finish step, when OnTransferSuccess has already released
// the transport. A failure here means that the body arrived but could not be processed.
void WebRequest::Complete(Result<void> outcome) {
    phase_ = Phase::Done;
    done_ = true;
    if (outcome) {
        result_ = WebRequestResult::Success;
    } else {
        result_ = WebRequestResult::DataProcessingError;
        error_ = outcome.error();
        if (handler_) handler_->Discard();
    }
}

void WebRequest::ReleaseTransport() {
    if (!transport_) return;
    // Until curl lets go of the handle, a finished-message must not lead back to this request.
    if (transport_->easy) curl_easy_setopt(transport_->easy, CURLOPT_PRIVATE, nullptr);
    // This may run inside one of curl's own callbacks, so the pieces are handed over and not
    // destroyed here. The move leaves transport_ null, which makes a second call harmless.
    WebRequestManager::Retire(std::shared_ptr<Transport>(std::move(transport_)));
}

void WebRequest::StartTransfer() {
    // A request aborted while it waited in the queue is Done by now and must not start.
    if (phase_ != Phase::Queued) return;
    phase_ = Phase::Transferring;
    // Tests for "file:" without the slashes, so "file:/a" takes the file path too and gets its
    // precise error from PathFromUrl.
    isFile_ = StartsWithNoCase(url_, "file:");
    const bool isHttp = StartsWithNoCase(url_, "http://") || StartsWithNoCase(url_, "https://");
    if (!isFile_ && !isHttp) return Fail(WebRequestResult::ConnectionError, "Unsupported address: " + Redacted(url_));
    if (isFile_ && (!body_.empty() || formFile_ || (method_ != "GET" && method_ != "HEAD"))) {
        return Fail(WebRequestResult::ConnectionError, "Only GET and HEAD are possible for file:// addresses");
    }
    transport_ = std::make_unique<Transport>();
    if (isFile_) {
        StartFile();
    } else {
        StartCurl();
    }
}

void WebRequest::Resume() {
    if (!paused_) return;
    // Cleared before curl_easy_pause, because curl may deliver the held chunk from inside that
    // call and WriteCallback may then set it again.
    paused_ = false;
    if (phase_ == Phase::Transferring && transport_ && transport_->easy) curl_easy_pause(transport_->easy, CURLPAUSE_CONT);
}

// ---- file:// --------------------------------------------------------------------------------

void WebRequest::StartFile() {
    auto path = FileUrlReader::PathFromUrl(url_);
    if (!path) return Fail(WebRequestResult::ConnectionError, path.error());
    transport_->file = std::make_unique<FileUrlReader>(*path);
    const long status = transport_->file->Open();
    // Status 0 has no HTTP counterpart and becomes a connection error. 404 and 403 are reported
    // with a status line, as a web server would send them.
    if (status == 0) return Fail(WebRequestResult::ConnectionError, transport_->file->error());
    responseCode_ = status;
    if (status != 200) {
        const char* reason = status == 404 ? "404 Not Found" : "403 Forbidden";
        responseHeaders_["STATUS"] = std::string("HTTP/1.1 ") + reason;
        return Fail(WebRequestResult::ProtocolError, std::string(reason) + ": " + transport_->file->error());
    }
    responseHeaders_["STATUS"] = "HTTP/1.1 200 OK";
    responseHeaders_["Content-Length"] = std::to_string(transport_->file->size());
    if (!BeginBody()) return Fail(WebRequestResult::DataProcessingError, localError_);
    // HEAD wants the headers alone, so the request finishes without reading a chunk.
    if (method_ == "HEAD") OnTransferSuccess();
}

// True means that a chunk was read and handed on; false means that there is nothing to do now,
// because the handler is full, the file has ended or the request is over.
bool WebRequest::StepFile() {
    if (phase_ != Phase::Transferring || !transport_ || !transport_->file) return false;
    // Asks for room for the largest chunk ReadChunk returns. It has to come before the read, since
    // a chunk once read cannot be put back.
    if (handler_ && !handler_->HasRoom(256 * 1024)) return false;
    auto chunk = transport_->file->ReadChunk();
    if (!chunk) {
        Fail(WebRequestResult::ConnectionError, chunk.error());
        return false;
    }
    if (chunk->empty()) {
        if (transport_->file->atEnd()) OnTransferSuccess();
        return false;
    }
    // The phase test keeps the first error when the request has already ended some other way.
    if (!OnBody(*chunk) && phase_ == Phase::Transferring) Fail(WebRequestResult::DataProcessingError, localError_);
    return true;
}

// ---- curl -----------------------------------------------------------------------------------

void WebRequest::StartCurl() {
    Transport& t = *transport_;
    t.easy = curl_easy_init();
    if (!t.easy) return Fail(WebRequestResult::ConnectionError, "Cannot start a transfer");
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // A plain pointer that does not keep the request alive; ReleaseTransport clears it before the
    // request can go away.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    // Stops curl from using signals for its time-outs, which do not mix with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies to redirects as well, so a server cannot send the request on to a local file or
    // another protocol.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferBytes);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "tumsapp");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::WriteCallback);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequest::HeaderCallback);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &WebRequest::ProgressCallback);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // curl skips the progress callback unless this is 0. Upload progress and stopping an aborted
    // transfer both depend on it.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    // A content type alone counts as a body, so a DELETE with a type but no bytes still sends an
    // empty one.
    const bool hasBody = !body_.empty() || !contentType_.empty();
    if (method_ == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method_ == "PUT") {
        curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(e, CURLOPT_READFUNCTION, &WebRequest::ReadCallback);
        curl_easy_setopt(e, CURLOPT_READDATA, this);
        // The size is given up front so that curl can announce it; ReadCallback then supplies
        // exactly that many bytes.
        curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    } else if (formFile_) {
        t.mime = curl_mime_init(e);
        for (const auto& field : formFields_) {
            curl_mimepart* part = curl_mime_addpart(t.mime);
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.value.data(), field.value.size());
        }
        curl_mimepart* part = curl_mime_addpart(t.mime);
        curl_mime_name(part, formFile_->fieldName.c_str());
        // A path takes precedence over bytes in memory; curl reads the file during the transfer,
        // so it has to stay in place until then.
        if (!formFile_->path.empty()) {
            if (curl_mime_filedata(part, formFile_->path.c_str()) != CURLE_OK) {
                return Fail(WebRequestResult::ConnectionError, "Cannot read " + formFile_->path.string());
            }
        } else {
            curl_mime_data(part, reinterpret_cast<const char*>(formFile_->bytes.data()), formFile_->bytes.size());
        }
        // Has to follow curl_mime_filedata, which sets the name from the path; this call replaces
        // it.
        if (!formFile_->fileName.empty()) curl_mime_filename(part, formFile_->fileName.c_str());
        if (!formFile_->contentType.empty()) curl_mime_type(part, formFile_->contentType.c_str());
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        if (method_ != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    } else {
        if (method_ == "POST" || hasBody) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
            // curl keeps this pointer and makes no copy, so body_ must not change during the
            // transfer; SetBody refuses to after Send(). The empty string stands in for a null
            // pointer, which would make curl ask a read callback for the data.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
        }
        // Changes the method word alone; the options above still decide how the body is sent.
        if (method_ != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }

    bool userExpect = false;
    bool userType = false;
    for (const auto& [name, value] : requestHeaders_) {
        // The length test turns the prefix match into a full one: "Expect" has 6 letters, while a
        // longer name such as "Expect-CT" does not count.
        userExpect |= StartsWithNoCase(name, "expect") && name.size() == 6;
        userType |= StartsWithNoCase(name, "content-type") && name.size() == 12;
        // curl takes "Name:" as an order to drop a header, and "Name;" as one to send it with an
        // empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // No "100-continue" round trip: servers that ignore it would stall every upload for a second.
    if (!userExpect) t.headers = curl_slist_append(t.headers, "Expect:");
    // A Content-Type set through SetRequestHeader wins over the one given with the body.
    if (!userType && !contentType_.empty()) t.headers = curl_slist_append(t.headers, ("Content-Type: " + contentType_).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    t.multi = static_cast<CURLM*>(WebRequestManager::Multi());
    if (curl_multi_add_handle(t.multi, e) != CURLM_OK) {
        // The handle was not added, so the Transport destructor must not try to remove it.
        t.multi = nullptr;
        return Fail(WebRequestResult::ConnectionError, "Cannot start a transfer");
    }
}

// Returns n to accept the chunk; another count makes curl stop the transfer. A paused chunk is not
// counted or written, because curl delivers the same bytes again after Resume. When OnBody refuses
// a chunk, localError_ may hold the reason, and OnCurlDone reads it.
size_t WebRequest::WriteCallback(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const size_t n = size * count;
    if (request->phase_ == Phase::Transferring &&
        ((request->handler_ && !request->handler_->HasRoom(n)) || WebRequestManager::OverBudget(request->lastDeliveryPoll_))) {
        request->paused_ = true;  // curl keeps this chunk and hands it over again on resume
        return CURL_WRITEFUNC_PAUSE;
    }
    return request->OnBody({reinterpret_cast<const uint8_t*>(data), n}) ? n : CURL_WRITEFUNC_ERROR;
}

size_t WebRequest::HeaderCallback(char* data, size_t size, size_t count, void* self) {
    static_cast<WebRequest*>(self)->OnHeaderLine({data, size * count});
    // Reports the whole line as taken even when OnHeaderLine ignores it, since a smaller count
    // would end the transfer.
    return size * count;
}

// Copies the next part of body_ and moves the offset on. With a 10-byte body and room for 8, the
// calls return 8, 2 and then 0, and 0 tells curl that the upload is complete.
size_t WebRequest::ReadCallback(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    if (!request->transport_) return CURL_READFUNC_ABORT;
    size_t& offset = request->transport_->uploadOffset;
    const size_t n = std::min(size * count, request->body_.size() - offset);
    if (n > 0) std::memcpy(data, request->body_.data() + offset, n);
    offset += n;
    return n;
}

int WebRequest::ProgressCallback(void* self, int64_t, int64_t, int64_t ulTotal, int64_t ulNow) {
    auto* request = static_cast<WebRequest*>(self);
    request->uploadTotal_ = ulTotal;
    request->uploadedBytes_ = ulNow;
    // A non-zero return makes curl give up the transfer, so one that has left the Transferring
    // phase ends here.
    return request->phase_ == Phase::Transferring ? 0 : 1;
}

void WebRequest::OnHeaderLine(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return;
    if (StartsWithNoCase(line, "http/")) {
        // A new response (after a redirect or a "100 Continue"): its headers replace the last.
        responseHeaders_.clear();
        responseHeaders_["STATUS"] = std::string(line);
        const size_t space = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the first space is at 8 and the next three characters give
        // 404.
        if (space != std::string_view::npos) responseCode_ = std::atol(std::string(line.substr(space + 1, 3)).c_str());
        return;
    }
    const size_t colon = line.find(':');
    // The limit counts stored names, STATUS included. Once 200 are held, further lines are
    // dropped, even repeats of a known name.
    if (colon == std::string_view::npos || responseHeaders_.size() >= kMaxHeaders) return;
    const std::string name(Trim(line.substr(0, colon)));
    const std::string_view value = Trim(line.substr(colon + 1));
    // try_emplace leaves an existing value alone, so a repeated header is joined to it: "a" and
    // then "b" give "a, b".
    auto [it, inserted] = responseHeaders_.try_emplace(name, value);
    if (!inserted) it->second.append(", ").append(value);
}

// Runs once, before the first body byte or, for an empty body, at the end of the transfer. By then
// the status and length of the answer are known, and the handler gets both before its first Write.
// A refusal leaves its reason in localError_ for the caller to report.
bool WebRequest::BeginBody() {
    begun_ = true;
    if (transport_ && transport_->easy) {
        long status = 0;
        // Stays -1 when the server gave no length, which makes downloadProgress report 0 until
        // success.
        curl_off_t length = -1;
        curl_easy_getinfo(transport_->easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(transport_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        responseCode_ = status;
        expectedBytes_ = length;
    } else if (transport_ && transport_->file) {
        expectedBytes_ = transport_->file->size();
    }
    if (!handler_) return true;
    // A HEAD answer's length describes a body that never comes: nothing to reserve for it.
    auto begun = handler_->Begin(responseCode_, method_ == "HEAD" ? -1 : expectedBytes_);
    if (!begun) localError_ = begun.error();
    return begun.ok();
}

bool WebRequest::OnBody(std::span<const uint8_t> bytes) {
    // Bytes that arrive after an abort are refused, and through WriteCallback that refusal also
    // stops curl.
    if (phase_ != Phase::Transferring) return false;
    if (!begun_ && !BeginBody()) return false;
    downloadedBytes_ += bytes.size();
    WebRequestManager::CountBytes(bytes.size());
    if (handler_) {
        auto written = handler_->Write(bytes);
        if (!written) {
            localError_ = written.error();
            return false;
        }
    }
    // The body of an error answer goes to the handler but not to the chunk callback, so a stream
    // consumer does not mistake an error page for data.
    if (onChunk_ && responseCode_ < 400) onChunk_(bytes);
    return true;
}

// Sorts the outcome in a fixed order. An HTTP error comes first, even when the handler refused its
// body; then a handler's own error, which curl reports merely as a failed write; then curl's
// errors. Changing the order would blame the network for a local failure.
void WebRequest::OnCurlDone(int code) {
    if (phase_ != Phase::Transferring || !transport_) return;
    long status = 0;
    curl_easy_getinfo(transport_->easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    if (status >= 400 && (code == CURLE_OK || !localError_.empty())) {
        std::string line = GetResponseHeader("STATUS");
        return Fail(WebRequestResult::ProtocolError, line.empty() ? "HTTP error " + std::to_string(status) : line);
    }
    if (!localError_.empty()) return Fail(WebRequestResult::DataProcessingError, localError_);
    if (code != CURLE_OK) {
        // The buffer holds curl's detailed message when it wrote one; otherwise the general text
        // for the code is used.
        std::string text = transport_->errorText[0] ? transport_->errorText : curl_easy_strerror(static_cast<CURLcode>(code));
        return Fail(WebRequestResult::ConnectionError, text);
    }
    OnTransferSuccess();
}

void WebRequest::OnTransferSuccess() {
    // With an empty body OnBody never ran, so the handler still has to be begun before Finish.
    if (!begun_ && !BeginBody()) return Fail(WebRequestResult::DataProcessingError, localError_);
    ReleaseTransport();
    phase_ = Phase::Finishing;
    if (handler_) handler_->Finish();
}

bool WebRequest::Update(double realNow) {
    if ((phase_ == Phase::Queued || phase_ == Phase::Transferring) && timeout_ > 0 && realNow - startReal_ >= timeout_) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", timeout_);
        Fail(WebRequestResult::ConnectionError, std::string("Request timed out after ") + seconds + " s");
    }
    if ((phase_ == Phase::Queued || phase_ == Phase::Transferring) && stallTimeout_ > 0) {
        if (stallSinceReal_ < 0 || downloadedBytes_ != stallSeenBytes_) {
            stallSeenBytes_ = downloadedBytes_;
            stallSinceReal_ = realNow;
        } else if (realNow - stallSinceReal_ >= stallTimeout_) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", stallTimeout_);
            Fail(WebRequestResult::ConnectionError, std::string("No data received for ") + seconds + " s");
        }
    }
    if (phase_ == Phase::Finishing) {
        auto outcome = handler_ ? handler_->FinishResult() : std::optional<Result<void>>(Ok());
        if (outcome) Complete(std::move(*outcome));
    }
    if (!done_) return false;
    if (!notified_) {
        notified_ = true;
        auto callback = std::move(onComplete_);
        onComplete_ = nullptr;
        if (callback) callback(*this);
    }
    return true;
}

}  // namespace engine
