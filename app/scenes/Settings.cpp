// "Settings": the parents' page, reached from the home screen's settings button through the
// child lock. In lavender, the grown-ups' colour. The simple panel has the language, the way
// back to the home screen on either face, and the downloads; "More settings" swaps it for the
// advanced panel with the maker's pages, the review and the beta navigation. The back button
// and the back key close the advanced panel first, then go back.
#include <functional>
#include <string>

#include "app/catalog/DataManager.h"
#include "app/localization/LanguageButton.h"
#include "app/localization/LocalizedText.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/BackButton.h"
#include "app/shell/ModeSelection.h"
#include "app/shell/SettingsMenu.h"
#include "app/tracking/AppTimeSetter.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

const Color kPaleLavender{0xE6 / 255.0f, 0xDD / 255.0f, 0xF6 / 255.0f};
const Color kCreamTint{1, 1, 1};
// The current language's button is not pressable; this tint makes it the highlighted one.
const Color kSelectedTint{1.0f, 0.86f, 0.38f};

ui::Text* Caption(Transform* parent, const std::string& name, const std::string& textId, int size, Vector2 at,
                  Vector2 box) {
    auto* text = kit::Label(parent, name, "", size, at, box);
    text->gameObject()->AddComponent<LocalizedText>()->textID = textId;
    return text;
}

// A card-shaped button with a localized label; at least 100 px high.
ui::Button* CardButton(Transform* parent, const std::string& name, const std::string& textId, Color tint, Vector2 at,
                       Vector2 size, std::function<void()> onClick) {
    GameObject* go = ui::CreateUIObject(name, parent);
    kit::Pin(static_cast<RectTransform*>(go->transform()), {0.5f, 0.5f}, at);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
    auto* image = go->AddComponent<ui::Image>();
    kit::MakeCard(image);
    image->color = tint;
    auto* button = go->AddComponent<ui::Button>();
    if (onClick) button->onClick.Add(std::move(onClick));
    auto* label = Caption(go->transform(), "Label", textId, 34, {0, 0}, {size.x - 48, size.y - 16});
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 26;
    label->resizeTextMaxSize = 34;
    return button;
}

void LanguageRow(Transform* panel) {
    Caption(panel, "LanguageTitle", "SETTINGS_LANGUAGE", 36, {0, 330}, {900, 60})->fontStyle = FontStyle::Bold;
    const struct {
        SystemLanguage language;
        const char* textId;
    } languages[] = {{SystemLanguage::Swedish, "LANGUAGE_NAME_SWEDISH"}, {SystemLanguage::Norwegian, "LANGUAGE_NAME_NORWEGIAN"},
                     {SystemLanguage::Danish, "LANGUAGE_NAME_DANISH"},   {SystemLanguage::Finnish, "LANGUAGE_NAME_FINNISH"},
                     {SystemLanguage::German, "LANGUAGE_NAME_GERMAN"},   {SystemLanguage::English, "LANGUAGE_NAME_ENGLISH"}};
    float x = -5 * 120.0f;
    for (const auto& l : languages) {
        const std::string name = std::string(SystemLanguageName(l.language));
        ui::Button* button = CardButton(panel, name, l.textId, kCreamTint, {x, 235}, {220, 104}, nullptr);
        button->colors.disabledColor = kSelectedTint;
        auto* chooser = button->gameObject()->AddComponent<LanguageButton>();
        chooser->language = l.language;
        Ref<LanguageButton> ref(chooser);
        button->onClick.Add(chooser, [ref] {
            if (ref) ref->Select();
        });
        x += 240;
    }
}

