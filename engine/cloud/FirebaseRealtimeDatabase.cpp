/*
 * Reads and changes single integers in the realtime database through web requests. Create checks
 * and normalizes the settings, which the database object then shares, unchanging, with the
 * requests it starts. StartRead sends one GET and completes its task from the callback.
 * StartTransaction hands over to a Transaction, which goes through SendRead, OnRead, SendWrite and
 * OnWrite, and back to SendWrite when another writer came first. Both turn answers into values
 * with ParseValue and failed requests into text with FailureText.
 */
#include "engine/cloud/FirebaseRealtimeDatabase.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace {

using Options = FirebaseRealtimeDatabase::Options;

constexpr size_t kMaxServerErrorChars = 200;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Blanks the token in its raw form and then in the encoded form that Address uses. An empty token
// returns early, because an empty search string matches everywhere and the loop would never end.
std::string MaskText(const Options& options, std::string_view text) {
    std::string out(text);
    if (options.auth.empty()) return out;
    for (const std::string& secret : {options.auth, RealtimeDatabaseKeys::UrlQueryValue(options.auth)}) {
        // The search resumes 3 characters on, just past the inserted mask, so a token made of
        // asterisks cannot match its own replacement forever.
        for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3)) {
            out.replace(at, secret.size(), "***");
        }
    }
    return out;
}

// An empty key list addresses the root: the base address followed by /.json.
std::string Address(const Options& options, const std::vector<std::string>& keys, bool withToken) {
    std::string url = options.url + "/";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) url += '/';
        url += RealtimeDatabaseKeys::UrlPathSegment(keys[i]);
    }
    url += ".json";
    if (withToken && !options.auth.empty()) url += "?auth=" + RealtimeDatabaseKeys::UrlQueryValue(options.auth);
    return url;
}

// The value of an answer: null (nothing there) or an integer; anything else is an error.
Result<std::optional<int64_t>> ParseValue(const std::string& body, const std::string& path) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) return Error{"the answer for \"" + path + "\" is not JSON"};
    if (json.is_null()) return std::optional<int64_t>();
    // The parser stores non-negative integers as unsigned, and is_number_integer holds for both
    // kinds, so this line takes the negative ones and the next check those up to
    // 9223372036854775807. A larger unsigned value falls through to the error.
    if (json.is_number_integer() && !json.is_number_unsigned()) return std::optional<int64_t>(json.get<int64_t>());
    if (json.is_number_unsigned() && json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return std::optional<int64_t>(static_cast<int64_t>(json.get<uint64_t>()));
    }
    if (json.is_number_float()) {
        const double d = json.get<double>();
        // Whole numbers written as floats count too: 1e3 gives 1000, while 2.5 is refused. The
        // 9.0e18 bound stays below 2^63 (about 9.22e18), from where the cast would be undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) return std::optional<int64_t>(static_cast<int64_t>(d));
    }
    return Error{"\"" + path + "\" does not hold an integer"};
}

// "HTTP/1.1 401 Unauthorized (Permission denied)": the status and the server's own reason.
std::string FailureText(const WebRequest& request) {
    std::string text = request.error().empty() ? std::string(ToString(request.result())) : request.error();
    // Only an error status is searched for a reason; a body that is not JSON, or has no string
    // under "error", leaves the text as it is.
    if (request.responseCode() < 400) return text;
    const auto json = nlohmann::json::parse(request.text(), nullptr, false);
    if (json.is_object() && json.contains("error") && json["error"].is_string()) {
        std::string reason = json["error"].get<std::string>();
        if (reason.size() > kMaxServerErrorChars) reason = reason.substr(0, kMaxServerErrorChars) + "...";
        text += " (" + RealtimeDatabaseKeys::Printable(reason) + ")";
    }
    return text;
}

// One transaction's requests, from the first read to the commit or the failure.
class Transaction : public std::enable_shared_from_this<Transaction> {
public:
    Transaction(std::shared_ptr<const Options> options, std::vector<std::string> keys,
                RealtimeDatabaseReference::TransactionFunction fn, std::shared_ptr<RealtimeDatabaseTask> task)
        : options_(std::move(options)), keys_(std::move(keys)), fn_(std::move(fn)), task_(std::move(task)) {}

    // The object must already be owned by a shared_ptr, because Send calls shared_from_this.
    void SendRead() {
        ++attempts_;
        request_ = WebRequest::Get(Address(*options_, keys_, true));
        request_->SetRequestHeader("X-Firebase-ETag", "true");
        Send([](Transaction& self, WebRequest& answer) { self.OnRead(answer); });
    }

private:
    void Send(void (*next)(Transaction&, WebRequest&)) {
        request_->SetTimeout(options_->timeoutSeconds).SetMaxBytes(options_->maxResponseBytes);
        // The request holds this transaction until its callback has run; the cycle ends there.
        request_->SetOnComplete([self = shared_from_this(), next](WebRequest& answer) { next(*self, answer); });
        request_->Send();
    }

    void OnRead(WebRequest& answer) {
        if (answer.result() != WebRequestResult::Success) return Fail("read: " + FailureText(answer));
        auto current = ParseValue(answer.text(), task_->path());
        if (!current) return Fail(current.error());
        etag_ = answer.GetResponseHeader("ETag");
        // Without an ETag the write could not be made conditional and might overwrite another
        // writer's value.
        if (etag_.empty()) return Fail("the server sent no ETag for \"" + task_->path() + "\"");
        SendWrite(*current);
    }

