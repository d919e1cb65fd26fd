#pragma once
// Config: the app's settings — `tumsapp.toml` plus `--set section.key=value` overrides, over the
// defaults table in Config.cpp (the one place defaults live). Keys are "section.key".
//
// Lookup order: overrides, then the file, then defaults the app computes at start-up
// (SetDefault: the demo store's directory and address), then the built-in table.
// Values are kept as text; the typed getters parse them. An empty value means "not configured"
// (IsSet is false) — setting a key to "" in the file or with --set unconfigures it.
//
// - Unknown keys in the file or overrides are kept (later features add keys) with one warning
//   per key; reading a key that has no default and was never given warns once and yields "".
// - A malformed file logs "Config: <file>:<line>: <reason>" and none of it is used; the app goes
//   on with defaults and overrides. Files are read up to 1 MiB.
// - Secrets (content.access_key, content.secret_key, database.auth) are never logged; Masked()
//   is what any log line shows of a value.
// Thread: set up on the main thread at start-up; reads are safe from any thread (locked).
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Config {
public:
    static Config& Global();

    // Reads a settings file, replacing what an earlier file gave. `required` = false (the
    // default location) makes a missing file silent; any other failure is logged either way.
    Result<void> LoadFile(const std::filesystem::path& file, bool required = true);
    // Parses the text of a settings file; `name` is used in messages.
    Result<void> LoadText(std::string_view text, const std::string& name);
    // "section.key=value" as given to --set (the value may be empty or hold '=').
    Result<void> ApplyOverride(std::string_view assignment);
    static Result<std::pair<std::string, std::string>> ParseAssignment(std::string_view assignment);
    void Set(std::string_view key, std::string_view value);  // as an override
    void SetDefault(std::string_view key, std::string_view value);
    // Back to the built-in table only (tests).
    void Reset();

    std::string GetString(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::int64_t GetInt(std::string_view key) const;
    double GetFloat(std::string_view key) const;
    bool IsSet(std::string_view key) const;

    // Logs every configured key and its value, secrets masked ("Config: key = value").
    void LogSummary() const;

    static bool IsSecret(std::string_view key);
    static std::string Masked(std::string_view key, std::string_view value);
    // The file used when --config is not given: ./tumsapp.toml, else
    // $XDG_CONFIG_HOME/tumsapp/tumsapp.toml (~/.config/... when unset); nullopt when neither exists.
    static std::optional<std::filesystem::path> DefaultFile();
    // The keys of the built-in table.
    static std::vector<std::string> KnownKeys();

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    std::optional<std::string> Lookup(std::string_view key) const;
    std::string Resolved(std::string_view key) const;
    void WarnUnknown(const std::string& key, const std::string& where) const;
    void WarnOnce(const std::string& tag, const std::string& message) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> overrides_;
    std::map<std::string, std::string, std::less<>> file_;
    std::map<std::string, std::string, std::less<>> appDefaults_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
