// The S3 store against a real S3-compatible server: moto on loopback. One open server takes any
// keys; a strict one checks every signature (long-term keys and session tokens) and answers
// pages of three keys.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/cloud/LocalDirectoryStore.h"
#include "engine/cloud/S3ObjectStore.h"
#include "engine/cloud/StaticCredentials.h"
#include "engine/core/Routine.h"
#include "tests/engine/cloud/ObjectStoreTestPeers.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AwsCredentials;
using engine::ListObjectsOperation;
using engine::S3ObjectStore;
using tumstest::PumpUntilDone;

// The empty third field means there is no session token, as with long-term keys.
AwsCredentials AnyKeys() { return {"AKIDTUMSTESTKEY", "tums-test-secret-value", "", std::nullopt}; }

// Returns null when the store cannot be created, after recording the failure.
std::unique_ptr<S3ObjectStore> MakeStore(const std::string& endpoint, const std::string& bucket,
                                         AwsCredentials keys = AnyKeys()) {
    engine::S3Settings settings;
    settings.bucket = bucket;
    settings.endpoint = endpoint;
    settings.timeoutSeconds = 20;
    auto store = S3ObjectStore::Create(settings, std::make_shared<engine::StaticCredentials>(std::move(keys)));
    EXPECT_TRUE(store) << store.error();
    return store ? std::move(*store) : nullptr;
}

// Buckets are made with an unsigned request, which the open server accepts.
void CreateBucket(const std::string& endpoint, const std::string& bucket) {
    auto request = tumstest::Fetch(engine::WebRequest::Put(endpoint + "/" + bucket, {}));
    // ASSERT leaves only this helper, not the test that called it, so the caller carries on after
    // a failure.
    ASSERT_EQ(request->responseCode(), 200) << request->text();
}

// Pumps until the answer is there. An HTTP error such as 404 still counts as ok here and comes
// back in the response, so a caller that cares must check httpStatus; only a request that was
// refused or got no answer fails the check.
engine::PutObjectResult Put(engine::ObjectStore& store, const std::string& key, const std::string& body,
                            const std::string& type = "application/octet-stream") {
    engine::PutObjectRequest put;
    put.key = key;
    put.body.assign(body.begin(), body.end());
    put.contentType = type;
    auto op = store.PutObject(std::move(put));
    EXPECT_TRUE(PumpUntilDone(op)) << key;
    // The error is read only from an operation that has finished and failed; one that timed out
    // has none to show.
    EXPECT_TRUE(op->ok()) << key << ": " << (op->isDone() && !op->ok() ? op->error().message : "");
    return op->ok() ? op->value() : engine::PutObjectResult{};
}

// Makes a single listing request, so with a page limit on the server the result holds the first
// page and has truncated set.
engine::ListObjectsResult List(engine::ObjectStore& store, const std::string& prefix) {
    auto op = store.ListObjects(prefix);
    EXPECT_TRUE(PumpUntilDone(op)) << prefix;
    EXPECT_TRUE(op->ok()) << prefix << ": " << (op->isDone() && !op->ok() ? op->error().message : "");
    return op->ok() ? op->value() : engine::ListObjectsResult{};
}

std::vector<std::string> Keys(const engine::ListObjectsResult& result) {
    std::vector<std::string> keys;
    for (const auto& o : result.objects) keys.emplace_back(o.key());
    return keys;
}

// For an object sent in one plain PUT, the S3 ETag is the MD5 of its bytes in lower-case hex; the
// tests compare against this.
std::string Md5Hex(const std::string& body) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(body.data(), body.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first: 0xaf gives 'a' and then 'f'.
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 15];
    }
    return hex;
}

// The server refuses anonymous reads of objects: read them back signed.
std::shared_ptr<engine::WebRequest> SignedGet(const std::string& endpoint, const std::string& path) {
    engine::SigV4Request request;
    request.host = endpoint.substr(endpoint.find("://") + 3);
    request.path = path;
    const auto signed_ = engine::SigV4Signer("us-east-1").Sign(request, AnyKeys(), std::chrono::system_clock::now());
    // Uses the signer's target and not the path passed in: the address sent has to be the encoded
    // form that was signed, for example with the space in "new clip.mp4" escaped.
    auto get = engine::WebRequest::Get(endpoint + signed_.target);
    for (const auto& [name, value] : signed_.headers) get->SetRequestHeader(name, value);
    return tumstest::Fetch(get);
}

