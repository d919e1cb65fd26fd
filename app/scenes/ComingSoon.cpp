// The page every scene name without a scene of its own loads, so that no button of the app is
// dead: Gukko in a hard hat says this part is still being built, and the back button (or the
// back key) returns to where the child came from. The scene carries the name that was asked
// for, so the history and the back button work as for a real scene.
#include <string>

#include "app/localization/LocalizedText.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/StartAction.h"
#include "app/shell/BackButton.h"
#include "engine/anim/UITweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void BuildComingSoon(Scene& scene) {
    Debug::Log("Coming soon: " + scene.name());
    kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas()->transform();
    kit::OutdoorBackdrop(canvas);

    ui::Image* cardImage = kit::Panel(canvas, "Card", Color::white(), {0, 40}, {1100, 760});
    kit::MakeCard(cardImage);
    auto* card = static_cast<RectTransform*>(cardImage->transform());
    auto* builder = static_cast<RectTransform*>(
        kit::Picture(card, "ComingSoon", "home/ComingSoon", {0, 110}, {520, 423})->transform());
    auto* title = kit::Label(card, "Title", "", 48, {0, -170}, {1000, 80});
    title->fontStyle = FontStyle::Bold;
    title->gameObject()->AddComponent<LocalizedText>()->textID = "COMINGSOON_TITLE";
    auto* text = kit::Label(card, "Text", "", 36, {0, -260}, {960, 100});
    text->gameObject()->AddComponent<LocalizedText>()->textID = "COMINGSOON_TEXT";

    BackButton* back = kit::BackButton(canvas);
    back->sceneToLoad = kHomeScene;
    // The back key goes back too (there is no popup here to take it first).
    kit::BackKeyPresses(back);

    auto* intro = GameObject::Create("Intro")->AddComponent<kit::StartAction>();
    intro->action = [builderRef = Ref<RectTransform>(builder)] {
        if (!builderRef) return;
        // A gentle hop now and then, so the page feels alive rather than broken.
        DOAnchorPosY(builderRef.get(), 150, 0.35f)->SetEase(Ease::OutQuad)->SetLoops(-1, LoopType::Yoyo)->SetDelay(0.4f);
    };
    kit::SceneTransitions();
}

}  // namespace app
