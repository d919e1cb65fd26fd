#pragma once
// GDPRBox: the privacy notice a grown-up sees once, at the first start, over the home screen.
//  - When it starts it fills `privacyText` (the same text on every platform) and then: with
//    "showedGDPR" stored, it moves away (CloseBox); the settings screen's copy
//    (`isSettingsScreen`) moves away without storing anything and waits for ShowBox; otherwise
//    it shows itself at the anchored position (0, 0).
//  - CloseBox(): stores "showedGDPR" = 1 and moves the box to (0, 2000), off screen.
//  - ShowBoxInfo(index): hides every detail panel of `allBoxes` and shows the one at `index`;
//    -1 (or any index out of range) shows none.
// Template(): a dimmed screen with a cream card — the text, two detail buttons ("WhatButton",
// "NeverButton") with their panels, "PolicyButton" (the privacy policy page behind the parental
// gate) and "OkButton" (CloseBox). With no parent it brings its own overlay canvas.
// Thread: main thread only.
#include <string>
#include <vector>

#include "app/catalog/PreferenceKeys.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class GDPRBox : public engine::Behaviour {
public:
    static constexpr std::string_view kShowedKey = PreferenceKeys::kShowedGdpr;

    bool isSettingsScreen = false;
    std::vector<engine::Ref<engine::GameObject>> allBoxes;
    engine::Ref<engine::ui::Text> privacyText;
    std::string privacyIOS = "PRIVACY_TEXT";  // text-table ids
    std::string privacyAndroid = "PRIVACY_TEXT";
    // What moves (the box's own rect unless set).
    engine::Ref<engine::ui::RectTransform> box;

    void ShowBox();
    void CloseBox();
    void ShowBoxInfo(int index);

    void Start() override;

    static engine::GameObject* Template(engine::Transform* parent = nullptr, bool settingsScreen = false);

private:
    void MoveTo(float y);
};

}  // namespace app
