#pragma once
// StaticCredentials: fixed keys from the settings (content.access_key, content.secret_key),
// used instead of an identity pool. They never expire and are never logged.
// Thread: main thread only.
#include <memory>

#include "engine/cloud/CredentialsProvider.h"

namespace engine {

class StaticCredentials : public CredentialsProvider {
public:
    explicit StaticCredentials(AwsCredentials credentials);
    std::shared_ptr<CredentialsOperation> GetCredentials() override;

private:
    AwsCredentials credentials_;
};

}  // namespace engine