class S3ObjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips the test, body included, when the server is not running, so a machine without it
        // shows skips and not failures.
        if (!tumstest::SharedMoto().running()) GTEST_SKIP() << tumstest::SharedMoto().error();
        endpoint = tumstest::SharedMoto().endpoint();
    }
    std::string endpoint;
};

// Chosen for prefix matching: a folder marker ending in a slash, files inside it, a sibling
// "swedishX" that shares the text but not the folder, and the same file name under another
// language.
const char* const kCatalogKeys[] = {
    "Videos/swedish/",           "Videos/swedish/a.mp4",   "Videos/swedish/a_thumb.jpg",
    "Videos/swedish/a_desc.txt", "Videos/swedish/b.mp4",   "Videos/swedishX/c.mp4",
    "Videos/english/a.mp4",      "Music/swedish/song.wav", "Books/swedish/android/x.book",
    "Playlists/one.txt",
};

TEST_F(S3ObjectStoreTest, ListsUnderAPrefixOfASeededBucket) {
    CreateBucket(endpoint, "tums-catalog");
    auto store = MakeStore(endpoint, "tums-catalog");
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
    for (const char* key : kCatalogKeys) Put(*store, key, std::string("body of ") + key);

    const auto result = List(*store, "Videos/swedish");
    EXPECT_EQ(result.response.httpStatus, 200);
    EXPECT_EQ(result.response.statusName, "OK");
    EXPECT_EQ(result.prefix, "Videos/swedish");
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"Videos/swedish/", "Videos/swedish/a.mp4",
                                                      "Videos/swedish/a_desc.txt", "Videos/swedish/a_thumb.jpg",
                                                      "Videos/swedish/b.mp4", "Videos/swedishX/c.mp4"}));
    for (const auto& object : result.objects) {
        EXPECT_GE(object.lastModified, before) << object.key();
        EXPECT_LE(object.lastModified, std::chrono::system_clock::now() + std::chrono::seconds(5)) << object.key();
        EXPECT_EQ(object.size, ("body of " + std::string(object.key())).size()) << object.key();
    }
    EXPECT_EQ(Keys(List(*store, "Books/swedish/android")), (std::vector<std::string>{"Books/swedish/android/x.book"}));
    EXPECT_EQ(List(*store, "").objects.size(), std::size(kCatalogKeys));
    EXPECT_TRUE(List(*store, "Nothing/").objects.empty());
}

TEST_F(S3ObjectStoreTest, KeysWithSpecialCharactersSurviveThePutAndTheListing) {
    CreateBucket(endpoint, "tums-special");
    auto store = MakeStore(endpoint, "tums-special");
    // Each key breaks under some careless encoding: a space and a '+' turn into each other, a lone
    // '%' looks like an escape, '?' and '#' end a path, and the double slash vanishes if paths are
    // tidied. The byte escapes are UTF-8 letters of two bytes and a symbol of four.
    const std::vector<std::string> keys = {
        "Music/a b.wav",
        "Music/a+b.wav",
        "Music/a~b.wav",
        "Music/\xC3\xA5\xC3\xA4\xC3\xB6.wav",
        "Music/\xF0\x9F\x8E\xB5 song.wav",
        "Music/100%.wav",
        "Music/a&b=c;d,e.wav",
        "Music/(x)!*'$@:.wav",
        "Music/q?#.wav",
        "Music/deep//slash.wav",
    };
    for (const auto& key : keys) Put(*store, key, key);
    auto listed = Keys(List(*store, "Music/"));
    auto expected = keys;
    // std::string compares bytes as unsigned values, which is the UTF-8 order that S3 lists in, so
    // the non-ASCII names come last.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    // A prefix with the same characters selects just its own keys.
    EXPECT_EQ(Keys(List(*store, "Music/a b")), (std::vector<std::string>{"Music/a b.wav"}));
    // If the '+' in the query were read as a space, this would return "a b.wav" instead.
    EXPECT_EQ(Keys(List(*store, "Music/a+")), (std::vector<std::string>{"Music/a+b.wav"}));
    EXPECT_EQ(Keys(List(*store, "Music/\xC3\xA5")), (std::vector<std::string>{"Music/\xC3\xA5\xC3\xA4\xC3\xB6.wav"}));
}

