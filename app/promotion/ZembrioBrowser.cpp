#include "app/promotion/ZembrioBrowser.h"

#include "app/localization/Localization.h"
#include "app/parental/ParentalGate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/WebView.h"

using namespace engine;

namespace app {

namespace {

// Run-long: hears the links the web view refused and asks a grown-up before each leaves the
// app. The links come one at a time; one waiting for the gate is replaced by a newer one.
class OutsideLinkWatcher : public Behaviour {
public:
    static inline Ref<OutsideLinkWatcher> instance;
    Ref<ParentalGate> gate;
    std::string pending;

    void Update() override {
        for (auto& link : WebView::Shared().TakeOutsideLinks()) ZembrioBrowser::OnOutsideLink(link);
    }

    void Ask(const std::string& link) {
        pending = link;
        if (!gate) gate = gameObject()->AddComponent<ParentalGate>();
        if (gate->_onUnlockedGate.size() == 0) {
            Ref<OutsideLinkWatcher> self(this);
            gate->_onUnlockedGate.Add(this, [self] {
                if (!self || self->pending.empty()) return;
                Application::OpenURL(self->pending);
                self->pending.clear();
            });
        }
        // Leaving the app always asks afresh: whoever holds the device now may not be the
        // grown-up who opened the page.
        ParentalGate::_unlocked = false;
        gate->DoAgeVerification();
    }

    static OutsideLinkWatcher* Ensure() {
        if (instance) return instance.get();
        GameObject* go = GameObject::Create("OutsideLinkWatcher");
        SceneManager::DontDestroyOnLoad(go);
        instance = go->AddComponent<OutsideLinkWatcher>();
        return instance.get();
    }
};

}  // namespace

std::string ZembrioBrowser::AllowedHost() {
    return WebView::HostOf(Config::Global().GetString("promotion.host"));
}

void ZembrioBrowser::OpenURL(const std::string& url) {
    const std::string back = Localization::Instance().Localize(LocalizationKeys::BackLabel).value_or("Back");
    if (WebView::Shared().Open(url, kTitle, back, AllowedHost())) OutsideLinkWatcher::Ensure();
}

void ZembrioBrowser::OnOutsideLink(const std::string& url) {
    Debug::Log("Web view link outside the maker's pages: " + url.substr(0, 200));
    OutsideLinkWatcher::Ensure()->Ask(url);
}

}  // namespace app
