#pragma once
// LocalDirectoryStore: a folder read as a bucket — the embedded default, where the demo content
// store in the build tree stands in for the cloud.
// Listing, as S3 would answer: every file and folder below the root whose key (its path from the
// root, "/"-separated) starts with the prefix; folders as markers ending in "/"; keys in byte
// order; last-modified from the file's modification time; at most maxKeys keys, the rest cut and
// `truncated` set (logged; not continued). A root that does not exist answers 404 NoSuchBucket.
// Linked folders are not entered; half-written temporary files are not listed.
// Put: the key becomes a path only through SafePath (no absolute paths, ".." or empty parts);
// the file is written to a temporary name and renamed; a key ending in "/" with no body makes a
// folder.
// Thread: main thread only. Operations are done when the call returns (callbacks added later run
// at once). Limits: a walk stops with an error after kMaxWalkEntries entries.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cloud/ObjectStore.h"
#include "engine/core/Result.h"

namespace engine {

struct LocalDirectorySettings {
    std::filesystem::path root;
    std::size_t maxKeys = ObjectStore::kMaxKeysPerPage;
    ObjectStoreLogOptions log;
};

class LocalDirectoryStore : public ObjectStore {
public:
    static constexpr std::size_t kMaxWalkEntries = 200000;

    explicit LocalDirectoryStore(LocalDirectorySettings settings);

    std::shared_ptr<ListObjectsOperation> ListObjects(std::string_view prefix) override;
    std::shared_ptr<PutObjectOperation> PutObject(PutObjectRequest request) override;
    void SetLogOptions(const ObjectStoreLogOptions& options) override;
    std::string Describe() const override;

    const std::filesystem::path& root() const { return settings_.root; }

private:
    Result<ListObjectsResult> List(std::string_view prefix) const;
    Result<PutObjectResult> Put(const PutObjectRequest& request) const;

    LocalDirectorySettings settings_;
};

}  // namespace engine
