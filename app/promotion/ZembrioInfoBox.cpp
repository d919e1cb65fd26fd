#include "app/promotion/ZembrioInfoBox.h"

#include "app/parental/ParentalKit.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void ZembrioInfoBox::Start() {
    if (PlayerPrefs::HasKey(prefsOpenedID)) CloseBox();
    if (PlayerPrefs::HasKey(prefsID) && PlayerPrefs::GetInt(prefsID) == 1) CloseBox();
}

void ZembrioInfoBox::CloseBox() {
    gameObject()->SetActive(false);
    PlayerPrefs::SetInt(prefsOpenedID, 1);
    PlayerPrefs::Save();
}

void ZembrioInfoBox::CloseAndRemember() {
    PlayerPrefs::SetInt(prefsID, 1);
    PlayerPrefs::SetInt(prefsOpenedID, 1);
    PlayerPrefs::Save();
    gameObject()->SetActive(false);
}

GameObject* ZembrioInfoBox::Template(Transform* parent, Vector2 position) {
    using namespace parentalkit;
    ui::Image* card = Panel(parent, "ZembrioInfoBox", position, {1420, 300});
    card->raycastTarget = true;
    auto* box = card->gameObject()->AddComponent<ZembrioInfoBox>();
    Transform* body = card->transform();
    Label(body, "Title", "MAKER_TITLE", "Made by Zembrio", 36, {-230, 80}, {860, 56})->fontStyle = FontStyle::Bold;
    ui::Text* text = Label(body, "Text", "MAKER_TEXT", "", 28, {-230, -25}, {860, 150});
    text->alignment = TextAnchor::UpperLeft;
    Ref<ZembrioInfoBox> self(box);
    ui::Button* never = Button(body, "DontShowAgainButton", "parental/Wide.svg", {440, 50}, {420, 100}, [self] {
        if (self) self->CloseAndRemember();
    });
    Label(never->transform(), "Label", "MAKER_DONT_SHOW_AGAIN", "Don't show again", 30, {0, 0}, {390, 90});
    ui::Button* close = Button(body, "CloseNoticeButton", "parental/OkButton.svg", {440, -65}, {420, 100}, [self] {
        if (self) self->CloseBox();
    });
    Label(close->transform(), "Label", "COMMON_CLOSE", "Close", 32, {0, 0}, {390, 90});
    return card->gameObject();
}

}  // namespace app
