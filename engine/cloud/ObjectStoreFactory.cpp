/*
 * Turns text settings into a ready object store. FromLookup fills the settings, Create picks the
 * kind of store from them, and for S3 it first gets a credentials provider from CreateCredentials
 * and hands it to the new store. A failure at any of these steps in Create comes back as an error,
 * before a store is returned.
 */
#include "engine/cloud/ObjectStoreFactory.h"

#include <utility>

#include "engine/cloud/IdentityPoolCredentials.h"
#include "engine/cloud/LocalDirectoryStore.h"
#include "engine/cloud/S3ObjectStore.h"
#include "engine/cloud/StaticCredentials.h"
#include "engine/core/Log.h"

namespace engine {

ObjectStoreSettings ObjectStoreSettings::FromLookup(const std::function<std::string(std::string_view key)>& get) {
    ObjectStoreSettings s;
    // An empty answer counts as "not set" and leaves the field's default in place. The timeout and
    // the log options are not looked up, so they keep their defaults until the caller changes
    // them.
    const auto read = [&](std::string_view key, std::string& field) {
        std::string value = get(key);
        if (!value.empty()) field = std::move(value);
    };
    read("content.store", s.store);
    read("content.local_dir", s.localDir);
    read("content.bucket", s.bucket);
    read("content.s3_region", s.s3Region);
    read("content.s3_endpoint", s.s3Endpoint);
    read("content.identity_pool_id", s.identityPoolId);
    read("content.identity_region", s.identityRegion);
    read("content.identity_endpoint", s.identityEndpoint);
    read("content.access_key", s.accessKey);
    read("content.secret_key", s.secretKey);
    return s;
}

Result<std::shared_ptr<CredentialsProvider>> ObjectStoreFactory::CreateCredentials(const ObjectStoreSettings& s) {
    // True when exactly one of the two is empty. Half a pair is refused even if an identity pool
    // is set, so a forgotten key does not silently switch the source of credentials.
    if (s.accessKey.empty() != s.secretKey.empty()) {
        return Error{"content.access_key and content.secret_key must be set together"};
    }
    if (!s.accessKey.empty()) {
        AwsCredentials keys;
        keys.accessKeyId = s.accessKey;
        keys.secretAccessKey = s.secretKey;
        return std::shared_ptr<CredentialsProvider>(std::make_shared<StaticCredentials>(std::move(keys)));
    }
    if (s.identityPoolId.empty()) {
        return Error{
            "content.store is s3 but neither content.identity_pool_id nor content.access_key and "
            "content.secret_key are set"};
    }
    IdentityPoolSettings pool;
    pool.poolId = s.identityPoolId;
    // FromLookup never stores an empty region, but settings filled in by hand may hold one. The S3
    // region in Create has the same fallback.
    pool.region = s.identityRegion.empty() ? "us-east-1" : s.identityRegion;
    pool.endpoint = s.identityEndpoint;
    pool.timeoutSeconds = s.timeoutSeconds;
    pool.log = s.log;
    return std::shared_ptr<CredentialsProvider>(std::make_shared<IdentityPoolCredentials>(std::move(pool)));
}

Result<std::unique_ptr<ObjectStore>> ObjectStoreFactory::Create(const ObjectStoreSettings& s) {
    if (s.store.empty() || s.store == "local") {
        if (s.localDir.empty()) return Error{"content.local_dir is not set"};
        LocalDirectorySettings local;
        local.root = s.localDir;
        local.log = s.log;
        std::unique_ptr<ObjectStore> store = std::make_unique<LocalDirectoryStore>(std::move(local));
        Debug::Log("ObjectStore: using " + store->Describe());
        return store;
    }
    if (s.store != "s3") return Error{"content.store must be \"local\" or \"s3\", not \"" + s.store + "\""};

    auto credentials = CreateCredentials(s);
    if (!credentials) return Error{credentials.error()};
    S3Settings s3;
    s3.bucket = s.bucket;
    s3.region = s.s3Region.empty() ? "us-east-1" : s.s3Region;
    s3.endpoint = s.s3Endpoint;
    s3.timeoutSeconds = s.timeoutSeconds;
    s3.log = s.log;
    auto store = S3ObjectStore::Create(std::move(s3), std::move(*credentials));
    if (!store) return Error{store.error()};
    // Repeats the test by which CreateCredentials prefers static keys, so the log line names the
    // source really used; the two must change together.
    const bool pooled = s.accessKey.empty();
    Debug::Log("ObjectStore: using " + (*store)->Describe() +
               (pooled ? " with keys from identity pool " + s.identityPoolId : std::string(" with static keys")));
    return std::unique_ptr<ObjectStore>(std::move(*store));
}

}  // namespace engine
