/*
 * Runs an action behind an age check that needs passing only once, because the pass is kept in a
 * static flag that each gate reads before opening a popup.
 */
#include "app/parental/ParentalGate.h"

#include "app/parental/ParentalGatePopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

void ParentalGate::DoAgeVerification() {
    if (_unlocked) {
        _onUnlockedGate.Invoke();
        return;
    }
    // With no template set, the popup's own builder function is wrapped as the prefab, so both
    // cases share one path.
    GameObject* made = Instantiate(popupTemplate ? popupTemplate : Prefab(&ParentalGatePopup::Template));
    if (auto* popup = made ? made->GetComponentInChildren<ParentalGatePopup>(true) : nullptr) popup->Init(this);
}

void ParentalGate::OnParentalGateResponse(bool isSuccess) {
    if (isSuccess) {
        _unlocked = true;
        Debug::Log("unlocked gate");
        _onUnlockedGate.Invoke();
    } else {
        Debug::Log("closed gate");
        _onClosedGate.Invoke();
    }
}

void ParentalGate::OnParentalGateClosed() { _onClosedGate.Invoke(); }

void ParentalGate::OnDestroy() {
    if (_unlocked) _unlocked = false;
}

}  // namespace app
