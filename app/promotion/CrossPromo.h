#pragma once
// CrossPromo: the "more apps" button of the parents' settings page. It asks the maker's
// promotion service (the setting promotion.host) whether to show itself and whether a new
// campaign runs, and opens the maker's page of apps in the in-app web view.
//  - Addresses (BuildURL): the base + "A1002_Tumsapp_" + the platform name + "_" + the selected
//    locale's code; the page's base is host + "/?app=", the service's host + "/fbutton?app=".
//  - Start: the button hides; without internet ("no Connection") it stays hidden for the scene;
//    otherwise the stored campaign "XP_Notification" is read and the service is asked.
//  - The answer: a request that does not reach the service (no connection, a time-out after
//    `requestTimeout` seconds) logs "WWW error: ..." and leaves the button hidden. Otherwise the
//    status code comes from the status line (none, or not a number: 0):
//      200  the body is the campaign; the button shows and, one frame later, the "new" mark
//           shows exactly when the campaign differs from the stored one;
//      204  no campaign; the button shows, the mark stays as it was;
//      404  "Something is wrong. Hiding CrossPromotion"; hidden; any other code: hidden.
//    The body is read up to kMaxBodyBytes.
//  - GoToMoreAppsPage (the press, once the parental gate is passed): stores a non-empty campaign
//    under "XP_Notification", hides the mark and opens the page, with "&campaign=" + the
//    campaign percent-encoded (RFC 3986 unreserved characters stay), so a campaign text can
//    never add a parameter, a fragment or another host to the address.
// Log lines name the codes: "statusCode: OK", "Got service response NO_CAMPAIGN".
// Thread: main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/catalog/PreferenceKeys.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class ParentalGate;

enum class StatusCode : std::int32_t { INVALID = 0, OK = 200, NO_CAMPAIGN = 204, SEE_OTHER = 303, NOT_FOUND = 404 };

// The code's name, or its number when it has none.
std::string StatusCodeName(std::int32_t code);

class CrossPromo : public engine::Behaviour {
public:
    static constexpr const char* kAppId = "A1002_Tumsapp";
    static constexpr std::string_view kCampaignKey = PreferenceKeys::kCrossPromotion;
    static constexpr const char* kNotificationParameter = "NotificationActive";
    static constexpr std::size_t kMaxBodyBytes = 4096;

    engine::Ref<engine::GameObject> buttonObject;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> notificationMark;  // the sun-yellow star on the button
    engine::Ref<ParentalGate> gate;
    std::string currentCampaignID;
    std::string pageUrl;
    std::string serviceUrl;
    double requestTimeout = 10.0;
    bool notificationActive = false;

    static std::string PageBase();
    static std::string ServiceBase();
    static std::string BuildURL(const std::string& baseUrl);
    // Percent-encodes every byte but A-Z a-z 0-9 - . _ ~.
    static std::string PercentEncode(std::string_view text);
    // The status line's code ("HTTP/1.1 200 OK" gives 200); 0 for none or not a number.
    static std::int32_t ParseStatus(std::string_view statusLine);

    void GoToMoreAppsPage();
    // The button's press: the parental gate first, then GoToMoreAppsPage.
    void OnButtonPressed();
    void ShowNotification(bool show);
    bool IsNewNotification(const std::string& notificationID) const;

    void Awake() override;
    void Start() override;

    // The button ("CrossPromoButton", hidden) with its "new" mark, under `parent`.
    static engine::GameObject* Template(engine::Transform* parent);

private:
    engine::Routine CheckService();
    void SetButtonShown(bool shown);
};

}  // namespace app
