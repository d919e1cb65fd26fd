#pragma once
// ConfirmPopup: a yes-or-no question over the scene (the settings window's erase question).
//  - Open(resourcePath): builds the popup of that resource on its own overlay canvas and
//    returns it; an unknown resource is logged and gives null. "D_PopupWindowDelete" is the
//    erase question.
//  - When it starts it is open: the window grows from 0 to its size in 0.5 s (ease out-back),
//    the confirm and cancel buttons play their click sounds on `sfx` (the scene's
//    "Audio Source", else the popup's own), and it takes the back key, which presses cancel.
//  - CloseAndDestroy(): only while open — shrinks the window to 0 in 0.5 s (ease in-back) and
//    destroys the popup; a second call does nothing. Destroyed, it leaves the back key.
//  - The screen overlay takes every touch, so nothing beneath is pressed while it asks.
// The buttons' actions belong to whoever opened it (onClick of confirmButton / cancelButton).
// Thread: main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace app {

class ConfirmPopup : public engine::Behaviour, public IAndroidBackButtonHandler {
public:
    static constexpr float kAnimationSeconds = 0.5f;
    static constexpr const char* kDeletePopup = "D_PopupWindowDelete";

    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> cancelButton;
    engine::Ref<engine::ui::Button> screenOverlay;
    engine::Ref<engine::Transform> popupWindow;
    std::shared_ptr<engine::AudioClip> confirmSound;
    std::shared_ptr<engine::AudioClip> cancelSound;
    engine::Ref<engine::AudioSource> sfx;
    bool isOpen = false;

    static ConfirmPopup* Open(std::string_view resourcePath);
    void CloseAndDestroy();
    void HandleAndroidBackButton() override;

    void Start() override;
    void OnDestroy() override;

    // The erase question: a dimmed screen, a cream window with the question, "ConfirmButton"
    // (erase, coral) and "CancelButton".
    static engine::GameObject* DeleteTemplate(engine::Transform* parent = nullptr);

private:
    engine::Vector3 openScale_{1, 1, 1};
    bool backKeyTaken_ = false;
};

}  // namespace app
