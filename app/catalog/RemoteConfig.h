#pragma once
// RemoteConfig: fetches the per-language configuration text from the content host after every
// scene load and logs it ("Getting configURI: " + address, then the text or "Error: " + error).
// Nothing else reads the text.
// The address is the catalog loader's base address (the content settings' when there is no
// loader) + "Config/" + the content language's folder (AWSHandler::ContentFolder: a UI language
// without content of its own keeps the last of the five) + remoteConfigPath, e.g.
// ".../Config/swedish/appconfig.txt". It is formed at wake and again before each fetch, so it
// follows a language change.
// Thread: main thread only. Limits: 6 s time-out, answers up to kMaxBytes.
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace app {

class AWSHandler;
class Localizer;

class RemoteConfig : public engine::Behaviour {
public:
    static constexpr float kTimeoutSeconds = 6.0f;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    std::string remoteConfigPath = "/appconfig.txt";
    std::string remotePath;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<Localizer> localizer;

    // Fetches and logs the text once (what a scene load starts).
    void FetchConfig();

    void Awake() override;
    void OnDestroy() override;

private:
    std::string FormPath();
    engine::Routine GetConfig(std::string address);
    int subscription_ = 0;
};

}  // namespace app