TEST_F(S3ObjectStoreTest, AMissingBucketSurfacesTheErrorStatus) {
    tumstest::LogRecorder log;
    auto store = MakeStore(endpoint, "tums-no-such-bucket");
    // The server did answer, so the failure arrives as a result with its status and error fields
    // filled in, and List's own ok check passes.
    const auto result = List(*store, "Videos/swedish");
    EXPECT_EQ(result.response.httpStatus, 404);
    EXPECT_EQ(result.response.statusName, "NotFound");
    EXPECT_EQ(result.response.errorCode, "NoSuchBucket");
    EXPECT_EQ(result.response.errorMessage, "The specified bucket does not exist");
    EXPECT_FALSE(result.response.requestId.empty());
    EXPECT_TRUE(result.objects.empty());
    EXPECT_TRUE(log.Contains("answered 404 NotFound NoSuchBucket"));

    // Writing reports the missing bucket in the same way as listing.
    const auto put = Put(*store, "a.txt", "x");
    EXPECT_EQ(put.response.httpStatus, 404);
    EXPECT_EQ(put.response.errorCode, "NoSuchBucket");
}

TEST_F(S3ObjectStoreTest, PutStoresTheBodyAndItsType) {
    CreateBucket(endpoint, "tums-put");
    auto store = MakeStore(endpoint, "tums-put");
    // Holds control bytes and 0xff, which is not valid UTF-8, so any treatment of the body as text
    // would change it and its MD5.
    const std::string body = "fake mp4 \x01\x02\xff bytes";
    const auto result = Put(*store, "Videos/swedish/new clip.mp4", body, "video/mp4");
    EXPECT_EQ(result.response.httpStatus, 200);
    EXPECT_EQ(result.key, "Videos/swedish/new clip.mp4");
    EXPECT_EQ(result.etag, Md5Hex(body));

    // Read back without going through the store, so a mistake in its own upload path cannot hide
    // itself. The key has a space, which both sides must encode alike.
    auto get = SignedGet(endpoint, "/tums-put/Videos/swedish/new clip.mp4");
    EXPECT_EQ(get->responseCode(), 200);
    EXPECT_EQ(get->text(), body);
    EXPECT_EQ(get->GetResponseHeader("Content-Type"), "video/mp4");

    // From a file, with a canned ACL; an empty body is a real (empty) object.
    tumstest::TempDir tmp;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // upload reads the file.
    std::ofstream(tmp.path / "upload.txt") << "from a file";
    engine::PutObjectRequest fromFile;
    fromFile.key = "Playlists/list.txt";
    // Names a file and leaves the body empty; the ETag below shows that the file's content was
    // sent.
    fromFile.file = tmp.path / "upload.txt";
    fromFile.cannedAcl = "private";
    auto op = store->PutObject(fromFile);
    ASSERT_TRUE(PumpUntilDone(op));
    ASSERT_TRUE(op->ok()) << op->error().message;
    EXPECT_EQ(op->value().etag, Md5Hex("from a file"));
    // With neither bytes nor a file, the object must still be created, with the MD5 of empty input
    // as its ETag.
    EXPECT_EQ(Put(*store, "empty.txt", "").etag, Md5Hex(""));
}

TEST_F(S3ObjectStoreTest, KeysTheTransportWouldRewriteAreRefusedBeforeSending) {
    auto store = MakeStore(endpoint, "tums-put");
    // Paths with "." or ".." segments, which URL handling would collapse into another key, then an
    // empty key, one byte more than S3's limit of 1024, and a byte that is not UTF-8.
    const std::vector<std::string> keys = {"a/../b.txt", "./a.txt", "a/.", "", std::string(1025, 'k'), "\xFF.txt"};
    for (const auto& key : keys) {
        engine::PutObjectRequest put;
        put.key = key;
        auto op = store->PutObject(put);
        // Done without a single poll, so the refusal came before anything was sent.
        ASSERT_TRUE(op->isDone()) << key;
        EXPECT_FALSE(op->ok()) << key;
        // A refused key is reported as Service; Network is the kind for requests that got no
        // answer.
        EXPECT_EQ(op->error().kind, engine::ObjectStoreErrorKind::Service);
    }
}

