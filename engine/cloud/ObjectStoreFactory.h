#pragma once
// ObjectStoreFactory: builds the content object store from the `content.*` settings.
// The engine's cloud module does not read the settings file itself: the app fills
// ObjectStoreSettings (FromLookup takes any "section.key" -> value getter, e.g. one over the
// app's Config).
// Choice: content.store = "local" (default) reads content.local_dir as the bucket; "s3" talks
// to content.bucket in content.s3_region (content.s3_endpoint for S3-compatible servers, then
// path-style), with content.access_key + content.secret_key when both are set, else anonymous
// keys from content.identity_pool_id. Anything missing or contradictory is a clear error.
// Thread: main thread only. Secrets are never logged (Describe() names no key).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cloud/CredentialsProvider.h"
#include "engine/cloud/ObjectStore.h"
#include "engine/core/Result.h"

namespace engine {

struct ObjectStoreSettings {
    std::string store = "local";  // "local" or "s3"
    std::string localDir;
    std::string bucket;
    std::string s3Region = "us-east-1";
    std::string s3Endpoint;
    std::string identityPoolId;
    std::string identityRegion = "us-east-1";
    std::string identityEndpoint;
    std::string accessKey;  // secret
    std::string secretKey;  // secret
    double timeoutSeconds = 30;
    ObjectStoreLogOptions log;

    // Reads content.store, content.local_dir, content.bucket, content.s3_region,
    // content.s3_endpoint, content.identity_pool_id, content.identity_region,
    // content.identity_endpoint, content.access_key and content.secret_key. Empty values keep
    // the defaults above.
    static ObjectStoreSettings FromLookup(const std::function<std::string(std::string_view key)>& get);
};

class ObjectStoreFactory {
public:
    static Result<std::unique_ptr<ObjectStore>> Create(const ObjectStoreSettings& settings);
    // The S3 store's credentials alone (static keys or the identity pool).
    static Result<std::shared_ptr<CredentialsProvider>> CreateCredentials(const ObjectStoreSettings& settings);
};

}  // namespace engine
