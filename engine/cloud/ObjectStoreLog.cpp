/*
 * Builds log lines for object store traffic with secret values replaced. Redact gathers the
 * character ranges to hide from three kinds of search, by field name, by parameter name and by
 * registered value, then merges them in one pass over the text. LogResponse redacts first, then
 * shortens, then flattens control characters. The registered values sit in one process-wide list
 * behind a mutex, and a value has to be registered before the text that contains it is logged.
 */
#include "engine/cloud/ObjectStoreLog.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// When the list grows past this, RegisterSecret drops the oldest value, which is from then on
// hidden only where a field or parameter name gives it away.
constexpr std::size_t kMaxSecrets = 64;

// Lower-case names whose values are never shown, in JSON fields and XML elements alike.
constexpr std::string_view kSecretFields[] = {
    "secretkey",         "secretaccesskey",      "sessiontoken",
    "accesskeyid",       "awsaccesskeyid",       "token",
    "signature",         "signatureprovided",    "stringtosign",
    "stringtosignbytes", "canonicalrequest",     "canonicalrequestbytes",
    "authorization",     "x-amz-security-token",
};
// Parameters (query strings, Authorization values) whose values are never shown.
constexpr std::string_view kSecretParameters[] = {"signature=", "credential=", "x-amz-security-token="};

struct Registry {
    std::mutex mutex;
    std::deque<std::string> secrets;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
Registry& Secrets() {
    static Registry registry;
    return registry;
}

using Range = std::pair<std::size_t, std::size_t>;

// Replaces byte for byte, so the length stays the same and ranges found in the lower-case copy fit
// the original text.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// "name" : "value" — the range of value's characters.
void FindJsonFields(std::string_view lower, std::string_view name, std::vector<Range>& out) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    for (std::size_t at = lower.find(quoted); at != std::string_view::npos; at = lower.find(quoted, at + 1)) {
        std::size_t p = SkipSpaces(lower, at + quoted.size());
        // Without a colon the quoted word is itself a value, not a field name.
        if (p >= lower.size() || lower[p] != ':') continue;
        p = SkipSpaces(lower, p + 1);
        if (p >= lower.size() || lower[p] != '"') continue;
        const std::size_t begin = ++p;
        while (p < lower.size() && lower[p] != '"') p += lower[p] == '\\' ? 2 : 1;
        // A backslash skips two characters, so an escaped quote does not end the value. That step
        // can pass the end of a text cut off after the backslash, hence the min; an unterminated
        // value is hidden to the end.
        out.emplace_back(begin, std::min(p, lower.size()));
    }
}

// <name>value</name> — the range of value (to the end when the closing tag is missing).
void FindXmlElements(std::string_view lower, std::string_view name, std::vector<Range>& out) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    for (std::size_t at = lower.find(open); at != std::string_view::npos; at = lower.find(open, at + 1)) {
        const std::size_t begin = at + open.size();
        const std::size_t end = lower.find(close, begin);
        out.emplace_back(begin, end == std::string_view::npos ? lower.size() : end);
    }
}

void FindParameters(std::string_view lower, std::string_view name, std::vector<Range>& out) {
    constexpr std::string_view kEnd = "&,;\"'<> \t\r\n";
    // The name may be the tail of a longer one: "signature=" also matches in
    // "x-amz-signature=ab12&x=1", where the range covers "ab12" and stops at the ampersand.
    for (std::size_t at = lower.find(name); at != std::string_view::npos; at = lower.find(name, at + 1)) {
        const std::size_t begin = at + name.size();
        const std::size_t end = lower.find_first_of(kEnd, begin);
        out.emplace_back(begin, end == std::string_view::npos ? lower.size() : end);
    }
}

void FindSecrets(std::string_view text, std::vector<Range>& out) {
    auto& registry = Secrets();
    std::lock_guard lock(registry.mutex);
    for (const auto& secret : registry.secrets) {
        // Searches the original text, not the lower-case copy, because registered values must
        // match exactly. An empty value would match everywhere; RegisterSecret keeps those out.
        for (std::size_t at = text.find(secret); at != std::string_view::npos; at = text.find(secret, at + 1)) {
            out.emplace_back(at, at + secret.size());
        }
    }
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return out;
}

}  // namespace