TEST_F(S3ObjectStoreTest, ListsTheSameAsTheLocalDirectoryStore) {
    // The same tree on disk and in the bucket (folders as markers) lists identically.
    tumstest::TempDir tmp;
    const std::vector<std::string> files = {
        "Videos/swedish/a.mp4",        "Videos/swedish/a_thumb.jpg", "Videos/swedish/B.mp4",   "Videos/swedish/z z.mp4",
        "Videos/swedish/\xC3\xB6.mp4", "Videos/swedish/sub/c.mp4",   "Videos/swedish-x/d.mp4", "Videos/swe.txt"};
    CreateBucket(endpoint, "tums-parity");
    auto s3 = MakeStore(endpoint, "tums-parity");
    std::set<std::string> folders;
    for (const auto& key : files) {
        fs::create_directories((tmp.path / key).parent_path());
        std::ofstream(tmp.path / key) << key;
        Put(*s3, key, key);
        for (auto slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1)) {
            folders.insert(key.substr(0, slash + 1));
        }
    }
    for (const auto& folder : folders) Put(*s3, folder, "");

    engine::LocalDirectorySettings settings;
    settings.root = tmp.path;
    engine::LocalDirectoryStore local(settings);
    for (const std::string prefix : {"Videos/swedish", "Videos/swedish/", "Videos/swe", "Videos/swedish/s", "", "X"}) {
        const auto fromS3 = List(*s3, prefix);
        const auto fromDisk = List(local, prefix);
        EXPECT_EQ(Keys(fromS3), Keys(fromDisk)) << "prefix \"" << prefix << "\"";
        for (size_t i = 0; i < std::min(fromS3.objects.size(), fromDisk.objects.size()); ++i) {
            EXPECT_EQ(fromS3.objects[i].size, fromDisk.objects[i].size) << fromS3.objects[i].key();
        }
    }
}

TEST_F(S3ObjectStoreTest, DroppingAnOperationCancelsItsRequest) {
    // Routines can wait on an operation directly.
    static_assert(engine::PointsToIsDone<std::shared_ptr<ListObjectsOperation>>);
    auto store = MakeStore(endpoint, "tums-catalog");
    bool called = false;
    auto op = store->ListObjects("Videos/");
    op->OnComplete([&](const ListObjectsOperation&) { called = true; });
    // One poll gets the request under way, so that the reset cancels something in flight and not
    // just something queued.
    engine::WebRequestManager::Poll();
    op.reset();
    // Waits for the manager to have no requests left. Only then does a callback that never ran
    // mean that the operation was dropped.
    EXPECT_TRUE(tumstest::PumpUntil([] { return engine::WebRequestManager::ActiveRequestCount() == 0; }, 10));
    EXPECT_FALSE(called);

    // The store may go first: the operation finishes on its own.
    auto survivor = store->ListObjects("Videos/");
    store.reset();
    ASSERT_TRUE(PumpUntilDone(survivor));
    // Needs no seeded bucket: a 404 answer would also count as ok, and the point is that the
    // operation finishes without its store.
    EXPECT_TRUE(survivor->ok());
}

TEST_F(S3ObjectStoreTest, NoAnswerIsANetworkError) {
    // A port with nothing listening, so the connection fails and there is no HTTP status to
    // report.
    const int closed = tumstest::FreeLoopbackPort();
    auto store = MakeStore("http://127.0.0.1:" + std::to_string(closed), "tums-catalog");
    auto op = store->ListObjects("Videos/swedish");
    ASSERT_TRUE(PumpUntilDone(op));
    // Unlike a 404, a missing answer makes the operation itself fail.
    ASSERT_FALSE(op->ok());
    EXPECT_EQ(op->error().kind, engine::ObjectStoreErrorKind::Network);
    // The message names the S3 operation, so a log line tells what was being attempted.
    EXPECT_NE(op->error().message.find("ListObjectsV2"), std::string::npos) << op->error().message;
}

