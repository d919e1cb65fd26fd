/*
 * Answers each request for credentials with an already completed operation holding the same fixed
 * keys, after the constructor has registered all three strings with ObjectStoreLog as secrets.
 */
#include "engine/cloud/StaticCredentials.h"

#include <utility>

#include "engine/cloud/ObjectStoreLog.h"

namespace engine {

StaticCredentials::StaticCredentials(AwsCredentials credentials) : credentials_(std::move(credentials)) {
    ObjectStoreLog::RegisterSecret(credentials_.accessKeyId);
    ObjectStoreLog::RegisterSecret(credentials_.secretAccessKey);
    ObjectStoreLog::RegisterSecret(credentials_.sessionToken);
}

std::shared_ptr<CredentialsOperation> StaticCredentials::GetCredentials() {
    return CredentialsOperation::Completed(credentials_);
}

}  // namespace engine
