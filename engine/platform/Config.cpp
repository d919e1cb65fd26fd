#include "engine/platform/Config.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

// Values are text here too, in the form the getters parse, so a built-in default goes through the
// same parsing as a value from a file.
struct Default {
    const char* key;
    const char* value;
};

// The built-in settings: the embedded default. Empty means "not configured". Values the app
// computes at run time (the demo store's directory and its file:// address) come through
// Config::SetDefault at start-up. The maker's addresses are placeholders on a reserved domain:
// a release build's tumsapp.toml names the real pages.
constexpr Default kDefaults[] = {
    {"content.base_url", ""},           // app: "file://" + demo store directory + "/"
    {"content.store", "local"},         // "local" or "s3"
    {"content.local_dir", ""},          // app: the demo store in the build tree
    {"content.bucket", ""},
    {"content.s3_region", "us-east-1"},
    {"content.s3_endpoint", ""},        // empty: AWS itself
    {"content.identity_pool_id", ""},
    {"content.identity_region", "us-east-1"},
    {"content.identity_endpoint", ""},  // empty: AWS itself
    {"content.access_key", ""},         // secret
    {"content.secret_key", ""},         // secret
    {"database.url", ""},               // empty: the local SQLite database
    {"database.auth", ""},              // secret
    {"app.language", ""},               // empty: the device language
    {"app.platform", ""},               // empty: by platform ("pc" on desktop)
    {"network.offline", "false"},
    {"network.ping_address", "1.1.1.1"},  // a public DNS server
    {"links.home", "https://www.zembrio.example/"},
    {"links.facebook", "https://www.zembrio.example/facebook"},
    {"links.privacy", "https://www.zembrio.example/privacy"},
    {"links.terms", "https://www.zembrio.example/terms"},
    {"links.support", "https://www.zembrio.example/support"},
    {"links.store", "https://www.zembrio.example/tumsapp"},  // the app's store page on desktop
    {"links.store_android", ""},
    {"links.store_ios", ""},
    {"links.screen_time", "https://www.zembrio.example/screen-time"},
    {"promotion.host", "https://promo.zembrio.example"},
    {"webview.program", ""},  // empty: tumswebview beside the app's executable
    {"developer.console_code", "7391"},  // the parental gate's developer-console code
};

// This list alone makes a key secret; the remark beside a row of the table has no effect. IsSecret
// compares the full key, while LoadText searches a bad line for the part after the dot, such as
// "access_key" or "auth".
constexpr std::string_view kSecrets[] = {"content.access_key", "content.secret_key", "database.auth"};

// A linear scan over a constant table, so it needs no lock and can be called with or without
// mutex_ held. The pointer returned stays valid for the whole run.
const Default* FindDefault(std::string_view key) {
    for (const auto& d : kDefaults)
        if (key == d.key) return &d;
    return nullptr;
}

