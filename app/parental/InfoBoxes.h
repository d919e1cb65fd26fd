#pragma once
// The settings window's sliding boxes, each a UIControl that glides in from below:
//  - PrivacyBox: the privacy text (the same text on every platform) in `privacyTextDisplay`,
//    put in before the panel starts.
//  - InfoBox: the credits; SetCredits(text) shows a text in `creditsText`.
//  - HelpBox: a hint; ShowBox() shows it and, with `autoClose`, hides it again 8 s after the
//    last ShowBox (a pending hide is replaced); HideBox() hides it.
// Template(kind): the box as the settings scene places it, hidden below the screen, with its
// "CloseButton"; its shown place is the middle of the screen.
// Thread: main thread only.
#include <string>

#include "app/shell/UIControl.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace app {

class PrivacyBox : public UIControl {
public:
    engine::Ref<engine::ui::Text> privacyTextDisplay;
    std::string privacyIOS = "PRIVACY_TEXT";      // text-table ids
    std::string privacyAndroid = "PRIVACY_TEXT";

    void Start() override;
    static engine::GameObject* Template(engine::Transform* parent);
};

class InfoBox : public UIControl {
public:
    engine::Ref<engine::ui::Text> creditsText;

    void SetCredits(const std::string& creditsData);
    static engine::GameObject* Template(engine::Transform* parent);
};

class HelpBox : public UIControl {
public:
    static constexpr float kAutoCloseSeconds = 8.0f;
    static constexpr const char* kHideInvoke = "HideBox";
    bool autoClose = true;

    void ShowBox();
    void HideBox();
    static engine::GameObject* Template(engine::Transform* parent);
};

}  // namespace app
