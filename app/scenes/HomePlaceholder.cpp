// TEMPORARY "Home" until the home screen and its menus land: the characters on a card, a back
// button that quits (Home is the first scene of the history, so there is nothing to go back
// to), and a button that opens a popup, which opens a second one on top. The back key closes the
// newest popup, then the older one, and with none open quits the app.
#include <string>

#include "app/scenes/PlaceholderPopup.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/AndroidEscapeQuitter.h"
#include "app/shell/BackButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

constexpr Vector2 kHiddenBelow{0, -1600};
constexpr float kDimAlpha = 0.35f;

kit::PlaceholderPopup* MakePopup(Transform* canvas, const std::string& name, Vector2 cardAt, Vector2 cardSize,
                                 const char* character) {
    RectTransform* root = kit::Group(canvas, name, kHiddenBelow, {1920, 1080});
    // The dim covers any screen shape and keeps taps from reaching what lies behind.
    auto* dim = kit::Panel(root, "Dim", kit::palette::ink.WithAlpha(kDimAlpha), {0, 0}, {6000, 3000});
    dim->raycastTarget = true;
    auto* card = kit::Picture(root, "Card", "Shell/PopupCard", cardAt, cardSize);
    card->raycastTarget = true;
    Transform* cardT = card->transform();
    kit::Picture(cardT, character, std::string("Logo/Cast/") + character, {0, 40}, {220, 257});

    auto* popup = root->gameObject()->AddComponent<kit::PlaceholderPopup>();
    popup->anchoredShowPosition = {0, 0, 0};
    popup->card = static_cast<RectTransform*>(cardT);
    kit::PictureButton(cardT, "CloseButton", "Shell/CloseButton", {cardSize.x / 2 - 70, cardSize.y / 2 - 70}, 120,
                       [p = Ref<kit::PlaceholderPopup>(popup)] {
                           if (p) p->Hide();
                       });
    root->gameObject()->SetActive(false);
    return popup;
}

}  // namespace

void BuildHomePlaceholder(Scene&) {
    kit::MainCamera();
    Transform* canvas = kit::ScreenCanvas()->transform();
    kit::OutdoorBackdrop(canvas);

    auto* card = kit::Picture(canvas, "Card", "UI/Card", {0, 150}, {800, 360})->transform();
    const char* cast[] = {"Pimmi", "Vivvi", "Gukko"};
    for (int i = 0; i < 3; ++i)
        kit::Picture(card, cast[i], std::string("Logo/Cast/") + cast[i], {static_cast<float>(i - 1) * 240.0f, 0},
                     {200, 234});

    kit::BackButton(canvas)->quitApplication = true;

    kit::PlaceholderPopup* first = MakePopup(canvas, "Popup1", {-200, 60}, {900, 560}, "Tullo");
    kit::PlaceholderPopup* second = MakePopup(canvas, "Popup2", {330, -120}, {640, 420}, "Fimma");
    kit::PictureButton(canvas, "PopupButton", "Shell/PopupButton", {0, -250}, 200,
                       [p = Ref<kit::PlaceholderPopup>(first)] {
                           if (p) p->Show();
                       });
    kit::PictureButton(first->card.get(), "MoreButton", "Shell/MoreButton", {0, -195}, 160,
                       [p = Ref<kit::PlaceholderPopup>(second)] {
                           if (p) p->Show();
                       });
    // The popups lie above the buttons that open them.
    first->transform()->SetAsLastSibling();
    second->transform()->SetAsLastSibling();

    GameObject::Create("AndroidEscapeQuitter")->AddComponent<AndroidEscapeQuitter>();
    kit::SceneTransitions();
}

}  // namespace app
