/*
 * Turns a listing or an upload into a signed HTTP request, and the HTTP answer into a completed or
 * failed operation. Create checks the settings and stores them in a shared Context. ListObjects
 * and PutObject then take the same path: ask the provider for keys, describe the request with
 * Context::Target, hand it to Context::Send, and let Context::Read sort the answer. The callbacks
 * own the Context but hold the operation only weakly, so requests outlive the store, while an
 * operation its caller has dropped ends its chain without a result.
 */
#include "engine/cloud/S3ObjectStore.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/cloud/ListObjectsParser.h"
#include "engine/cloud/ObjectStoreLog.h"
#include "engine/cloud/SigV4Signer.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "engine/storage/FileSystem.h"

namespace engine {

namespace {

constexpr const char* kSource = "ObjectStore";
// Used twice: as the byte limit PutObject sets on its web request, and as the most that Read
// passes to the error parser. The second matters for listings, whose own limit is
// ListObjectsParser::kMaxDocumentBytes.
constexpr std::size_t kMaxErrorBodyBytes = 64 * 1024;

using Clock = std::chrono::system_clock;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Bucket names that work as the first label of a TLS host name.
bool HostCompatibleBucket(std::string_view bucket) {
    // 63 is the longest DNS label. Dots are refused below because a TLS wildcard covers one label
    // only: "game-assets" passes, while "game.assets" falls back to path-style. The size test
    // comes first so that front() and back() never see an empty name.
    if (bucket.size() < 3 || bucket.size() > 63 || bucket.front() == '-' || bucket.back() == '-') return false;
    return std::all_of(bucket.begin(), bucket.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

struct Endpoint {
    std::string scheme;
    std::string host;  // with a non-default port
};

// Splits a configured endpoint into lower-case scheme and authority, or says what is wrong with
// it. Under https the authority "Store:443" becomes "store"; under http it stays "store:443",
// because 443 is not that scheme's default.
Result<Endpoint> ParseEndpoint(std::string_view url) {
    const auto bad = [&](const std::string& why) {
        return Error{"content.s3_endpoint \"" + std::string(url) + "\" " + why};
    };
    const auto sep = url.find("://");
    if (sep == std::string_view::npos) return bad("is not scheme://host[:port]");
    Endpoint out{Lower(url.substr(0, sep)), {}};
    if (out.scheme != "http" && out.scheme != "https") return bad("must use http or https");
    std::string_view rest = url.substr(sep + 3);
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.empty()) return bad("has no host");
    // Trailing slashes are already gone, so a slash found here means a real path. Left in, it
    // would become part of the host text that is signed and sent.
    if (rest.find_first_of("/?#@ ") != std::string_view::npos) return bad("must be scheme://host[:port] only");
    std::string authority = Lower(rest);
    // Curl leaves a scheme's default port out of Host; the signature must see the same text.
    const std::string defaultPort = out.scheme == "https" ? ":443" : ":80";
    // The strict comparison keeps the trim from leaving an empty host.
    if (authority.size() > defaultPort.size() && authority.ends_with(defaultPort)) {
        authority.resize(authority.size() - defaultPort.size());
    }
    out.host = std::move(authority);
    return out;
}

// Refusals that a new set of keys may cure. Other codes, such as AccessDenied, are left out so
// that they do not throw away keys that still work.
bool IsCredentialRefusal(const std::string& code) {
    return code == "ExpiredToken" || code == "InvalidToken" || code == "TokenRefreshRequired" ||
           code == "InvalidAccessKeyId";
}

// What Read hands back once there is an HTTP answer, whatever its status. The body is kept whole,
// since the listing parser needs it after Read returns.
struct Answer {
    ObjectStoreResponse response;
    std::string body;
};

}  // namespace

// Everything a request needs after the call that started it has returned. The store and each
// pending callback share ownership, so it must not refer back to the store.
struct S3ObjectStore::Context {
    S3Settings settings;
    std::shared_ptr<CredentialsProvider> credentials;
    SigV4Signer signer{"us-east-1"};
    Endpoint endpoint;
    bool virtualHosted = false;