void SimplePanel(Transform* panel, SettingsMenu* menu) {
    LanguageRow(panel);
    Ref<SettingsMenu> self(menu);

    Caption(panel, "OpenHomeTitle", "SETTINGS_OPEN_HOME", 36, {0, 110}, {900, 60})->fontStyle = FontStyle::Bold;
    auto* modes = GameObject::Create("ModeSelection", panel)->AddComponent<ModeSelection>();
    Ref<ModeSelection> modeRef(modes);
    ui::Button* play = CardButton(panel, "HomeScreenButton", "HOME_TAB_ACTIVITIES", kit::palette::grass, {-230, 15},
                                  {400, 110}, [modeRef] {
                                      if (modeRef) modeRef->OpenHomeScreen();
                                  });
    kit::Picture(play->transform(), "Icon", "home/TabActivities", {-140, 0}, {84, 84});
    ui::Button* tv = CardButton(panel, "TVScreenButton", "HOME_TAB_TV", kit::palette::sky, {230, 15}, {400, 110},
                                [modeRef] {
                                    if (modeRef) modeRef->OpenTVScreen();
                                });
    kit::Picture(tv->transform(), "Icon", "home/TabTV", {-140, 0}, {84, 84});

    menu->downLoadBrowserButton = CardButton(panel, "DownloadBrowser", "SETTINGS_EXPLORE", kit::palette::mint,
                                             {-250, -150}, {720, 110}, [self] {
                                                 if (self) self->OpenBrowser();
                                             });
    CardButton(panel, "DownloadedBrowser", "HOME_MY_DOWNLOADS", kit::palette::mint, {400, -150}, {480, 110}, [self] {
        if (self) self->OpenMyDownloads();
    });
    CardButton(panel, "MoreButton", "SETTINGS_MORE", kit::palette::lavender, {320, -310}, {560, 104}, [self] {
        if (self) self->ShowAdvancedOptions();
    });
}

void AdvancedPanel(Transform* panel, SettingsMenu* menu) {
    Ref<SettingsMenu> self(menu);
    const Config& config = Config::Global();
    const struct {
        const char* name;
        const char* textId;
        const char* link;
    } links[] = {{"AboutButton", "SETTINGS_ABOUT_MAKER", "links.home"},
                 {"FacebookButton", "SETTINGS_FACEBOOK", "links.facebook"},
                 {"SupportButton", "SETTINGS_SUPPORT", "links.support"},
                 {"PrivacyButton", "SETTINGS_PRIVACY", "links.privacy"},
                 {"TermsButton", "SETTINGS_TERMS", "links.terms"}};
    int i = 0;
    for (const auto& l : links) {
        const Vector2 at{i % 2 == 0 ? -340.0f : 340.0f, 300.0f - static_cast<float>(i / 2) * 140.0f};
        std::string address = config.GetString(l.link);
        CardButton(panel, l.name, l.textId, kCreamTint, at, {640, 110}, [self, address] {
            if (self) self->GoToLink(address);
        });
        ++i;
    }
    CardButton(panel, "RateButton", "SETTINGS_RATE", kit::palette::sun, {340, 20}, {640, 110}, [self] {
        if (self) self->RateApp();
    });
    CardButton(panel, "Navigation", "SETTINGS_BETA_NAVIGATION", kit::palette::sky, {0, -150}, {900, 110}, [self] {
        if (self) self->OpenBetaNavigation();
    });
    CardButton(panel, "FewerButton", "SETTINGS_FEWER", kit::palette::lavender, {0, -310}, {560, 104}, [self] {
        if (self) self->HideAdvancedOptions();
    });
}

// The screen-time panel: the minutes with a minus and a plus, and the button that starts or
// cancels the timer (AppTimeSetter arms the screen-time lock). Opened from the simple panel.
void ScreenTimePanel(Transform* panel, std::function<void()> close) {
    Caption(panel, "ScreenTimeTitle", "SETTINGS_SCREEN_TIME_TITLE", 48, {0, 300}, {900, 80})->fontStyle =
        FontStyle::Bold;
    kit::Picture(panel, "Clock", "parental/Clock", {-260, 300}, {110, 110});
    auto* setter = panel->gameObject()->AddComponent<AppTimeSetter>();
    setter->timerBorder = {Resources::LoadSprite("parental/TimerBorder", 360),
                           Resources::LoadSprite("parental/TimerBorderArmed", 360)};
    ui::Image* border = kit::Picture(panel, "TimerBorder", "parental/TimerBorder", {0, 110}, {360, 200});
    setter->borderImage = border;
    ui::Text* minutes = kit::Label(border->transform(), "Minutes", "", 84, {0, 18}, {320, 110});
    minutes->fontStyle = FontStyle::Bold;
    setter->timeDisplay = minutes;
    Caption(border->transform(), "MinutesLabel", "SETTINGS_SCREEN_TIME_MINUTES", 30, {0, -58}, {320, 44});
    Ref<AppTimeSetter> self(setter);
    kit::PictureButton(panel, "MinusButton", "parental/Minus", {-330, 110}, 140, [self] {
        if (self) self->DecreaseTime();
    });
    kit::PictureButton(panel, "PlusButton", "parental/Plus", {330, 110}, 140, [self] {
        if (self) self->IncreaseTime();
    });
    // The control's own words ("start timer" / "Cancel") stand on this button, not a table's.
    GameObject* toggle = ui::CreateUIObject("TimerButton", panel);
    kit::Pin(static_cast<RectTransform*>(toggle->transform()), {0.5f, 0.5f}, {0, -110});
    static_cast<RectTransform*>(toggle->transform())->SetSizeDelta({520, 110});
    auto* toggleImage = toggle->AddComponent<ui::Image>();
    kit::MakeCard(toggleImage);
    toggleImage->color = kit::palette::grass;
    toggle->AddComponent<ui::Button>()->onClick.Add([self] {
        if (self) self->ToggleTimer();
    });
    ui::Text* toggleText = kit::Label(toggle->transform(), "TimerButtonText", DataManager::timeLockOn ? "Cancel" : "start timer",
                                      36, {0, 0}, {480, 100});
    toggleText->fontStyle = FontStyle::Bold;
    setter->buttonText = toggleText;
    CardButton(panel, "ScreenTimeDone", "COMMON_BACK", kit::palette::lavender, {0, -310}, {560, 104},
               std::move(close));
}

}  // namespace

