#pragma once
// PlaceholderPopup: TEMPORARY popup of the placeholder home screen, until the real popups (the
// parental gate, the settings window) land. A sliding panel that, while open, is the newest
// back-key handler: the back key closes it, and then the popup opened before it takes the key.
// Logs "Popup opened: <name>" and "Popup closed: <name>" so scripts can follow the order.
// Thread: main thread only.
#include "app/shell/IAndroidBackButtonHandler.h"
#include "app/shell/UIControl.h"
#include "engine/core/Ref.h"

namespace app::kit {

class PlaceholderPopup : public UIControl, public IAndroidBackButtonHandler {
public:
    engine::Ref<engine::ui::RectTransform> card;  // pops in when the popup opens

    void Show() override;
    void Hide() override;
    void HandleAndroidBackButton() override { Hide(); }

    void OnDestroy() override;
};

}  // namespace app::kit
