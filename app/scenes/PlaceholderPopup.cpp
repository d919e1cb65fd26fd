/*
 * Show and Hide mirror each other: activation, the base control's own step and the back-key
 * registration are done on opening and undone on closing.
 */
#include "app/scenes/PlaceholderPopup.h"

#include "app/shell/AndroidBackButtonListener.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app::kit {

void PlaceholderPopup::Show() {
    gameObject()->SetActive(true);
    UIControl::Show();
    AndroidBackButtonListener::NotifyMe(this);
    if (card) {
        // Starts at 70% size; the OutBack ease overshoots full scale briefly before settling.
        card->SetLocalScale({0.7f, 0.7f, 1});
        DOScale(card.get(), 1.0f, 0.3f)->SetEase(Ease::OutBack);
    }
    Debug::Log("Popup opened: " + name());
}

void PlaceholderPopup::Hide() {
    UIControl::Hide();
    AndroidBackButtonListener::RemoveMe(this);
    gameObject()->SetActive(false);
    Debug::Log("Popup closed: " + name());
}

// Destruction can come without Hide.
void PlaceholderPopup::OnDestroy() { AndroidBackButtonListener::RemoveMe(this); }

}  // namespace app::kit
