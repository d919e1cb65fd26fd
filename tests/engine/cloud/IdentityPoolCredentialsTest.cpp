// Anonymous keys from an identity pool, against moto's Cognito Identity on loopback.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/cloud/IdentityPoolCredentials.h"
#include "engine/cloud/S3ObjectStore.h"
#include "tests/engine/cloud/ObjectStoreTestPeers.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::CredentialsOperation;
using engine::IdentityPoolCredentials;
using engine::IdentityPoolSettings;
using tumstest::PumpUntilDone;
using Clock = std::chrono::system_clock;

// Pools are made through the service's own JSON API (unsigned, as the open server allows).
std::string CreatePool(const std::string& endpoint, const std::string& name) {
    // The id comes back empty when the answer is not a JSON object or carries no id, and SetUp
    // turns that into a fatal failure. The status is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    auto request = engine::WebRequest::Post(
        endpoint + "/", nlohmann::json{{"IdentityPoolName", name}, {"AllowUnauthenticatedIdentities", true}}.dump(),
        "application/x-amz-json-1.1");
    request->SetRequestHeader("X-Amz-Target", "AWSCognitoIdentityService.CreateIdentityPool");
    tumstest::Fetch(request);
    EXPECT_EQ(request->responseCode(), 200) << request->text();
    // With exceptions turned off, a malformed body parses to a discarded value, which is_object()
    // then rejects.
    const auto answer = nlohmann::json::parse(request->text(), nullptr, false);
    return answer.is_object() ? answer.value("IdentityPoolId", "") : "";
}

// Gives each test a pool of its own on the shared local service and a clock it can move, so keys
// expire without waiting. A test changes now and the next GetCredentials sees the new time.
class IdentityPoolCredentialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so without a running service no pool is requested and the
        // test body does not run.
        if (!tumstest::SharedMoto().running()) GTEST_SKIP() << tumstest::SharedMoto().error();
        endpoint = tumstest::SharedMoto().endpoint();
        poolId = CreatePool(endpoint, "tums-pool");
        ASSERT_FALSE(poolId.empty());
    }
    IdentityPoolSettings Settings() {
        IdentityPoolSettings settings;
        settings.poolId = poolId;
        settings.endpoint = endpoint;
        settings.timeoutSeconds = 20;
        // The clock reads now through the fixture at each call, so moving it also affects pools
        // that already exist. The pools are locals of the test bodies and so end before the
        // fixture does.
        settings.clock = [this] { return now; };
        return settings;
    }
    // Pumps the operation to its end and returns its keys. On failure it records the error and
    // returns empty credentials, so the caller goes on. The condition in the message keeps error()
    // from being read on an operation that is unfinished or succeeded.
    static engine::AwsCredentials Await(const std::shared_ptr<CredentialsOperation>& op) {
        EXPECT_TRUE(PumpUntilDone(op));
        EXPECT_TRUE(op->ok()) << (op->isDone() && !op->ok() ? op->error().message : "");
        return op->ok() ? op->value() : engine::AwsCredentials{};
    }

    std::string endpoint;
    std::string poolId;
    // Starts at the real time because the service sets expirations by its own clock, not by this
    // one.
    Clock::time_point now = Clock::now();
};

TEST_F(IdentityPoolCredentialsTest, GetsAnonymousSessionKeysAndKeepsThemWhileFresh) {
    IdentityPoolCredentials pool(Settings());
    EXPECT_EQ(pool.endpointUrl(), endpoint + "/");
    auto first = pool.GetCredentials();
    // Nothing has been pumped yet, so the fetch must still be pending. That leaves the window in
    // which the second caller can join it.
    EXPECT_FALSE(first->isDone());
    // A second caller during the fetch shares it.
    EXPECT_EQ(pool.GetCredentials(), first);
    const auto keys = Await(first);
    EXPECT_FALSE(keys.accessKeyId.empty());
    EXPECT_FALSE(keys.secretAccessKey.empty());
    EXPECT_FALSE(keys.sessionToken.empty());
    ASSERT_TRUE(keys.expiration.has_value());
    EXPECT_GT(*keys.expiration, Clock::now());
    // rfind with position 0 tests only the start of the id, which is the region.
    EXPECT_EQ(pool.identityId().rfind("us-east-1:", 0), 0u) << pool.identityId();
    EXPECT_EQ(pool.credentialFetches(), 1);

    // Fresh keys come back at once, without asking the service.
    now += std::chrono::seconds(10);
    auto again = pool.GetCredentials();
    EXPECT_TRUE(again->ok());
    EXPECT_EQ(again->value().sessionToken, keys.sessionToken);
    EXPECT_EQ(pool.credentialFetches(), 1);
}

