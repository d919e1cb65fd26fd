#pragma once
// ParentalGate: the age check in front of an action meant for adults. DoAgeVerification()
// (bound to the control that leads to the adult area) runs `_onUnlockedGate` at once when the
// gate was already passed, else opens a ParentalGatePopup (from `popupTemplate`) that asks for
// the year of birth. The popup's verdict comes back through OnParentalGateResponse: passed sets
// `_unlocked`, logs "unlocked gate" and runs `_onUnlockedGate`; failed logs "closed gate" and
// runs `_onClosedGate`. Closing the popup unanswered runs `_onClosedGate`.
// `_unlocked` is shared by all gates and lasts while the scene runs: when any gate is destroyed
// it is cleared, so the next scene asks again.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace app {

class ParentalGate : public engine::Behaviour {
public:
    static inline bool _unlocked = false;

    engine::Event<> _onUnlockedGate;
    engine::Event<> _onClosedGate;
    engine::Prefab popupTemplate;  // ParentalGatePopup::Template when empty

    void DoAgeVerification();
    void OnParentalGateResponse(bool isSuccess);
    void OnParentalGateClosed();

    void OnDestroy() override;
};

}  // namespace app
