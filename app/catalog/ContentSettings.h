#pragma once
// ContentSettings: where the catalog comes from — the content base address every component
// fetches files from, and the object store the catalog loader lists — read from the `content.*`
// settings (DESIGN.md, "The settings file").
// With nothing configured it is the embedded default: the local directory store over the demo
// content store in the build tree (TUMS_DEMO_STORE_DIR) and "file://" + that folder + "/".
// With content.store = s3 and no content.base_url, files are read from the bucket itself
// (path-style under content.s3_endpoint when one is set, virtual-host style on the real
// service); the demo store's address is the default of the local store only, never of a bucket.
// The base address always ends in "/".
// Thread: main thread (reads the global Config). Secrets stay in `store` and are never logged.
#include <string>

#include "engine/cloud/ObjectStoreFactory.h"

namespace engine {
class Config;
}

namespace app {

struct ContentSettings {
    std::string baseUrl;
    engine::ObjectStoreSettings store;

    static ContentSettings FromConfig(const engine::Config& config);
    static ContentSettings FromConfig();  // the global settings
    // The base address implied by the store when content.base_url is not set.
    static std::string DefaultBaseUrl(const engine::ObjectStoreSettings& store);
    // The embedded default as settings defaults: the demo store as the local store's folder. No
    // base address is set here: it follows from the store that is finally configured.
    static void SetEmbeddedDefaults(engine::Config& config);
    // "Content address: <base> (local store <dir>)" or "(S3 bucket <bucket>)", for the log at
    // start; an address's user part and query are left out.
    std::string Describe() const;
};

}  // namespace app
