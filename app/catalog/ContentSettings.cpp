#include "app/catalog/ContentSettings.h"

#include <filesystem>

#include "engine/platform/Config.h"

#ifndef TUMS_DEMO_STORE_DIR
// Applies unless the build defines its own value. It is relative, so DefaultBaseUrl resolves it
// against the working directory.
#define TUMS_DEMO_STORE_DIR "demo-store"
#endif

namespace app {
namespace {

std::string WithSlash(std::string text) {
    // Empty text stays empty; otherwise an unset base address would become "/" and the default
    // would never be used.
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

}  // namespace

void ContentSettings::SetEmbeddedDefaults(engine::Config& config) {
    config.SetDefault("content.local_dir", TUMS_DEMO_STORE_DIR);
}

std::string ContentSettings::Describe() const {
    std::string shown = baseUrl.substr(0, baseUrl.find_first_of("?#"));
    if (const size_t scheme = shown.find("://"); scheme != std::string::npos) {
        const size_t hostEnd = shown.find('/', scheme + 3);
        const size_t at = shown.rfind('@', hostEnd);
        if (at != std::string::npos && at > scheme) shown.erase(scheme + 3, at + 1 - (scheme + 3));
    }
    if (shown.empty()) shown = "(none)";
    const std::string source =
        store.store == "s3" ? "S3 bucket " + (store.bucket.empty() ? std::string("(none)") : store.bucket)
                            : "local store " + store.localDir;
    return "Content address: " + shown + " (" + source + ")";
}

ContentSettings ContentSettings::FromConfig() { return FromConfig(engine::Config::Global()); }

ContentSettings ContentSettings::FromConfig(const engine::Config& config) {
    ContentSettings settings;
    settings.store = engine::ObjectStoreSettings::FromLookup(
        [&config](std::string_view key) { return config.GetString(key); });
    if (settings.store.localDir.empty()) settings.store.localDir = TUMS_DEMO_STORE_DIR;
    settings.baseUrl = WithSlash(config.GetString("content.base_url"));
    if (settings.baseUrl.empty()) settings.baseUrl = DefaultBaseUrl(settings.store);
    return settings;
}

std::string ContentSettings::DefaultBaseUrl(const engine::ObjectStoreSettings& store) {
    // Any value other than exactly "s3" is treated as a local directory.
    if (store.store != "s3") {
        std::error_code ec;
        const auto dir = std::filesystem::absolute(store.localDir, ec);
        // If the path can't be made absolute, the error code is set instead of an exception
        // thrown, and the directory is used as configured.
        return "file://" + WithSlash(ec ? store.localDir : dir.string());
    }
    // Without a bucket no address can be built, so the base address stays empty.
    if (store.bucket.empty()) return {};
    // A custom endpoint takes the bucket as a path part and ignores the region: bucket "media"
    // adds "media/" after the endpoint's slash.
    if (!store.s3Endpoint.empty()) return WithSlash(store.s3Endpoint) + store.bucket + "/";
    const std::string region = store.s3Region.empty() ? "us-east-1" : store.s3Region;
    // Bucket names with dots break the certificate of the virtual host; use path style.
    if (store.bucket.find('.') != std::string::npos)
        return "https://s3." + region + ".amazonaws.com/" + store.bucket + "/";
    return "https://" + store.bucket + ".s3." + region + ".amazonaws.com/";
}

}  // namespace app
