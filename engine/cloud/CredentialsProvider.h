#pragma once
// CredentialsProvider: where the object store gets the keys it signs with — fixed keys from the
// settings (StaticCredentials) or anonymous session keys from an identity pool
// (IdentityPoolCredentials).
// Thread: main thread only. GetCredentials returns at once; the operation is done at once when
// usable keys are at hand, otherwise it completes inside WebRequestManager::Poll. Callers that
// ask while a fetch runs share that fetch.
// Secrets: providers register their keys with ObjectStoreLog so no log line can show them.
#include <memory>

#include "engine/cloud/ObjectStore.h"
#include "engine/cloud/ObjectStoreOperation.h"
#include "engine/cloud/SigV4Signer.h"

namespace engine {

using CredentialsOperation = ObjectStoreOperation<AwsCredentials>;

class CredentialsProvider {
public:
    virtual ~CredentialsProvider() = default;
    virtual std::shared_ptr<CredentialsOperation> GetCredentials() = 0;
    // The service refused the keys (expired or revoked token): fetch new ones next time.
    virtual void Invalidate() {}
    // How the provider logs the answers of its own service, if it has one.
    virtual void SetLogOptions(const ObjectStoreLogOptions& options) { (void)options; }
};

}  // namespace engine