TEST_F(S3ObjectStoreTest, LogsEveryAnswerBoundedAndWithoutSecrets) {
    CreateBucket(endpoint, "tums-logging");
    // The open server takes any keys, so these can be distinctive strings that are easy to search
    // for in the log.
    const AwsCredentials keys{"AKIDLOGGINGTESTKEY", "logging-secret-never-shown", "session-token-never-shown",
                              std::nullopt};
    auto store = MakeStore(endpoint, "tums-logging", keys);
    engine::ObjectStoreLogOptions options;
    options.logResponses = true;
    options.logMetrics = true;
    // Forty long keys need well over 4096 characters of listing XML, so the first listing really
    // runs into this bound.
    options.maxResponseChars = 4096;
    store->SetLogOptions(options);
    tumstest::LogRecorder log;
    for (int i = 0; i < 40; ++i) Put(*store, "Videos/swedish/clip-with-a-long-name-" + std::to_string(i) + ".mp4", "x");
    List(*store, "Videos/");
    List(*store, "Nope/");
    auto missing = MakeStore(endpoint, "tums-logging-missing", keys);
    // The options belong to one store, so the second has to be given them too.
    missing->SetLogOptions(options);
    List(*missing, "Videos/");

    EXPECT_EQ(log.Count("ObjectStore: PUT PutObject http://127.0.0.1:"), 40);
    EXPECT_EQ(log.Count("ObjectStore: GET ListObjectsV2 http://127.0.0.1:"), 3);
    // 40 uploads and 3 listings: one metrics line for each answer, the 404 included.
    EXPECT_EQ(log.Count("ObjectStore metrics: {"), 43);
    EXPECT_TRUE(log.Contains("-> 404 NotFound ("));
    for (const auto& line : log.lines) {
        // The access key id and the session token are held back as strictly as the secret key.
        for (const auto& secret : {keys.accessKeyId, keys.secretAccessKey, keys.sessionToken}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        // The signature is part of the Authorization header, so finding it would mean that signed
        // headers were logged.
        EXPECT_EQ(line.find("Signature="), std::string::npos) << line;
        // The extra 400 leaves room for the text around the bounded response.
        EXPECT_LT(line.size(), 4096u + 400u) << "a response line longer than its bound";
    }
}

// ---- the strict server: signatures checked --------------------------------------------------

struct StrictPeer {
    std::unique_ptr<tumstest::MotoServer> server;
    AwsCredentials user;
    AwsCredentials session;
    // Empty when the set-up worked. Otherwise the key fields are unset and no test may use them.
    std::string error;
};

StrictPeer& Strict() {
    // Built on the first call and kept until the program ends, so the strict tests share one
    // server and one bucket. They therefore keep to prefixes of their own, such as "Videos" and
    // "Music", where they check exact listings.
    static StrictPeer peer = [] {
        StrictPeer p;
        // The page size of three goes in through the server's environment, which makes a truncated
        // listing possible with only a few keys.
        p.server = std::make_unique<tumstest::MotoServer>(
            std::map<std::string, std::string>{{"MOTO_S3_DEFAULT_MAX_KEYS", "3"}});
        if (!p.server->running()) {
            p.error = p.server->error();
            return p;
        }
        const std::string python = tumstest::FindProgram("python3", {"/root/.pyenv/shims"});
        std::string output;
        // Without Python the status is -1 and the output empty, which ends in the same error
        // branch as a script that failed.
        const int status =
            python.empty()
                ? -1
                : tumstest::RunProgram({python, std::string(TUMS_TEST_DATA_DIR) + "/cloud/strict_moto_setup.py",
                                        p.server->endpoint(), "tums-strict"},
                                       output);
        // Takes the last place where the JSON starts, past anything printed before it. If it is
        // not found, min turns npos into the length, so substr gives an empty string and does not
        // throw; the parser, with exceptions off, then yields something that is not an object.
        const auto json =
            nlohmann::json::parse(output.substr(std::min(output.rfind("{\"user\""), output.size())), nullptr, false);
        if (status != 0 || !json.is_object()) {
            p.error = "setting up the strict server failed (python3 with boto3 needed): " + output.substr(0, 2000);
            return p;
        }
        p.user = {json["user"]["accessKeyId"], json["user"]["secretAccessKey"], "", std::nullopt};
        p.session = {json["session"]["accessKeyId"], json["session"]["secretAccessKey"],
                     json["session"]["sessionToken"], std::nullopt};
        return p;
    }();
    return peer;
}

class S3ObjectStoreStrictTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing server program skips the tests, but a program that is there and cannot be set
        // up fails them, so a broken set-up is not mistaken for an absent one.
        if (tumstest::MotoServer::Program().empty()) GTEST_SKIP() << "moto_server not found";
        if (!Strict().error.empty()) FAIL() << Strict().error;
        endpoint = Strict().server->endpoint();
    }
    std::string endpoint;
};