TEST_F(IdentityPoolCredentialsTest, ExpiredKeysAreRefreshedAndTheIdentityIsKept) {
    // The recorder must exist before the first fetch, because the counts below include the
    // requests of that fetch.
    tumstest::LogRecorder log;
    auto settings = Settings();
    settings.log.logResponses = true;
    IdentityPoolCredentials pool(settings);
    const auto keys = Await(pool.GetCredentials());
    ASSERT_TRUE(keys.expiration.has_value());
    const std::string identity = pool.identityId();
    // Time left on the first keys as the movable clock sees it. It is used further down to place
    // the clock inside the early-refresh window.
    const auto lifetime = *keys.expiration - now;

    // Past the expiration: fetched anew, for the same identity (GetId is not asked again).
    now = *keys.expiration + std::chrono::seconds(1);
    auto refreshed = pool.GetCredentials();
    // A pending operation shows that the old keys were not handed out again.
    EXPECT_FALSE(refreshed->isDone());
    Await(refreshed);
    EXPECT_EQ(pool.credentialFetches(), 2);
    EXPECT_EQ(pool.identityId(), identity);
    EXPECT_EQ(log.Count("IdentityPool: POST GetId "), 1);
    EXPECT_EQ(log.Count("IdentityPool: POST GetCredentialsForIdentity "), 2);

    // Shortly before the expiration (inside a quarter of the lifetime) counts as expired too.
    const auto second = refreshed->value();
    // An eighth of the lifetime is left, less than the quarter at which keys are renewed. For keys
    // that last an hour that is 7.5 minutes left against a margin of 15, so they are replaced
    // although still valid.
    now = *second.expiration - lifetime / 8;
    Await(pool.GetCredentials());
    EXPECT_EQ(pool.credentialFetches(), 3);

    // A refused token (Invalidate) is fetched anew even when its time is not up.
    pool.Invalidate();
    Await(pool.GetCredentials());
    EXPECT_EQ(pool.credentialFetches(), 4);
}

TEST_F(IdentityPoolCredentialsTest, TheAnswersAreLoggedWithoutTheKeys) {
    tumstest::LogRecorder log;
    auto settings = Settings();
    settings.log.logResponses = true;
    settings.log.logMetrics = true;
    IdentityPoolCredentials pool(settings);
    const auto keys = Await(pool.GetCredentials());
    EXPECT_TRUE(log.Contains("IdentityPool: POST GetCredentialsForIdentity " + endpoint + "/ -> 200 OK"));
    EXPECT_TRUE(log.Contains("IdentityPool metrics: {"));
    EXPECT_TRUE(log.Contains("[redacted]"));
    for (const auto& line : log.lines) {
        for (const auto& secret : {keys.accessKeyId, keys.secretAccessKey, keys.sessionToken}) {
            // An empty string is found at position 0 of any line, so keys left empty by a failed
            // fetch would fail here instead of passing unnoticed.
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(IdentityPoolCredentialsTest, FailuresAreClearErrors) {
    // An unknown pool: the service answers, but not with an identity.
    auto unknown = Settings();
    unknown.poolId = "xx-nowhere-1:00000000-0000-0000-0000-000000000000";
    IdentityPoolCredentials unknownPool(unknown);
    auto op = unknownPool.GetCredentials();
    ASSERT_TRUE(PumpUntilDone(op));
    ASSERT_FALSE(op->ok());
    // Service means that an answer came back and was a refusal. The unreachable endpoint below
    // must give Network instead.
    EXPECT_EQ(op->error().kind, engine::ObjectStoreErrorKind::Service);
    EXPECT_NE(op->error().message.find("GetId answered 500"), std::string::npos) << op->error().message;

    // No service at all.
    auto unreachable = Settings();
    // The port is a free one, so nothing answers there and the request fails before there is any
    // HTTP status.
    unreachable.endpoint = "http://127.0.0.1:" + std::to_string(tumstest::FreeLoopbackPort());
    IdentityPoolCredentials unreachablePool(unreachable);
    op = unreachablePool.GetCredentials();
    ASSERT_TRUE(PumpUntilDone(op));
    ASSERT_FALSE(op->ok());
    EXPECT_EQ(op->error().kind, engine::ObjectStoreErrorKind::Network);

    // No pool configured.
    auto none = Settings();
    none.poolId.clear();
    // The pool is a temporary that is gone after this statement, while the shared operation lives
    // on. It must already be done, since a missing pool id is found without a request.
    op = IdentityPoolCredentials(none).GetCredentials();
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->ok());
}

TEST_F(IdentityPoolCredentialsTest, AStoreSignsWithThePoolsSessionKeys) {
    auto request = tumstest::Fetch(engine::WebRequest::Put(endpoint + "/tums-pooled", {}));
    ASSERT_EQ(request->responseCode(), 200);
    auto pool = std::make_shared<IdentityPoolCredentials>(Settings());
    engine::S3Settings s3;
    s3.bucket = "tums-pooled";
    s3.endpoint = endpoint;
    auto store = engine::S3ObjectStore::Create(s3, pool);
    ASSERT_TRUE(store) << store.error();

    // Two calls before the keys arrive wait for the same fetch.
    engine::PutObjectRequest put;
    put.key = "Videos/swedish/a.mp4";
    put.body = {'v'};
    auto putOp = (*store)->PutObject(put);
    auto listOp = (*store)->ListObjects("Videos/swedish");
    ASSERT_TRUE(PumpUntilDone(putOp));
    ASSERT_TRUE(putOp->ok()) << putOp->error().message;
    EXPECT_EQ(putOp->value().response.httpStatus, 200);
    ASSERT_TRUE(PumpUntilDone(listOp));
    ASSERT_TRUE(listOp->ok()) << listOp->error().message;
    EXPECT_EQ(listOp->value().response.httpStatus, 200);
    EXPECT_EQ(pool->credentialFetches(), 1);

    // The keys ran out: the next listing fetches new ones first.
    now += std::chrono::hours(2);
    listOp = (*store)->ListObjects("Videos/swedish");
    ASSERT_TRUE(PumpUntilDone(listOp));
    ASSERT_TRUE(listOp->ok()) << listOp->error().message;
    ASSERT_EQ(listOp->value().objects.size(), 1u);
    EXPECT_EQ(listOp->value().objects[0].key(), "Videos/swedish/a.mp4");
    EXPECT_EQ(pool->credentialFetches(), 2);
}

}  // namespace
