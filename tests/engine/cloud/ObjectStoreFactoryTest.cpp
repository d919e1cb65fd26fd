// From the content settings to a store: the choice, the addressing, and refusals.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/cloud/LocalDirectoryStore.h"
#include "engine/cloud/ObjectStoreFactory.h"
#include "engine/cloud/S3ObjectStore.h"
#include "engine/cloud/StaticCredentials.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ObjectStoreFactory;
using engine::ObjectStoreSettings;

// A key that is missing from the map is answered with an empty string, so an absent setting and a
// blank one look the same to FromLookup. The lookup refers to the caller's map instead of copying
// it, so the map has to live for as long as the lookup is used.
ObjectStoreSettings FromMap(const std::map<std::string, std::string>& values) {
    return ObjectStoreSettings::FromLookup([&](std::string_view key) {
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    });
}

TEST(ObjectStoreFactory, ReadsTheContentSettings) {
    // The values differ from one another, so a mix-up between two keys shows in the checks below.
    const auto s = FromMap({{"content.store", "s3"},
                            {"content.bucket", "tums-content"},
                            {"content.s3_region", "eu-north-1"},
                            {"content.s3_endpoint", "http://127.0.0.1:9000"},
                            {"content.identity_pool_id", "eu-north-1:pool"},
                            {"content.identity_region", ""},
                            {"content.access_key", "AKID"},
                            {"content.secret_key", "SECRET"},
                            {"content.local_dir", "/demo"}});
    EXPECT_EQ(s.store, "s3");
    EXPECT_EQ(s.bucket, "tums-content");
    EXPECT_EQ(s.s3Region, "eu-north-1");
    EXPECT_EQ(s.s3Endpoint, "http://127.0.0.1:9000");
    EXPECT_EQ(s.identityPoolId, "eu-north-1:pool");
    // The bucket region and the pool id both name eu-north-1 here, yet the identity region stays
    // at us-east-1, so it is not derived from either of them.
    EXPECT_EQ(s.identityRegion, "us-east-1");  // empty keeps the default
    EXPECT_EQ(s.accessKey, "AKID");
    EXPECT_EQ(s.secretKey, "SECRET");
    EXPECT_EQ(s.localDir, "/demo");
    // With nothing configured the choice falls to "local", which is why the empty map in the
    // refusal cases is refused for its missing directory and not for its store name.
    EXPECT_EQ(FromMap({}).store, "local");
}

TEST(ObjectStoreFactory, ChoosesTheStoreAndNeverLogsAKey) {
    // The recorder is set up before the first Create so that the loop at the end can search the
    // lines logged while making all three stores.
    tumstest::LogRecorder log;
    auto local = ObjectStoreFactory::Create(FromMap({{"content.local_dir", "/demo/store"}}));
    ASSERT_TRUE(local) << local.error();
    // The result holds a smart pointer, so get() yields the raw store pointer, and the cast is
    // null if the factory built a different class.
    EXPECT_NE(dynamic_cast<engine::LocalDirectoryStore*>(local->get()), nullptr);
    EXPECT_EQ((*local)->Describe(), "local directory /demo/store");

    // No region is given, so the description below also proves that the bucket region defaults to
    // us-east-1.
    auto withKeys = ObjectStoreFactory::Create(FromMap({{"content.store", "s3"},
                                                        {"content.bucket", "tums-content"},
                                                        {"content.access_key", "AKIDFACTORYKEY"},
                                                        {"content.secret_key", "factory-secret-value"}}));
    ASSERT_TRUE(withKeys) << withKeys.error();
    EXPECT_NE(dynamic_cast<engine::S3ObjectStore*>(withKeys->get()), nullptr);
    EXPECT_EQ((*withKeys)->Describe(), "s3://tums-content (us-east-1)");

    // A pool id takes the place of the two keys here, and the configured endpoint is expected to
    // follow the region in the description.
    auto withPool = ObjectStoreFactory::Create(FromMap({{"content.store", "s3"},
                                                        {"content.bucket", "tums-content"},
                                                        {"content.s3_endpoint", "http://127.0.0.1:9000"},
                                                        {"content.identity_pool_id", "us-east-1:pool"}}));
    ASSERT_TRUE(withPool) << withPool.error();
    EXPECT_EQ((*withPool)->Describe(), "s3://tums-content (us-east-1, http://127.0.0.1:9000)");
    EXPECT_TRUE(log.Contains("with keys from identity pool us-east-1:pool"));
    // The key id and the secret are long, distinctive strings, so finding either in a line means
    // it was really logged and is not a chance match.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("AKIDFACTORYKEY"), std::string::npos) << line;
        EXPECT_EQ(line.find("factory-secret-value"), std::string::npos) << line;
    }
}

