/*
 * Fetches temporary signing keys over JSON calls and caches them until they near expiry.
 * GetCredentials answers from the cache, joins the running fetch or starts one; Start then goes
 * through GetId, unless an identity is known, to RequestCredentials. Both calls go out through
 * Post and come back through OnAnswer, which handles the failures they have in common before
 * passing the JSON on. All of it works on one State, shared by the provider and the callbacks, and
 * a fetch ends either in FailFetch or at the end of RequestCredentials, where inflight is cleared.
 */
#include "engine/cloud/IdentityPoolCredentials.h"

#include <time.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/cloud/ObjectStoreLog.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"

namespace engine {

namespace {

constexpr const char* kSource = "IdentityPool";
constexpr const char* kContentType = "application/x-amz-json-1.1";
constexpr const char* kTargetPrefix = "AWSCognitoIdentityService.";

using Json = nlohmann::json;
using Clock = std::chrono::system_clock;

// A missing field and one that is not a string both give an empty string, so callers check only
// for empty.
std::string StringField(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "__type" may carry a namespace ("com.amazonaws...#ResourceNotFoundException").
std::string ServiceErrorCode(const Json& body) {
    std::string type = StringField(body, "__type");
    const auto hash = type.rfind('#');
    return hash == std::string::npos ? type : type.substr(hash + 1);
}

// Takes a JSON number or a string that is a number from end to end: "1700000000.5" passes,
// "1700000000x" does not, because stod stops before the x. Zero, negative and non-finite values
// give nullopt, which RequestCredentials treats as a missing expiration.
std::optional<Clock::time_point> EpochSeconds(const Json& value) {
    double seconds = 0;
    if (value.is_number()) {
        seconds = value.get<double>();
    } else if (value.is_string()) {
        try {
            std::size_t used = 0;
            const std::string text = value.get<std::string>();
            seconds = std::stod(text, &used);
            // stod accepts trailing text, so the count of characters used has to be compared.
            if (used != text.size()) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 1e11) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// An HTTP Date ("Wed, 23 Dec 2026 04:25:48 GMT").
std::optional<Clock::time_point> HttpDate(const std::string& text) {
    // Zeroed first, because strptime sets only the fields it parses.
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0') return std::nullopt;
    // timegm reads the fields as UTC; mktime would shift the result by the device's time zone.
    return Clock::from_time_t(timegm(&tm));
}

}  // namespace

// Held through a shared_ptr so that request callbacks can own it independently of the provider.
struct IdentityPoolCredentials::State : std::enable_shared_from_this<State> {
    IdentityPoolSettings settings;
    std::string url;
    std::string identityId;
    // A failed fetch leaves this as it was; Fresh decides whether it may still be used.
    std::optional<AwsCredentials> cached;
    Clock::time_point fetchedAt{};
    // Set exactly while a fetch runs, across both calls; it is what later callers share.
    std::shared_ptr<CredentialsOperation> inflight;
    int fetches = 0;
    std::optional<Clock::time_point> answerDate;  // the service's clock when it answered

    using JsonCallback = std::function<void(const Json&)>;

    Clock::time_point Now() const { return settings.clock ? settings.clock() : Clock::now(); }

    // Keys valid for 3600 s have a quarter of 900 s, capped to 300 s, so they serve for 3300 s;
    // keys valid for 600 s are renewed 150 s ahead, after 450 s. The lower bound of zero covers
    // keys that had already expired on arrival, whose lifetime is negative.
    bool Fresh(Clock::time_point now) const {
        if (!cached) return false;
        if (!cached->expiration) return true;
        const auto lifetime = *cached->expiration - fetchedAt;
        const Clock::duration ahead =
            std::max(Clock::duration::zero(), std::min<Clock::duration>(kMaxRefreshAhead, lifetime / 4));
        return now < *cached->expiration - ahead;
    }

    void FailFetch(ObjectStoreErrorKind kind, std::string message) {
        Debug::LogWarning(std::string(kSource) + ": " + message);
        // Cleared before the operation fails, so that a caller asking again in response starts a
        // new fetch instead of getting the finished one.
        auto op = std::move(inflight);
        inflight.reset();
        if (op) op->Fail({kind, std::move(message)});
    }

    void Post(const std::string& call, const Json& body, JsonCallback onAnswer) {
        const std::string text = body.dump();
        auto request = WebRequest::Post(url, text, kContentType);
        request->SetRequestHeader("X-Amz-Target", kTargetPrefix + call);
        request->SetMaxBytes(kMaxResponseBytes);
        request->SetFollowRedirects(false);  // the credentials answer must come from the identity service itself
        request->SetTimeout(settings.timeoutSeconds);
        const double started = WebRequestManager::RealNow();
        const std::size_t sent = text.size();
        // Owning the state here is also what keeps the plain this pointers captured by the
        // onAnswer lambdas valid.
        request->SetOnComplete([self = shared_from_this(), call, onAnswer = std::move(onAnswer), started,
                                sent](WebRequest& r) { self->OnAnswer(r, call, onAnswer, started, sent); });
        if (inflight) inflight->KeepAlive(request);
        request->Send();
    }

    // The order matters: metrics are logged for failed calls too, transport errors return before
    // the body is parsed, and onAnswer sees only a 200 answer holding a JSON object.
    void OnAnswer(WebRequest& r, const std::string& call, const JsonCallback& onAnswer, double started,
                  std::size_t sent) {
        const std::string text = r.text();
        ObjectStoreLog::LogMetrics(settings.log, kSource, call, r.responseCode(),
                                   WebRequestManager::RealNow() - started, sent, text.size());
        if (r.result() == WebRequestResult::ConnectionError) {
            return FailFetch(ObjectStoreErrorKind::Network, call + " failed: " + r.error());
        }
        ObjectStoreLog::LogResponse(settings.log, kSource, "POST " + call, url, r.responseCode(), text);
        if (r.result() == WebRequestResult::DataProcessingError) {
            return FailFetch(ObjectStoreErrorKind::Service, call + ": " + r.error());
        }
        // With exceptions off, a body that is not JSON gives a discarded value for which is_object
        // is false, so an HTML error page still produces a message with the status.
        const Json answer = Json::parse(text, nullptr, false);
        if (r.responseCode() != 200) {
            const std::string code = answer.is_object() ? ServiceErrorCode(answer) : std::string();
            std::string message = answer.is_object() ? StringField(answer, "message") : std::string();
            if (message.empty() && answer.is_object()) message = StringField(answer, "Message");
            // The identity may have been removed from the pool: ask for a new one next time.
            if (code == "ResourceNotFoundException" || code == "NotAuthorizedException") identityId.clear();
            std::string what =
                call + " answered " + std::to_string(r.responseCode()) + " " + HttpStatusName(r.responseCode());
            if (!code.empty()) what += " " + code;
            // Redacted before it is shortened, since a cut through a secret could leave a piece
            // that no longer matches.
            if (!message.empty()) what += ": " + ObjectStoreLog::Truncate(ObjectStoreLog::Redact(message), 512);
            return FailFetch(ObjectStoreErrorKind::Service, what);
        }
        if (!answer.is_object()) return FailFetch(ObjectStoreErrorKind::Service, call + " answer is not a JSON object");
        // Must be set before onAnswer runs, which measures the key lifetime against it. A missing
        // or unreadable Date resets it to nullopt, so a date from the earlier GetId answer is not
        // reused.
        answerDate = HttpDate(r.GetResponseHeader("Date"));
        onAnswer(answer);
    }

    void Start() {
        if (!identityId.empty()) return RequestCredentials();
        Post("GetId", Json{{"IdentityPoolId", settings.poolId}}, [this](const Json& answer) {
            identityId = StringField(answer, "IdentityId");
            if (identityId.empty()) return FailFetch(ObjectStoreErrorKind::Service, "GetId answer has no IdentityId");
            RequestCredentials();
        });
    }

    void RequestCredentials() {
        Post("GetCredentialsForIdentity", Json{{"IdentityId", identityId}}, [this](const Json& answer) {
            const auto it = answer.find("Credentials");
            if (it == answer.end() || !it->is_object()) {
                return FailFetch(ObjectStoreErrorKind::Service, "GetCredentialsForIdentity answer has no Credentials");
            }
            AwsCredentials keys;
            keys.accessKeyId = StringField(*it, "AccessKeyId");
            keys.secretAccessKey = StringField(*it, "SecretKey");
            keys.sessionToken = StringField(*it, "SessionToken");
            const auto expiration = it->find("Expiration");
            if (expiration != it->end()) keys.expiration = EpochSeconds(*expiration);
            // An incomplete answer is refused as a whole, before it can touch the cache.
            if (keys.accessKeyId.empty() || keys.secretAccessKey.empty() || keys.sessionToken.empty() ||
                !keys.expiration) {
                return FailFetch(ObjectStoreErrorKind::Service,
                                 "GetCredentialsForIdentity answer lacks a key, secret, token or expiration");
            }
            ObjectStoreLog::RegisterSecret(keys.accessKeyId);
            ObjectStoreLog::RegisterSecret(keys.secretAccessKey);
            ObjectStoreLog::RegisterSecret(keys.sessionToken);
            // Example: the answer's Date is 12:00, the keys expire at 13:00 and this device shows
            // 11:50. The lifetime is one hour, so the stored expiration becomes 12:50 on the
            // device's clock. Without a Date the service's expiration is used unchanged.
            fetchedAt = Now();
            // The lifetime is measured on the service's clock, so a device clock that is off
            // neither keeps stale keys nor throws fresh ones away.
            if (answerDate) keys.expiration = fetchedAt + (*keys.expiration - *answerDate);
            ++fetches;
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*keys.expiration - fetchedAt).count();
            Debug::Log(std::string(kSource) + ": new credentials, valid for " + std::to_string(seconds) + " s");
            // Copied here because the operation below takes keys by move.
            cached = keys;
            auto op = std::move(inflight);
            inflight.reset();
            if (op) op->Complete(std::move(keys));
        });
    }
};

IdentityPoolCredentials::IdentityPoolCredentials(IdentityPoolSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    // A fetch keeps its state alive until it ends, so it must always end.
    if (state_->settings.timeoutSeconds <= 0) state_->settings.timeoutSeconds = 30;
    std::string base = state_->settings.endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) base = "https://cognito-identity." + state_->settings.region + ".amazonaws.com";
    state_->url = base + "/";
}

IdentityPoolCredentials::~IdentityPoolCredentials() = default;

// Usable keys win over everything else, then a running fetch is shared, and only then is the pool
// id needed.
std::shared_ptr<CredentialsOperation> IdentityPoolCredentials::GetCredentials() {
    if (state_->Fresh(state_->Now())) return CredentialsOperation::Completed(*state_->cached);
    if (state_->inflight) return state_->inflight;
    if (state_->settings.poolId.empty()) {
        return CredentialsOperation::Failed({ObjectStoreErrorKind::Service, "no identity pool is configured"});
    }
    auto op = CredentialsOperation::Create();
    // Has to be set before Start, because Post attaches its request to it and the end of the fetch
    // completes it. The local op is returned since inflight may be cleared by then.
    state_->inflight = op;
    state_->Start();
    return op;
}

// Drops only the keys. The identity stays, so the next fetch needs one call, and a fetch already
// running is not cancelled: its keys will be cached when they arrive.
void IdentityPoolCredentials::Invalidate() { state_->cached.reset(); }

// Also affects a fetch in progress, because OnAnswer reads the options when the answer comes in.
void IdentityPoolCredentials::SetLogOptions(const ObjectStoreLogOptions& options) { state_->settings.log = options; }

// Becomes empty again when the service answers ResourceNotFoundException or
// NotAuthorizedException, until GetId succeeds anew.
std::string IdentityPoolCredentials::identityId() const { return state_->identityId; }

std::string IdentityPoolCredentials::endpointUrl() const { return state_->url; }

// Answers refused for an error or a missing field are not counted.
int IdentityPoolCredentials::credentialFetches() const { return state_->fetches; }

}  // namespace engine