void BuildSettings(Scene&) {
    kit::MainCamera(kPaleLavender);
    Transform* canvas = kit::ScreenCanvas("Canvas", 0, kit::Fit::WholeReference)->transform();
    auto* wash = kit::Panel(canvas, "Backdrop", kPaleLavender, {0, 0}, {0, 0});
    static_cast<RectTransform*>(wash->transform())->StretchToParent();
    ui::Image* cardImage = kit::Panel(canvas, "Card", Color::white(), {0, -90}, {1560, 840});
    kit::MakeCard(cardImage);
    Transform* card = cardImage->transform();
    Caption(canvas, "Title", "SETTINGS_TITLE", 48, {0, 470}, {900, 80})->fontStyle = FontStyle::Bold;

    auto* menu = GameObject::Create("SettingsMenu")->AddComponent<SettingsMenu>();
    GameObject* simple = kit::Group(card, "SimpleOptions", {0, 0}, {1560, 840})->gameObject();
    GameObject* advanced = kit::Group(card, "AdvancedOptions", {0, 0}, {1560, 840})->gameObject();
    SimplePanel(simple->transform(), menu);
    AdvancedPanel(advanced->transform(), menu);
    advanced->SetActive(false);
    GameObject* screenTime = kit::Group(card, "ScreenTimeOptions", {0, 0}, {1560, 840})->gameObject();
    Ref<GameObject> simpleRef(simple), screenTimeRef(screenTime);
    // The screen-time panel takes the simple panel's place; back (button or key) returns to it.
    auto showScreenTime = [simpleRef, screenTimeRef](bool show) {
        if (simpleRef) simpleRef->SetActive(!show);
        if (screenTimeRef) screenTimeRef->SetActive(show);
    };
    ScreenTimePanel(screenTime->transform(), [showScreenTime] { showScreenTime(false); });
    screenTime->SetActive(false);
    ui::Button* screenTimeButton = CardButton(simple->transform(), "ScreenTimeButton", "SETTINGS_SCREEN_TIME_TITLE",
                                              kit::palette::lavender, {-320, -310}, {560, 104},
                                              [showScreenTime] { showScreenTime(true); });
    kit::Picture(screenTimeButton->transform(), "Icon", "parental/Clock", {-210, 0}, {76, 76});
    menu->simpleOptions = simple;
    menu->advancedOptions = advanced;

    auto* version = kit::Label(card, "Version", "v" + Application::version(), 28, {640, -378}, {200, 40});
    version->color = kit::palette::ink.WithAlpha(0.6f);

    // The back button closes the advanced or the screen-time panel first; the back key does the same.
    Ref<SettingsMenu> self(menu);
    auto backOrClose = [self, screenTimeRef, showScreenTime] {
        if (screenTimeRef && screenTimeRef->activeSelf()) return showScreenTime(false);
        if (self) self->BackOrClose();
    };
    ui::Button* backUi = kit::PictureButton(canvas, "BackButton", "UI/BackButton", {0, 0}, 120, backOrClose);
    kit::Pin(static_cast<RectTransform*>(backUi->transform()), {0, 1}, {110, -110});
    backUi->gameObject()->AddComponent<BackButton>()->sceneToLoad = kHomeScene;
    GameObject::Create("AndroidBackButton")->AddComponent<AndroidBackButton>()->_onEscapeClicked.push_back(backOrClose);
    kit::SceneTransitions();
}

}  // namespace app
