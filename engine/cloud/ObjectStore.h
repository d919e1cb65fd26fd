#pragma once
// ObjectStore: the catalog's object store — one bucket (or one local folder read as a bucket)
// listed under a key prefix and written by key. Two implementations: S3ObjectStore (the S3 REST
// API, signed) and LocalDirectoryStore (the embedded default); ObjectStoreFactory picks one
// from the content settings.
// Thread: main thread only. Calls return at once; the outcome arrives through the operation
// (see ObjectStoreOperation.h).
// Listing contract (both stores): one page of at most 1,000 keys in byte order, each with its
// last-modified time; a truncated listing is reported (`truncated`) and logged, never continued.
// Folder markers are keys ending in "/". Any HTTP status is a result: `response.httpStatus`
// says whether the listing is real (2xx) or refused (403, 404 NoSuchBucket, ...).
// Logging: with `logResponses` every answer is logged, its body cut to `maxResponseChars`;
// credentials, session tokens and signatures are never part of a log line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/ObjectStoreOperation.h"

namespace engine {

// One listed object. Its key is read through key(); the bytes are owned with the entry (the keys
// of one listing page share one buffer, held for as long as any of its entries lives), so a
// copied entry stays valid on its own. A caller that keeps the key alone copies it.
class ObjectInfo {
public:
    ObjectInfo() = default;
    // Entries with their own copy of `key`.
    explicit ObjectInfo(std::string_view key) { SetKey(key); }
    ObjectInfo(std::string_view key, std::chrono::system_clock::time_point modified, std::uint64_t bytes)
        : lastModified(modified), size(bytes) {
        SetKey(key);
    }

    std::string_view key() const { return key_; }
    // Takes its own copy of `key`.
    void SetKey(std::string_view key) {
        auto owned = std::make_shared<const std::string>(key);
        key_ = *owned;
        storage_ = std::move(owned);
    }
    // `key` lies in `storage`, which the entry keeps alive (the listing reader's shared buffer).
    void SetKey(std::string_view key, std::shared_ptr<const void> storage) {
        key_ = key;
        storage_ = std::move(storage);
    }

    std::chrono::system_clock::time_point lastModified{};
    std::uint64_t size = 0;

private:
    std::string_view key_;
    std::shared_ptr<const void> storage_;
};

// What the server said, besides the body we parsed.
struct ObjectStoreResponse {
    long httpStatus = 0;
    std::string statusName;    // HttpStatusName(httpStatus): "OK", "Forbidden", "NotFound", ...
    std::string errorCode;     // the service's error code ("NoSuchBucket"), when it sent one
    std::string errorMessage;  // its message
    std::string requestId;

    bool succeeded() const { return httpStatus >= 200 && httpStatus < 300; }
};

struct ListObjectsResult {
    ObjectStoreResponse response;
    std::string prefix;
    std::vector<ObjectInfo> objects;  // empty unless response.succeeded()
    bool truncated = false;           // more keys exist; they were not fetched
    std::size_t rejectedKeys = 0;     // entries dropped as unusable (too long, not UTF-8, ...)
};

struct PutObjectRequest {
    std::string key;
    std::vector<std::uint8_t> body;
    std::filesystem::path file;  // read instead of body when not empty
    std::string contentType = "application/octet-stream";
    std::string cannedAcl;  // "private", ...; empty sends none
};

struct PutObjectResult {
    ObjectStoreResponse response;
    std::string key;
    std::string etag;
    std::string versionId;
};

struct ObjectStoreLogOptions {
    bool logResponses = false;
    bool logMetrics = false;  // one JSON line per request: operation, status, time, bytes
    std::size_t maxResponseChars = 4096;
};

using ListObjectsOperation = ObjectStoreOperation<ListObjectsResult>;
using PutObjectOperation = ObjectStoreOperation<PutObjectResult>;

class ObjectStore {
public:
    static constexpr std::size_t kMaxKeysPerPage = 1000;
    static constexpr std::size_t kMaxKeyBytes = 1024;
    static constexpr std::size_t kMaxPutBytes = std::size_t{512} << 20;

    virtual ~ObjectStore() = default;

    virtual std::shared_ptr<ListObjectsOperation> ListObjects(std::string_view prefix) = 0;
    virtual std::shared_ptr<PutObjectOperation> PutObject(PutObjectRequest request) = 0;

    virtual void SetLogOptions(const ObjectStoreLogOptions& options) = 0;
    // For log lines: "s3://bucket (eu-north-1)", "local directory /path". Never a secret.
    virtual std::string Describe() const = 0;
};

// The status as one word: 200 "OK", 403 "Forbidden", 404 "NotFound"; unknown ones as digits.
std::string HttpStatusName(long status);

}  // namespace engine
