#include "app/promotion/CrossPromo.h"

#include <vector>

#include "app/parental/ParentalGate.h"
#include "app/parental/ParentalKit.h"
#include "app/promotion/PromoText.h"
#include "app/promotion/ZembrioBrowser.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

std::string StatusCodeName(std::int32_t code) {
    switch (static_cast<StatusCode>(code)) {
        case StatusCode::INVALID: return "INVALID";
        case StatusCode::OK: return "OK";
        case StatusCode::NO_CAMPAIGN: return "NO_CAMPAIGN";
        case StatusCode::SEE_OTHER: return "SEE_OTHER";
        case StatusCode::NOT_FOUND: return "NOT_FOUND";
    }
    return std::to_string(code);
}

namespace {
std::string PlatformName() {
    switch (Application::platform()) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    return "Unknown";
}

std::string Host() {
    std::string host = Config::Global().GetString("promotion.host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}
}  // namespace

std::string CrossPromo::PageBase() { return Host() + "/?app="; }
std::string CrossPromo::ServiceBase() { return Host() + "/fbutton?app="; }

std::string CrossPromo::BuildURL(const std::string& baseUrl) {
    return baseUrl + kAppId + "_" + PlatformName() + "_" + Locale::SelectedCode();
}

std::string CrossPromo::PercentEncode(std::string_view text) { return PromoText::PercentEncode(text); }

std::int32_t CrossPromo::ParseStatus(std::string_view statusLine) { return PromoText::StatusFromLine(statusLine); }

void CrossPromo::Awake() {
    if (!animator && buttonObject) animator = buttonObject->GetComponent<Animator>();
}

void CrossPromo::SetButtonShown(bool shown) {
    if (buttonObject) buttonObject->SetActive(shown);
}

void CrossPromo::Start() {
    SetButtonShown(false);
    if (!Reachability::IsInternetReachable()) {
        Debug::Log("no Connection");
        return;
    }
    currentCampaignID = PlayerPrefs::GetString(kCampaignKey, "");
    pageUrl = BuildURL(PageBase());
    StartCoroutine("CheckService", CheckService());
}

Routine CrossPromo::CheckService() {
    serviceUrl = BuildURL(ServiceBase());
    Debug::Log("Checking with service at: " + serviceUrl);
    auto request = WebRequest::Get(serviceUrl);
    request->SetTimeout(requestTimeout);
    request->SetMaxBytes(kMaxBodyBytes);
    request->Send();
    co_await request;
    // An answer with an error status still carries its status line; only a service that could
    // not be reached (or an answer that could not be read) counts as a failed request.
    if (request->result() == WebRequestResult::ConnectionError ||
        request->result() == WebRequestResult::DataProcessingError) {
        Debug::LogWarning("WWW error: " + request->error() + "\nFailed to contact cross promotion service: " + pageUrl);
        co_return;
    }
    std::int32_t code = 0;
    if (!request->GetResponseHeaders().empty()) {
        const std::string status = request->GetResponseHeader("STATUS");
        Debug::Log("Status code: " + PromoText::StatusWord(status));
        code = ParseStatus(status);
        if (code == 0) Debug::LogWarning("Cross promotion service got unhandled status code: 0");
    }
    Debug::Log("statusCode: " + StatusCodeName(code));
    switch (static_cast<StatusCode>(code)) {
        case StatusCode::OK: {
            currentCampaignID = request->result() == WebRequestResult::Success ? request->text() : std::string();
            SetButtonShown(true);
            request.reset();
            co_await NextFrame();
            ShowNotification(IsNewNotification(currentCampaignID));
            break;
        }
        case StatusCode::NO_CAMPAIGN:
            currentCampaignID.clear();
            SetButtonShown(true);
            break;
        case StatusCode::NOT_FOUND:
            Debug::Log("Something is wrong. Hiding CrossPromotion");
            break;
        default: break;
    }
    Debug::Log("Got service response " + StatusCodeName(code));
}

bool CrossPromo::IsNewNotification(const std::string& notificationID) const {
    return notificationID != PlayerPrefs::GetString(kCampaignKey, "");
}

void CrossPromo::ShowNotification(bool show) {
    notificationActive = show;
    if (animator) animator->SetBool(kNotificationParameter, show);
    if (notificationMark) notificationMark->SetActive(show);
}

void CrossPromo::OnButtonPressed() {
    if (!gate) gate = gameObject()->AddComponent<ParentalGate>();
    gate->_onUnlockedGate.Clear();
    Ref<CrossPromo> self(this);
    gate->_onUnlockedGate.Add(this, [self] {
        if (self) self->GoToMoreAppsPage();
    });
    gate->DoAgeVerification();
}

void CrossPromo::GoToMoreAppsPage() {
    Debug::Log("GoToMoreAppsPage");
    if (currentCampaignID.empty()) {
        Debug::Log("currentCampaignID: " + currentCampaignID);
    } else {
        PlayerPrefs::SetString(kCampaignKey, currentCampaignID);
        PlayerPrefs::Save();
    }
    ShowNotification(false);
    std::string address = pageUrl.empty() ? BuildURL(PageBase()) : pageUrl;
    if (!currentCampaignID.empty()) address += "&campaign=" + PercentEncode(currentCampaignID);
    Debug::Log("Using url:" + address);
    ZembrioBrowser::OpenURL(address);
}

GameObject* CrossPromo::Template(Transform* parent) {
    using namespace parentalkit;
    GameObject* holder = ui::CreateUIObject("CrossPromo", parent);
    Place(holder, {0, 0}, {0, 0});
    auto* promo = holder->AddComponent<CrossPromo>();
    Ref<CrossPromo> self(promo);
    ui::Button* button = Button(holder->transform(), "CrossPromoButton", "parental/Wide.svg", {0, 0}, {560, 110}, [self] {
        if (self) self->OnButtonPressed();
    });
    Label(button->transform(), "Label", "PROMO_MORE_APPS", "More apps", 36, {0, 0}, {500, 100});
    ui::Image* mark = Picture(button->transform(), "NewMark", "parental/NewMark.svg", {250, 40}, {96, 96});
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    promo->buttonObject = button->gameObject();
    promo->notificationMark = mark->gameObject();
    return holder;
}

}  // namespace app
