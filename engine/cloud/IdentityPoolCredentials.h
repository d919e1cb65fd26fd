#pragma once
// IdentityPoolCredentials: anonymous session keys from an identity pool. Two unsigned JSON
// calls (POST, Content-Type application/x-amz-json-1.1, X-Amz-Target
// AWSCognitoIdentityService.<call>): GetId once for this run (the identity is kept), then
// GetCredentialsForIdentity whenever the keys run out.
// Refresh: keys are used until shortly before their Expiration (epoch seconds, may be
// fractional): the margin is a quarter of their lifetime, at most kMaxRefreshAhead. The
// lifetime is taken against the answer's Date when it has one, and the returned expiration is
// on this device's clock. A refused token (Invalidate) or a vanished identity starts afresh.
// Thread: main thread only; the web requests complete in WebRequestManager::Poll. Callers that
// ask during a fetch share it. A fetch in flight keeps its state alive until it ends (every
// request has a time-out), so destroying the provider early is safe.
// Limits: answers up to kMaxResponseBytes; anything else is a clear error.
// Secrets: the keys are registered with ObjectStoreLog; logged answers are redacted.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/cloud/CredentialsProvider.h"
#include "engine/cloud/ObjectStore.h"

namespace engine {

struct IdentityPoolSettings {
    std::string poolId;  // "eu-north-1:1234abcd-..."
    std::string region = "us-east-1";
    std::string endpoint;        // empty: https://cognito-identity.<region>.amazonaws.com
    double timeoutSeconds = 30;  // 0 or less: 30 (a fetch always ends)
    ObjectStoreLogOptions log;
    // The wall clock that expiry is checked against; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
};

class IdentityPoolCredentials : public CredentialsProvider {
public:
    static constexpr std::size_t kMaxResponseBytes = 64 * 1024;
    static constexpr std::chrono::seconds kMaxRefreshAhead{300};

    explicit IdentityPoolCredentials(IdentityPoolSettings settings);
    ~IdentityPoolCredentials() override;

    std::shared_ptr<CredentialsOperation> GetCredentials() override;
    void Invalidate() override;

    void SetLogOptions(const ObjectStoreLogOptions& options) override;
    // The identity GetId gave (empty until then).
    std::string identityId() const;
    // The address both calls are posted to.
    std::string endpointUrl() const;
    // How many GetCredentialsForIdentity answers were received.
    int credentialFetches() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
