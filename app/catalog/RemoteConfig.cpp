#include "app/catalog/RemoteConfig.h"

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/localization/Localizer.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"

using namespace engine;

namespace app {

void RemoteConfig::Awake() {
    localizer = Localizer::instance();
    if (!localizer) localizer = FindObjectOfType<Localizer>(true);
    awsHandler = AWSHandler::instance();
    if (!awsHandler) awsHandler = FindObjectOfType<AWSHandler>(true);
    remotePath = FormPath();
    // The callback captures `this`, so the subscription must not outlive the object.
    subscription_ = SceneManager::sceneLoaded().Add(this, [this](Scene&) { FetchConfig(); });
}

void RemoteConfig::OnDestroy() {
    if (subscription_) SceneManager::sceneLoaded().Remove(subscription_);
    subscription_ = 0;
}

std::string RemoteConfig::FormPath() {
    if (!localizer) localizer = Localizer::instance();
    if (!awsHandler) awsHandler = AWSHandler::instance();
    const std::string base = awsHandler ? awsHandler->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    // The content language's folder: the store has no folder of its own for Finnish.
    return base + "Config/" + AWSHandler::ContentFolder() + remoteConfigPath;
}

void RemoteConfig::FetchConfig() {
    remotePath = FormPath();
    StartCoroutine(GetConfig(remotePath));
}

// The address is taken by value because the coroutine still needs it after its caller has
// returned.
Routine RemoteConfig::GetConfig(std::string address) {
    Debug::Log("Getting configURI: " + address);
    auto request = WebRequest::Get(address);
    request->SetTimeout(kTimeoutSeconds);
    request->SetMaxBytes(kMaxBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning("Error: " + request->error());
        co_return;
    }
    Debug::Log(request->text());
}

}  // namespace app