void ObjectStoreLog::RegisterSecret(std::string_view secret) {
    // Very short values would also match ordinary text and blot out unrelated parts of the log.
    if (secret.size() < 4) return;
    auto& registry = Secrets();
    std::lock_guard lock(registry.mutex);
    // A value registered again is not added twice, so repeats do not push other secrets out of the
    // list.
    if (std::find(registry.secrets.begin(), registry.secrets.end(), secret) != registry.secrets.end()) return;
    registry.secrets.emplace_back(secret);
    if (registry.secrets.size() > kMaxSecrets) registry.secrets.pop_front();
}

std::string ObjectStoreLog::Redact(std::string_view text) {
    const std::string lower = Lower(text);
    std::vector<Range> ranges;
    for (const auto name : kSecretFields) {
        FindJsonFields(lower, name, ranges);
        FindXmlElements(lower, name, ranges);
    }
    for (const auto name : kSecretParameters) FindParameters(lower, name, ranges);
    FindSecrets(text, ranges);
    if (ranges.empty()) return std::string(text);

    // Sorted by start, the ranges can be merged in one pass, with `at` as the end of what is
    // already handled. After (5,10), a range (8,10) is skipped, while (8,12) is trimmed to (10,12)
    // and adds a second mark. An empty value gets no mark.
    std::sort(ranges.begin(), ranges.end());
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (auto [begin, end] : ranges) {
        if (end <= at) continue;
        begin = std::max(begin, at);
        out.append(text.substr(at, begin - at));
        if (end > begin) out += kRedacted;
        at = end;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

std::string ObjectStoreLog::Truncate(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[cut] is the first byte left out. For "aé" (61 C3 A9) and a limit of 2 it is A9, a
    // continuation byte, so the cut moves back to 1 and the result is "a...". The dots come on top
    // of maxBytes.
    std::size_t cut = maxBytes;
    // Back off continuation bytes so a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string ObjectStoreLog::Printable(std::string_view text, std::size_t maxBytes) {
    std::string out = Truncate(text, maxBytes);
    for (auto& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

void ObjectStoreLog::LogResponse(const ObjectStoreLogOptions& options, std::string_view source,
                                 std::string_view operation, std::string_view url, long status, std::string_view body) {
    if (!options.logResponses) return;
    std::string line = std::string(source) + ": " + std::string(operation) + " " + Redact(url) + " -> " +
                       std::to_string(status) + " " + HttpStatusName(status) + " (" + std::to_string(body.size()) +
                       " bytes)";
    // With a limit of 0 the line still gives the status and size, but no body.
    if (!body.empty() && options.maxResponseChars > 0) {
        // Redact a little more than is shown, so a secret cut by the bound is still found whole.
        const std::string_view scanned = body.substr(0, options.maxResponseChars + kScanSlack);
        const std::string redacted = Redact(scanned);
        std::string shown = Truncate(redacted, options.maxResponseChars);
        // Redaction can shrink the scanned part below the limit, and then Truncate adds no dots
        // although the body goes on. The two conditions exclude each other, so the dots never
        // appear twice.
        if (redacted.size() <= options.maxResponseChars && scanned.size() < body.size()) shown += "...";
        line += ": " + OneLine(shown);
    }
    Debug::Log(line);
}

void ObjectStoreLog::LogMetrics(const ObjectStoreLogOptions& options, std::string_view source,
                                std::string_view operation, long status, double latencySeconds,
                                std::size_t requestBytes, std::size_t responseBytes) {
    if (!options.logMetrics) return;
    // The latency is cut, not rounded, to a tenth of a millisecond: 0.01234 s times 10000 is
    // 123.4, cut to 123, which gives 12.3.
    const nlohmann::json metrics = {
        {"operation", std::string(operation)},
        {"httpStatus", status},
        {"latencyMs", static_cast<double>(static_cast<long long>(latencySeconds * 10000.0)) / 10.0},
        {"requestBytes", requestBytes},
        {"responseBytes", responseBytes},
    };
    Debug::Log(std::string(source) + " metrics: " + metrics.dump());
}

}  // namespace engine