    // Runs the function on the value last seen, or nullopt when nothing is stored. Each conflict
    // can lead back here, so the function may run up to maxAttempts times and should have no side
    // effects that must happen once.
    void SendWrite(std::optional<int64_t> current) {
        try {
            next_ = fn_(current);
        } catch (...) {
            // Keeps an exception from unwinding through the web request's callback; the task still
            // completes, with an error.
            return Fail("the transaction function failed");
        }
        const std::string body = std::to_string(next_);
        request_ = WebRequest::Put(Address(*options_, keys_, true), std::vector<uint8_t>(body.begin(), body.end()),
                                   "application/json");
        request_->SetRequestHeader("if-match", etag_);
        Send([](Transaction& self, WebRequest& answer) { self.OnWrite(answer); });
    }

    void OnWrite(WebRequest& answer) {
        if (answer.result() == WebRequestResult::Success) return Finish(std::optional<int64_t>(next_));
        // Such a failure does not prove that nothing was written: after a time-out the server may
        // have stored the value, and a retry could apply the function twice.
        if (answer.responseCode() != 412) return Fail("write: " + FailureText(answer));
        // Someone else wrote first: the answer holds what is there now and its ETag.
        if (attempts_ >= options_->maxAttempts) {
            return Fail("gave up after " + std::to_string(attempts_) + " attempts: \"" + task_->path() +
                        "\" kept changing under other writers");
        }
        auto current = ParseValue(answer.text(), task_->path());
        etag_ = answer.GetResponseHeader("ETag");
        // A conflict answer without a usable integer or ETag leads to a fresh read, which counts
        // itself, so the increment must stay below this line. Either way attempts_ goes from 1 to
        // 2.
        if (!current || etag_.empty()) return SendRead();
        ++attempts_;
        SendWrite(*current);
    }

    void Fail(const std::string& error) {
        const std::string masked = MaskText(*options_, error);
        Debug::LogWarning("RealtimeDatabase: transaction on \"" + task_->path() + "\" failed: " + masked);
        Finish(Error{masked});
    }

    void Finish(Result<std::optional<int64_t>> outcome) {
        // Lets go of the request before the task's callbacks run.
        request_.reset();
        task_->Complete(std::move(outcome), attempts_);
    }

    std::shared_ptr<const Options> options_;
    std::vector<std::string> keys_;
    RealtimeDatabaseReference::TransactionFunction fn_;
    std::shared_ptr<RealtimeDatabaseTask> task_;
    std::shared_ptr<WebRequest> request_;
    std::string etag_;
    int64_t next_ = 0;
    int attempts_ = 0;
};

}  // namespace

Result<std::shared_ptr<FirebaseRealtimeDatabase>> FirebaseRealtimeDatabase::Create(Options options) {
    // Refers into the by-value options, so the trimming below changes what gets stored.
    std::string& url = options.url;
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) {
        return Error{"the realtime database address must start with https:// or http://"};
    }
    // Address appends the path and its own ?auth= to this text, so an earlier ? or # would swallow
    // the path.
    if (url.find_first_of("?#") != std::string::npos) {
        return Error{"the realtime database address must not carry a query or fragment"};
    }
    while (url.size() > 8 && url.back() == '/') url.pop_back();
    if (options.maxAttempts < 1) options.maxAttempts = 1;
    return std::make_shared<FirebaseRealtimeDatabase>(Token{}, std::make_shared<const Options>(std::move(options)));
}

// Public so that make_shared can call it; Create passes the private Token once the options are
// checked.
FirebaseRealtimeDatabase::FirebaseRealtimeDatabase(Token, std::shared_ptr<const Options> options)
    : options_(std::move(options)) {}

std::string FirebaseRealtimeDatabase::DisplayAddress(const std::vector<std::string>& keys) const {
    return Address(*options_, keys, false);
}

std::string FirebaseRealtimeDatabase::Mask(std::string_view text) const { return MaskText(*options_, text); }

void FirebaseRealtimeDatabase::StartTransaction(std::vector<std::string> keys,
                                                RealtimeDatabaseReference::TransactionFunction fn,
                                                std::shared_ptr<RealtimeDatabaseTask> task) {
    // The temporary pointer ends with this statement; from then on the callback set in Send keeps
    // the transaction alive.
    std::make_shared<Transaction>(options_, std::move(keys), std::move(fn), std::move(task))->SendRead();
}

// The callback captures the settings and the task instead of this, so it does not need the
// database object to exist still.
void FirebaseRealtimeDatabase::StartRead(std::vector<std::string> keys, std::shared_ptr<RealtimeDatabaseTask> task) {
    auto request = WebRequest::Get(Address(*options_, keys, true));
    request->SetTimeout(options_->timeoutSeconds).SetMaxBytes(options_->maxResponseBytes);
    // The request's callback keeps the request itself alive until it has run.
    request->SetOnComplete([options = options_, task, keep = request](WebRequest& answer) mutable {
        keep.reset();
        Result<std::optional<int64_t>> outcome = std::optional<int64_t>();
        if (answer.result() != WebRequestResult::Success) {
            outcome = Error{MaskText(*options, "read: " + FailureText(answer))};
        } else {
            outcome = ParseValue(answer.text(), task->path());
        }
        if (!outcome) Debug::LogWarning("RealtimeDatabase: read of \"" + task->path() + "\" failed: " + outcome.error());
        task->Complete(std::move(outcome), 1);
    });
    request->Send();
}

}  // namespace engine