    Clock::time_point Now() const { return settings.clock ? settings.clock() : Clock::now(); }

    // Builds the address with the key still unencoded; the signer does the encoding. For bucket
    // "assets" and key "a/b.bin", virtual-hosted gives the path "/a/b.bin" and puts the bucket in
    // the host, while path-style gives "/assets/a/b.bin". An empty key gives "/" or "/assets".
    S3Target Target(std::string_view key) const {
        if (virtualHosted) {
            return {endpoint.scheme, settings.bucket + "." + endpoint.host, "/" + std::string(key)};
        }
        std::string path = "/" + settings.bucket;
        if (!key.empty()) path += "/" + std::string(key);
        return {endpoint.scheme, endpoint.host, std::move(path)};
    }

    // Signs and queues one request; `onAnswer` runs in Poll with the request done.
    template <typename Op>
    void Send(const std::shared_ptr<Op>& op, SigV4Request request, const AwsCredentials& keys,
              std::vector<std::uint8_t> body, std::size_t maxBytes,
              std::function<void(Op&, WebRequest&, double)> onAnswer) const {
        // Signing waits until the keys have arrived, so the signed time is that of sending and not
        // of the caller's request.
        const SigV4Signature signature = signer.Sign(request, keys, Now());
        // The signer's own encoded target goes into the URL. Encoding the path again here would
        // send something other than what was signed.
        const std::string url = endpoint.scheme + "://" + request.host + signature.target;
        auto web = WebRequest::Create(request.method, url);
        for (const auto& [name, value] : signature.headers) web->SetRequestHeader(name, value);
        // Read before the body is moved into the request below; the time-out still needs the size
        // afterwards.
        const double bodyBytes = static_cast<double>(body.size());
        if (request.method == "PUT") web->SetBody(std::move(body));
        web->SetMaxBytes(maxBytes);
        web->SetFollowRedirects(false);  // the signature and session token must not follow a redirect
        // The time-out covers the whole transfer: an upload gets a second more per 100 KB.
        const double seconds = settings.timeoutSeconds;
        // With 30 s configured, an upload of 5,000,000 bytes gets 30 + 50 = 80 s. Zero must stay
        // zero: adding the upload share would turn "no time-out" into a short one.
        web->SetTimeout(seconds > 0 ? seconds + bodyBytes / 100e3 : 0);
        const double started = WebRequestManager::RealNow();
        // The operation is given the request through KeepAlive, so a strong pointer back to the
        // operation here would form a cycle that keeps both alive. If the operation is gone by the
        // time the answer comes, the answer is dropped.
        web->SetOnComplete([weak = std::weak_ptr<Op>(op), onAnswer = std::move(onAnswer), started](WebRequest& r) {
            if (auto live = weak.lock()) onAnswer(*live, r, started);
        });
        op->KeepAlive(web);
        web->Send();
    }