// The server re-derives the canonical request from what it received, but loses some characters
// on the way ("+", non-ASCII and reserved ones in paths, "/" in query values): botocore's own
// client fails there too. Those characters are covered by the signer's botocore table; here the
// keys keep to what the server re-derives faithfully.
TEST_F(S3ObjectStoreStrictTest, SignaturesOfLongTermAndSessionKeysAreAccepted) {
    auto withUser = MakeStore(endpoint, "tums-strict", Strict().user);
    auto withSession = MakeStore(endpoint, "tums-strict", Strict().session);
    // The space and '~' test the signing rules: a space is signed as %20 and '~' stays as it is. A
    // wrong choice would give a different signature and a refusal.
    EXPECT_EQ(Put(*withUser, "Videos/swedish/a b~c.mp4", "one").response.httpStatus, 200);
    EXPECT_EQ(Put(*withSession, "Videos/swedish/plain.mp4", "two").response.httpStatus, 200);
    // Lists with the session keys what the long-term keys wrote, so both kinds reach the same
    // bucket. Two keys fit in one page of three.
    const auto listed = List(*withSession, "Videos");
    EXPECT_EQ(listed.response.httpStatus, 200) << listed.response.errorCode;
    EXPECT_EQ(Keys(listed), (std::vector<std::string>{"Videos/swedish/a b~c.mp4", "Videos/swedish/plain.mp4"}));
}

TEST_F(S3ObjectStoreStrictTest, AWrongSecretOrTokenIsRefused) {
    auto badSecret = Strict().user;
    // One extra character changes the signing key, while the access key id stays known to the
    // server.
    badSecret.secretAccessKey += "x";
    auto badToken = Strict().session;
    badToken.sessionToken = "not-the-token";
    auto noToken = Strict().session;
    // Session keys are only valid together with their token, so leaving it out must be refused
    // just as a wrong one is.
    noToken.sessionToken.clear();
    for (const auto& keys : {badSecret, badToken, noToken}) {
        auto store = MakeStore(endpoint, "tums-strict", keys);
        const auto result = List(*store, "Videos/");
        // The status and the error code depend on which part is wrong, so each check accepts the
        // whole group.
        EXPECT_TRUE(result.response.httpStatus == 403 || result.response.httpStatus == 400)
            << result.response.httpStatus;
        EXPECT_TRUE(result.response.errorCode == "SignatureDoesNotMatch" ||
                    result.response.errorCode == "InvalidToken" || result.response.errorCode == "InvalidAccessKeyId")
            << result.response.errorCode;
        EXPECT_TRUE(result.objects.empty());
    }
}

TEST_F(S3ObjectStoreStrictTest, ATruncatedListingIsReportedAndNotContinued) {
    auto store = MakeStore(endpoint, "tums-strict", Strict().user);
    // Five keys against pages of three: song0 to song2 come back, and song3 and song4 stay behind
    // the cut.
    for (int i = 0; i < 5; ++i) Put(*store, "Music/swedish/song" + std::to_string(i) + ".wav", "la");
    tumstest::LogRecorder log;
    const auto result = List(*store, "Music");
    EXPECT_EQ(result.response.httpStatus, 200);
    // This flag is how a caller learns that keys are missing; the status is 200 as for a full
    // listing.
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"Music/swedish/song0.wav", "Music/swedish/song1.wav",
                                                      "Music/swedish/song2.wav"}));
    EXPECT_TRUE(log.Contains("the listing of \"Music\" was truncated after 3 keys; it is not continued"));
}

}  // namespace
