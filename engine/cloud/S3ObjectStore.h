#pragma once
// S3ObjectStore: the object store over S3's REST API — ListObjectsV2 (one page, keys
// url-encoded by the server and decoded here) and PutObject — signed with SigV4.
// Addressing: virtual-hosted (https://<bucket>.s3.<region>.amazonaws.com/<key>) on AWS;
// path-style (<endpoint>/<bucket>/<key>) when an endpoint is configured (S3-compatible servers),
// and on AWS for bucket names that cannot be a host name (dots, upper case).
// Outcome: any HTTP answer completes the operation with its status (errors carry the service's
// code and message); no answer at all fails it with ObjectStoreErrorKind::Network; an answer we
// cannot read (too large, not a listing) with ObjectStoreErrorKind::Service. A refused token
// invalidates the credentials so the next call fetches new ones.
// Thread: main thread only; web requests complete in WebRequestManager::Poll. Operations hold
// what they need, so the store may be destroyed while they run.
// Limits: listings up to ListObjectsParser::kMaxDocumentBytes; uploads up to
// ObjectStore::kMaxPutBytes; keys up to 1,024 bytes and free of "." and ".." segments (the
// transport would fold those away and the signature would no longer match).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cloud/CredentialsProvider.h"
#include "engine/cloud/ObjectStore.h"
#include "engine/core/Result.h"

namespace engine {

struct S3Settings {
    std::string bucket;
    std::string region = "us-east-1";
    std::string endpoint;        // "http://127.0.0.1:9000"; empty: AWS
    double timeoutSeconds = 30;  // per request (uploads: plus 1 s per 100 KB); 0: none
    ObjectStoreLogOptions log;
    // The wall clock requests are signed with; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
};

// Where one request goes: the address curl opens and the parts the signature covers.
struct S3Target {
    std::string scheme;  // "https"
    std::string host;    // as sent in Host: lower case, default port dropped
    std::string path;    // decoded: "/<key>" or "/<bucket>/<key>"
};

class S3ObjectStore : public ObjectStore {
public:
    static Result<std::unique_ptr<S3ObjectStore>> Create(S3Settings settings,
                                                         std::shared_ptr<CredentialsProvider> credentials);
    ~S3ObjectStore() override;

    std::shared_ptr<ListObjectsOperation> ListObjects(std::string_view prefix) override;
    std::shared_ptr<PutObjectOperation> PutObject(PutObjectRequest request) override;
    void SetLogOptions(const ObjectStoreLogOptions& options) override;
    std::string Describe() const override;

    // The target of an object key ("" for the bucket itself).
    S3Target TargetFor(std::string_view key) const;
    static Result<void> CheckKey(std::string_view key);

    struct Context;

private:
    explicit S3ObjectStore(std::shared_ptr<Context> context);
    std::shared_ptr<Context> context_;
};

}  // namespace engine