bool ValidKeyPart(std::string_view part) {
    if (part.empty()) return false;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    return std::all_of(part.begin(), part.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Needs at least one dot and a valid part on each side of every dot. "content.bucket" is checked
// as "content" (dot at 7), then "bucket" from position 8. "a.b.c" passes; "a..b" and "a." fail on
// an empty part.
Result<std::string> CheckKey(std::string_view key) {
    if (key.find('.') == std::string_view::npos) return Error{"key '" + std::string(key) + "' is not section.key"};
    std::size_t start = 0;
    while (true) {
        auto dot = key.find('.', start);
        if (!ValidKeyPart(key.substr(start, dot == std::string_view::npos ? dot : dot - start)))
            return Error{"key '" + std::string(key) + "' is not section.key"};
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return std::string(key);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Case does not matter, but surrounding spaces do: "ON" gives true, while "on " gives nullopt.
std::optional<bool> ParseBool(std::string_view text) {
    auto t = Lower(text);
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off") return false;
    return std::nullopt;
}

// The whole text must be the number. For "12x" from_chars stops at the x, so end is not the end of
// the text and the result is nullopt. A leading '+', a leading space or a value beyond 64 bits is
// refused as well.
std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// from_chars ignores the C locale, so the decimal sign is a point whatever language the device
// uses.
std::optional<double> ParseFloat(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Turns a TOML scalar into the text a getter would parse. value_exact does no conversion between
// types, so each value matches only its own branch. Arrays, dates and times match none and give
// nullopt, which LoadText reports as ignored.
std::optional<std::string> NodeText(const toml::node& node) {
    if (auto s = node.value_exact<std::string>()) return *s;
    if (auto b = node.value_exact<bool>()) return *b ? "true" : "false";
    if (auto i = node.value_exact<std::int64_t>()) return std::to_string(*i);
    if (auto d = node.value_exact<double>()) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double: 0.5 becomes "0.5" and 2.0 becomes "2", which GetInt can parse too.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        if (ec == std::errc()) return std::string(buf, end);
    }
    return std::nullopt;
}

// The text of line `line` (1-based) of `text`.
std::string_view LineOf(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        auto next = text.find('\n', start);
        if (next == std::string_view::npos) return {};
        start = next + 1;
    }
    auto end = text.find('\n', start);
    return text.substr(start, end == std::string_view::npos ? end : end - start);
}

}  // namespace

// Built on first use, which the language makes thread-safe. Other Config objects have their own
// layers and warnings.
Config& Config::Global() {
    static Config config;
    return config;
}

bool Config::IsSecret(std::string_view key) {
    return std::find(std::begin(kSecrets), std::end(kSecrets), key) != std::end(kSecrets);
}

// For a secret the result tells only whether it has a value, which is enough to diagnose a missing
// setting from the log.
std::string Config::Masked(std::string_view key, std::string_view value) {
    if (IsSecret(key)) return value.empty() ? "(not set)" : "(hidden)";
    return std::string(value);
}

std::vector<std::string> Config::KnownKeys() {
    std::vector<std::string> keys;
    for (const auto& d : kDefaults) keys.emplace_back(d.key);
    return keys;
}

std::optional<std::filesystem::path> Config::DefaultFile() {
    // The error_code overloads report file system failures through ec instead of throwing, so an
    // unreadable place counts as having no file.
    std::error_code ec;
    if (std::filesystem::is_regular_file("tumsapp.toml", ec)) return std::filesystem::absolute("tumsapp.toml", ec);
    std::filesystem::path base;
    // Only an absolute XDG_CONFIG_HOME is accepted; a relative or empty one falls through to HOME.
    // Once a base is picked the other is not tried, even if the file is missing there.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
    else return std::nullopt;
    auto file = base / "tumsapp" / "tumsapp.toml";
    if (std::filesystem::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

// A missing optional file and a failed read both return before LoadText, so the file layer keeps
// what it held. A file that is read but does not parse empties that layer.
Result<void> Config::LoadFile(const std::filesystem::path& file, bool required) {
    if (!required && !FileSystem::Exists(file)) return Ok();
    auto text = FileSystem::ReadAll(file, kMaxFileBytes);
    if (!text) {
        std::string message = "Config: " + file.string() + ": " + text.error();
        Debug::LogError(message);
        return Error{message};
    }
    return LoadText(*text, file.string());
}

// Works in three steps: parse, flatten into local maps without the lock, then swap the result in
// under the lock. Readers therefore see either the old file's settings or the new ones, not a
// mixture.
Result<void> Config::LoadText(std::string_view text, const std::string& name) {
    toml::table table;
    try {
        table = toml::parse(text, std::string_view(name));
    } catch (const toml::parse_error& e) {
        auto line = e.source().begin.line;
        std::string reason(e.description());
        // toml++ may quote a piece of the offending value; on a line naming a secret, show none.
        auto lineText = LineOf(text, line);
        // Matching the bare name anywhere on the line errs towards hiding: a line that merely
        // contains "auth" also loses its parser message, but keeps its line number.
        for (auto secret : kSecrets)
            if (lineText.find(secret.substr(secret.find('.') + 1)) != std::string_view::npos)
                reason = "malformed line (details hidden: it names a secret)";
        std::string message = "Config: " + name + ":" + std::to_string(line) + ": " + reason;
        Debug::LogError(message + "; using the defaults");
        // Emptying the layer keeps values of an earlier file from outliving a failed reload.
        // Overrides and app defaults are left alone.
        std::lock_guard lock(mutex_);
        file_.clear();
        return Error{message};
    }

    std::map<std::string, std::string, std::less<>> values;
    // Keeps the position of each key, which the values map does not, so that a warning can point
    // to the line.
    std::vector<std::pair<std::string, std::string>> seen;  // key, file:line
    // Dotted keys for nested tables: [content] bucket = "x" is "content.bucket".
    auto walk = [&](auto&& self, const toml::table& t, const std::string& prefix) -> void {
        for (auto&& [k, node] : t) {
            std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
            std::string where = name + ":" + std::to_string(node.source().begin.line);
            if (auto* sub = node.as_table()) {
                // Carries the dotted path down: a table "extra" inside [content] is walked with
                // the prefix "content.extra".
                self(self, *sub, key);
            } else if (auto value = NodeText(node)) {
                values[key] = *value;
                seen.emplace_back(key, where);
            } else {
                Debug::LogWarning("Config: " + where + ": '" + key + "' has a value type settings do not use; ignored");
            }
        }
    };
    // The lambda is passed to itself because a lambda has no name to call inside its own body.
    // With the empty prefix, a key outside any table gets no dot.
    walk(walk, table, "");
    std::vector<std::pair<std::string, std::string>> unknown;
    {
        std::lock_guard lock(mutex_);
        // Replaces the whole map rather than merging, so a key missing from the new file falls
        // back to a lower layer.
        file_ = std::move(values);
        for (auto& entry : seen)
            if (!FindDefault(entry.first) && !appDefaults_.count(entry.first)) unknown.push_back(entry);
    }
    // Has to wait until the block above has released mutex_, because WarnOnce locks it again.
    for (auto& [key, where] : unknown) WarnUnknown(key, where);
    return Ok();
}

// Splits at the first '=', so "app.platform=a=b" gives the value "a=b", and "app.platform=" gives
// an empty one. The key must pass CheckKey; the value is taken as it is, spaces included.
Result<std::pair<std::string, std::string>> Config::ParseAssignment(std::string_view assignment) {
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos)
        return Error{"expected section.key=value, got '" + std::string(assignment.substr(0, 80)) + "'"};
    auto key = CheckKey(assignment.substr(0, eq));
    if (!key) return Error{key.error()};
    return std::make_pair(*key, std::string(assignment.substr(eq + 1)));
}

// Logs the error as well as returning it; on failure no layer changes.
Result<void> Config::ApplyOverride(std::string_view assignment) {
    auto parsed = ParseAssignment(assignment);
    if (!parsed) {
        Debug::LogError("Config: --set: " + parsed.error());
        return Error{parsed.error()};
    }
    Set(parsed->first, parsed->second);
    return Ok();
}

// Stores the key without checking its form; ParseAssignment does that for text from --set. A later
// call for the same key replaces the earlier value.
void Config::Set(std::string_view key, std::string_view value) {
    bool known;
    {
        std::lock_guard lock(mutex_);
        overrides_[std::string(key)] = std::string(value);
        // Worked out under the lock because it reads appDefaults_, but acted on after the block,
        // since WarnUnknown takes the same lock.
        known = FindDefault(key) || appDefaults_.count(key);
    }
    if (!known) WarnUnknown(std::string(key), "--set");
}

// Gives no warning, and from here on the key counts as known to Set and LoadText.
void Config::SetDefault(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    appDefaults_[std::string(key)] = std::string(value);
}

void Config::Reset() {
    std::lock_guard lock(mutex_);
    overrides_.clear();
    file_.clear();
    appDefaults_.clear();
    // Forgetting the tags lets the same warnings appear again after a reset.
    warned_.clear();
}

// Returns a copy, so the caller holds no reference into a map that another thread may change.
// nullopt means that no layer has the key, which differs from an empty value.
std::optional<std::string> Config::Lookup(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The order of this list is the precedence. A layer wins by having the key at all, so an
    // override of "" hides a file's value instead of falling through to it.
    for (const auto* layer : {&overrides_, &file_, &appDefaults_})
        if (auto it = layer->find(key); it != layer->end()) return it->second;
    if (const auto* d = FindDefault(key)) return std::string(d->value);
    return std::nullopt;
}

// The common path of the getters: a key found nowhere warns once and reads as "".
std::string Config::Resolved(std::string_view key) const {
    if (auto value = Lookup(key)) return *value;
    WarnOnce("missing:" + std::string(key), "Config: no setting '" + std::string(key) + "' (no default); using \"\"");
    return {};
}

std::string Config::GetString(std::string_view key) const { return Resolved(key); }

bool Config::IsSet(std::string_view key) const {
    // Uses Lookup, not Resolved, so asking about an absent key gives no warning.
    auto value = Lookup(key);
    return value && !value->empty();
}

// The typed getters fall back to the built-in default when a value does not parse.
bool Config::GetBool(std::string_view key) const {
    auto text = Resolved(key);
    if (auto v = ParseBool(text)) return *v;
    // Empty text means not configured, so it falls back without a warning.
    if (!text.empty())
        WarnOnce("type:" + std::string(key), "Config: '" + std::string(key) + "' is not true or false: " + Masked(key, text));
    // The fallback goes straight to the built-in table, passing over any SetDefault value. With
    // network.offline set to "maybe", it warns once and parses the table's "false". A key outside
    // the table gives false.
    const auto* d = FindDefault(key);
    return d ? ParseBool(d->value).value_or(false) : false;
}

std::int64_t Config::GetInt(std::string_view key) const {
    auto text = Resolved(key);
    // Text such as "2.5" is refused rather than rounded, and then the built-in value is used, or 0
    // if there is none.
    if (auto v = ParseInt(text)) return *v;
    if (!text.empty())
        WarnOnce("type:" + std::string(key), "Config: '" + std::string(key) + "' is not a whole number: " + Masked(key, text));
    const auto* d = FindDefault(key);
    return d ? ParseInt(d->value).value_or(0) : 0;
}

double Config::GetFloat(std::string_view key) const {
    auto text = Resolved(key);
    // Whole numbers parse as well, so "3" gives 3.0.
    if (auto v = ParseFloat(text)) return *v;
    if (!text.empty())
        WarnOnce("type:" + std::string(key), "Config: '" + std::string(key) + "' is not a number: " + Masked(key, text));
    const auto* d = FindDefault(key);
    return d ? ParseFloat(d->value).value_or(0.0) : 0.0;
}

void Config::LogSummary() const {
    // The set merges keys found in several layers and sorts them, so each is logged at most once
    // and in a stable order.
    std::set<std::string, std::less<>> keys;
    {
        // The lock covers only the collecting of names. Lookup locks for itself below, and a key
        // removed in between yields "" and is skipped.
        std::lock_guard lock(mutex_);
        for (const auto& d : kDefaults) keys.insert(d.key);
        for (const auto* layer : {&overrides_, &file_, &appDefaults_})
            for (const auto& [k, v] : *layer) keys.insert(k);
    }
    for (const auto& key : keys) {
        auto value = Lookup(key).value_or("");
        if (!value.empty()) Debug::Log("Config: " + key + " = " + Masked(key, value));
    }
}

void Config::WarnUnknown(const std::string& key, const std::string& where) const {
    // The place is left out of the tag, so a key unknown both in the file and in --set is reported
    // once, with the place met first.
    WarnOnce("unknown:" + key, "Config: " + where + ": unknown key '" + key + "' (kept)");
}

// Const so that the getters can call it; mutex_ and warned_ are mutable for this. The prefixes
// "missing:", "type:" and "unknown:" let one key give one warning of each kind.
void Config::WarnOnce(const std::string& tag, const std::string& message) const {
    {
        std::lock_guard lock(mutex_);
        // insert reports false for a tag already present. Testing and adding in one step under the
        // lock means that two threads cannot both log it.
        if (!warned_.insert(tag).second) return;
    }
    Debug::LogWarning(message);
}

}  // namespace engine