TEST(ObjectStoreFactory, RefusesIncompleteOrContradictorySettings) {
    // The endpoint rows supply a bucket and a pool id, leaving the endpoint as the thing to
    // refuse. The messages are fragments of the expected error text.
    const struct {
        std::map<std::string, std::string> values;
        std::string message;
    } cases[] = {
        {{}, "content.local_dir is not set"},
        {{{"content.store", "ftp"}}, "must be \"local\" or \"s3\""},
        {{{"content.store", "s3"}, {"content.identity_pool_id", "p"}}, "content.bucket is not set"},
        {{{"content.store", "s3"}, {"content.bucket", "b/c"}, {"content.identity_pool_id", "p"}}, "not a bucket name"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}}, "neither content.identity_pool_id"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}, {"content.access_key", "AKID"}}, "must be set together"},
        {{{"content.store", "s3"},
          {"content.bucket", "tums"},
          {"content.identity_pool_id", "p"},
          {"content.s3_endpoint", "ftp://host"}},
         "must use http or https"},
        {{{"content.store", "s3"},
          {"content.bucket", "tums"},
          {"content.identity_pool_id", "p"},
          {"content.s3_endpoint", "http://host:9000/prefix"}},
         "scheme://host[:port] only"},
        {{{"content.store", "s3"},
          {"content.bucket", "tums"},
          {"content.identity_pool_id", "p"},
          {"content.s3_endpoint", "127.0.0.1:9000"}},
         "is not scheme://host[:port]"},
    };
    for (const auto& c : cases) {
        auto store = ObjectStoreFactory::Create(FromMap(c.values));
        // This has to stop the test on an unexpected success, because the next line reads the
        // error, which only a failed result has.
        ASSERT_FALSE(store) << c.message;
        EXPECT_NE(store.error().find(c.message), std::string::npos) << store.error();
    }
}

TEST(ObjectStoreFactory, AddressingFollowsTheEndpointSetting) {
    const struct {
        std::string bucket, region, endpoint;
        std::string scheme, host, path;
    } cases[] = {
        // AWS: virtual-hosted, regional host.
        {"tums-content", "eu-north-1", "", "https", "tums-content.s3.eu-north-1.amazonaws.com", "/Videos/a b.mp4"},
        // A bucket name that cannot be a host label goes path-style even on AWS.
        {"tums.content", "eu-north-1", "", "https", "s3.eu-north-1.amazonaws.com", "/tums.content/Videos/a b.mp4"},
        {"Tums", "us-east-1", "", "https", "s3.us-east-1.amazonaws.com", "/Tums/Videos/a b.mp4"},
        // A configured endpoint: path-style; the default port is left out of Host as curl does.
        {"tums", "us-east-1", "http://127.0.0.1:9000/", "http", "127.0.0.1:9000", "/tums/Videos/a b.mp4"},
        {"tums", "us-east-1", "HTTPS://Minio.Example:443", "https", "minio.example", "/tums/Videos/a b.mp4"},
        {"tums", "us-east-1", "http://[::1]:9000", "http", "[::1]:9000", "/tums/Videos/a b.mp4"},
    };
    for (const auto& c : cases) {
        // The settings go straight to the store, past the factory, so the rows exercise the
        // store's own reading of bucket and endpoint. The credentials are placeholders, as the
        // test asks for addresses and sends no request.
        engine::S3Settings settings;
        settings.bucket = c.bucket;
        settings.region = c.region;
        settings.endpoint = c.endpoint;
        auto store = engine::S3ObjectStore::Create(
            settings, std::make_shared<engine::StaticCredentials>(engine::AwsCredentials{"a", "b", "", std::nullopt}));
        ASSERT_TRUE(store) << store.error();
        // The key goes in without a leading slash and the path comes back with one. The space in
        // "a b.mp4" is expected unescaped, so target.path is the plain form and not the encoded
        // one.
        const auto target = (*store)->TargetFor("Videos/a b.mp4");
        EXPECT_EQ(target.scheme, c.scheme) << c.bucket << " " << c.endpoint;
        EXPECT_EQ(target.host, c.host) << c.bucket << " " << c.endpoint;
        EXPECT_EQ(target.path, c.path) << c.bucket << " " << c.endpoint;
    }
}

}  // namespace