    // Common reading of an answer: nullopt with `out` filled, or the error to fail with.
    std::optional<ObjectStoreError> Read(const char* operation, WebRequest& r, double started, std::size_t sent,
                                         Answer& out) const {
        std::string body = r.text();
        // Metrics are logged before any outcome is judged, so requests that got no answer are
        // counted too. The caller passes `sent` because the body has long been moved into the
        // request.
        ObjectStoreLog::LogMetrics(settings.log, kSource, operation, r.responseCode(),
                                   WebRequestManager::RealNow() - started, sent, body.size());
        // The redacted form is the one for error texts and warnings, which leave this class.
        const std::string where = ObjectStoreLog::Redact(r.url());
        // Returns before LogResponse, as there is no response to log.
        if (r.result() == WebRequestResult::ConnectionError) {
            return ObjectStoreError{ObjectStoreErrorKind::Network,
                                    std::string(operation) + " " + where + ": " + r.error()};
        }
        ObjectStoreLog::LogResponse(settings.log, kSource, std::string(r.method()) + " " + operation, r.url(),
                                    r.responseCode(), body);
        // An answer arrived but could not be taken in, so this is a Service error whatever the
        // status was.
        if (r.result() == WebRequestResult::DataProcessingError) {
            return ObjectStoreError{ObjectStoreErrorKind::Service,
                                    std::string(operation) + " " + where + ": " + r.error()};
        }
        // From here on the result is nullopt even for a 403 or 500. Callers must look at
        // response.succeeded() before they trust the body.
        out.response.httpStatus = r.responseCode();
        out.response.statusName = HttpStatusName(r.responseCode());
        out.response.requestId = r.GetResponseHeader("x-amz-request-id");
        if (!out.response.succeeded()) {
            const auto info = ListObjectsParser::ParseError(std::string_view(body).substr(0, kMaxErrorBodyBytes));
            out.response.errorCode = info.code;
            out.response.errorMessage = ObjectStoreLog::Redact(info.message);
            // The header wins; the id from the error body only fills a gap.
            if (out.response.requestId.empty()) out.response.requestId = info.requestId;
            // Only the stored keys are dropped. The current operation still ends with the refusal,
            // and nothing is retried here.
            if (IsCredentialRefusal(info.code)) credentials->Invalidate();
            std::string line = std::string(kSource) + ": " + operation + " " + where + " answered " +
                               std::to_string(out.response.httpStatus) + " " + out.response.statusName;
            if (!info.code.empty()) line += " " + info.code;
            // The cut to 512 applies to the log line alone; the response keeps the full redacted
            // message.
            if (!out.response.errorMessage.empty())
                line += ": " + ObjectStoreLog::Truncate(out.response.errorMessage, 512);
            Debug::LogWarning(line);
        }
        out.body = std::move(body);
        return std::nullopt;
    }
};

Result<std::unique_ptr<S3ObjectStore>> S3ObjectStore::Create(S3Settings settings,
                                                             std::shared_ptr<CredentialsProvider> credentials) {
    if (!credentials) return Error{"the S3 store needs credentials"};
    if (settings.bucket.empty()) return Error{"content.bucket is not set"};
    // A slash would add a path segment in path-style addresses. The cast matters where char is
    // signed: bytes from 0x80 up would be negative and count as control characters. Names that
    // pass but do not suit a host name are still accepted and addressed path-style.
    if (settings.bucket.size() > 255 || std::any_of(settings.bucket.begin(), settings.bucket.end(), [](char c) {
            return c == '/' || static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
        })) {
        return Error{"content.bucket \"" + settings.bucket + "\" is not a bucket name"};
    }
    // An explicitly empty region would leave a gap in both the AWS host name and the signing
    // scope.
    if (settings.region.empty()) settings.region = "us-east-1";

    auto context = std::make_shared<Context>();
    if (settings.endpoint.empty()) {
        // Set only for AWS. With a configured endpoint the flag keeps its default of false, so the
        // bucket goes into the path.
        context->virtualHosted = HostCompatibleBucket(settings.bucket);
        context->endpoint = {"https", "s3." + Lower(settings.region) + ".amazonaws.com"};
    } else {
        auto endpoint = ParseEndpoint(settings.endpoint);
        if (!endpoint) return Error{endpoint.error()};
        context->endpoint = std::move(*endpoint);
    }
    // Must come before the settings are moved away on the next line, since the region is read from
    // them.
    context->signer = SigV4Signer(settings.region, "s3");
    context->settings = std::move(settings);
    context->credentials = std::move(credentials);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<S3ObjectStore>(new S3ObjectStore(std::move(context)));
}

S3ObjectStore::S3ObjectStore(std::shared_ptr<Context> context) : context_(std::move(context)) {}

S3ObjectStore::~S3ObjectStore() = default;

S3Target S3ObjectStore::TargetFor(std::string_view key) const { return context_->Target(key); }

// Gives the reason a key cannot be used, before any credentials are fetched. PutObject calls it;
// listing prefixes are not held to it.
Result<void> S3ObjectStore::CheckKey(std::string_view key) {
    if (key.empty()) return Error{"empty object key"};
    if (key.size() > kMaxKeyBytes) {
        return Error{"object key of " + std::to_string(key.size()) + " bytes is longer than " +
                     std::to_string(kMaxKeyBytes)};
    }
    if (!ListObjectsParser::IsValidUtf8(key)) return Error{"object key is not UTF-8"};
    std::size_t start = 0;
    // Visits the parts between slashes. For "a/b", `end` is 1 and then 3 (npos clamped to the
    // size), and `start` becomes 4, which stops the loop. For "a/../b" the second part is ".." and
    // the key is refused. Empty parts, as in "a//b" or after a final slash, are allowed.
    while (start <= key.size()) {
        const auto end = std::min(key.find('/', start), key.size());
        const auto part = key.substr(start, end - start);
        if (part == "." || part == "..") return Error{"object key has a \".\" or \"..\" segment"};
        start = end + 1;
    }
    return Ok();
}

std::string S3ObjectStore::Describe() const {
    const auto& s = context_->settings;
    return "s3://" + s.bucket + " (" + s.region +
           (s.endpoint.empty() ? "" : ", " + context_->endpoint.scheme + "://" + context_->endpoint.host) + ")";
}

void S3ObjectStore::SetLogOptions(const ObjectStoreLogOptions& options) {
    // Pending requests share this Context and read the log options when their answer arrives, so a
    // change reaches them too.
    context_->settings.log = options;
    context_->credentials->SetLogOptions(options);
}

std::shared_ptr<ListObjectsOperation> S3ObjectStore::ListObjects(std::string_view prefix) {
    // Only the length is checked, because a prefix need not be a valid key; an empty one asks for
    // the whole bucket. Problems found early come back as a failed operation, so callers handle
    // them like any later failure.
    if (prefix.size() > kMaxKeyBytes) {
        return ListObjectsOperation::Failed(
            {ObjectStoreErrorKind::Service, "listing prefix is longer than 1024 bytes"});
    }
    auto op = ListObjectsOperation::Create();
    auto keysOp = context_->credentials->GetCredentials();
    // Ties the credentials request to the listing. Its callback holds the listing weakly, for the
    // same reason as in Send.
    op->KeepAlive(keysOp);
    keysOp->OnComplete(
        [weak = std::weak_ptr(op), context = context_, prefix = std::string(prefix)](const CredentialsOperation& keys) {
            auto live = weak.lock();
            if (!live) return;
            if (!keys.ok()) return live->Fail(keys.error());

            const S3Target target = context->Target("");
            SigV4Request request;
            request.method = "GET";
            request.host = target.host;
            request.path = target.path;
            // The url encoding lets keys with characters that XML cannot carry survive the trip.
            // The order of the pairs is free, since the signer sorts them.
            request.query = {{"list-type", "2"}, {"prefix", prefix}, {"encoding-type", "url"}};
            context->Send<ListObjectsOperation>(
                live, std::move(request), keys.value(), {}, ListObjectsParser::kMaxDocumentBytes,
                [context, prefix](ListObjectsOperation& op, WebRequest& r, double started) {
                    Answer answer;
                    if (auto error = context->Read("ListObjectsV2", r, started, 0, answer)) return op.Fail(*error);
                    ListObjectsResult result;
                    result.prefix = prefix;
                    result.response = std::move(answer.response);
                    // A refused listing completes with no objects, which looks like an empty
                    // bucket unless the caller checks the response.
                    if (!result.response.succeeded()) return op.Complete(std::move(result));
                    // Reached only with a success status, so a parse error means the body was not
                    // a usable listing.
                    auto page = ListObjectsParser::Parse(answer.body);
                    if (!page) {
                        return op.Fail(
                            {ObjectStoreErrorKind::Service,
                             "ListObjectsV2 of \"" + ObjectStoreLog::Printable(prefix, 200) + "\": " + page.error()});
                    }
                    result.objects = std::move(page->objects);
                    result.truncated = page->truncated;
                    result.rejectedKeys = page->rejectedKeys;
                    // Truncation and rejected entries are reported in the result as well as the
                    // log; the objects that were read are still delivered.
                    if (result.truncated) {
                        Debug::LogWarning(std::string(kSource) + ": the listing of \"" +
                                          ObjectStoreLog::Printable(prefix, 200) + "\" was truncated after " +
                                          std::to_string(result.objects.size()) + " keys; it is not continued");
                    }
                    if (result.rejectedKeys > 0) {
                        Debug::LogWarning(std::string(kSource) + ": the listing of \"" +
                                          ObjectStoreLog::Printable(prefix, 200) + "\" had " +
                                          std::to_string(result.rejectedKeys) + " unusable entries; they were skipped");
                    }
                    op.Complete(std::move(result));
                });
        });
    return op;
}

std::shared_ptr<PutObjectOperation> S3ObjectStore::PutObject(PutObjectRequest put) {
    if (auto valid = CheckKey(put.key); !valid) {
        return PutObjectOperation::Failed({ObjectStoreErrorKind::Service, "PutObject: " + valid.error()});
    }
    // A file takes precedence over put.body and replaces it. It is read in full, on the calling
    // thread, before the keys are requested, so later changes to the file do not affect the
    // upload.
    if (!put.file.empty()) {
        auto bytes = FileSystem::ReadAll(put.file, kMaxPutBytes);
        if (!bytes) return PutObjectOperation::Failed({ObjectStoreErrorKind::Service, "PutObject: " + bytes.error()});
        put.body.assign(bytes->begin(), bytes->end());
    } else if (put.body.size() > kMaxPutBytes) {
        return PutObjectOperation::Failed({ObjectStoreErrorKind::Service, "PutObject: the body is larger than " +
                                                                              std::to_string(kMaxPutBytes) + " bytes"});
    }

    auto op = PutObjectOperation::Create();
    auto keysOp = context_->credentials->GetCredentials();
    op->KeepAlive(keysOp);
    // The lambda owns the request and is mutable so that the body can be moved on to Send instead
    // of copied. It therefore relies on being run once.
    keysOp->OnComplete(
        [weak = std::weak_ptr(op), context = context_, put = std::move(put)](const CredentialsOperation& keys) mutable {
            auto live = weak.lock();
            if (!live) return;
            if (!keys.ok()) return live->Fail(keys.error());

            const S3Target target = context->Target(put.key);
            SigV4Request request;
            request.method = "PUT";
            request.host = target.host;
            request.path = target.path;
            // The hash, and the size below, must be taken before the body is moved into Send.
            request.payloadHash = SigV4Signer::Sha256Hex(put.body);
            // Headers listed here are signed as well as sent, so nothing may alter them
            // afterwards.
            request.headers.emplace_back("Content-Type",
                                         put.contentType.empty() ? "application/octet-stream" : put.contentType);
            if (!put.cannedAcl.empty()) request.headers.emplace_back("x-amz-acl", put.cannedAcl);
            const std::size_t sent = put.body.size();
            context->Send<PutObjectOperation>(
                live, std::move(request), keys.value(), std::move(put.body), kMaxErrorBodyBytes,
                [context, key = put.key, sent](PutObjectOperation& op, WebRequest& r, double started) {
                    Answer answer;
                    if (auto error = context->Read("PutObject", r, started, sent, answer)) return op.Fail(*error);
                    // Reached for any HTTP status that Read accepted: a refused upload also
                    // completes, and the caller tells it apart by the response.
                    PutObjectResult result;
                    result.response = std::move(answer.response);
                    result.key = key;
                    std::string etag = r.GetResponseHeader("ETag");
                    // Strips the quotes that are part of the header's syntax: "\"abc\"" becomes
                    // "abc". The size test stops a lone quote from matching both ends, and a weak
                    // tag starting with W/ is left as it is.
                    if (etag.size() >= 2 && etag.front() == '"' && etag.back() == '"')
                        etag = etag.substr(1, etag.size() - 2);
                    result.etag = std::move(etag);
                    result.versionId = r.GetResponseHeader("x-amz-version-id");
                    op.Complete(std::move(result));
                });
        });
    return op;
}

}  // namespace engine
