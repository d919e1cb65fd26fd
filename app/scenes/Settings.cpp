// "Settings": the parents' page, reached from the home screen's settings button through the
// child lock. In lavender, the grown-ups' colour. The settings window (SettingsWindow) is the
// page: the language, the sound-effect, music and screen-time sliders, the download pages,
// erasing stored content and the screen-time timer on its first face; "More settings" turns to
// the maker's pages (behind the parental gate), the privacy, credits and help boxes, the "more
// apps" button with its notice about the maker, the home screen's two faces and the beta
// navigation. The back button and the back key close the second face or the timer first.
#include <functional>
#include <string>

#include "app/catalog/DataManager.h"
#include "app/localization/LanguageButton.h"
#include "app/localization/LocalizedText.h"
#include "app/parental/GameVersionUI.h"
#include "app/parental/InfoBoxes.h"
#include "app/parental/SettingsWindow.h"
#include "app/promotion/CrossPromo.h"
#include "app/promotion/ZembrioInfoBox.h"
#include "app/scenes/HomeCard.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

const Color kPaleLavender{0xE6 / 255.0f, 0xDD / 255.0f, 0xF6 / 255.0f};
// White leaves a tinted image unchanged, so the card sprite shows in its own colours.
const Color kCreamTint{1, 1, 1};
// The current language's button is not pressable; this tint makes it the highlighted one.
const Color kSelectedTint{1.0f, 0.86f, 0.38f};

// The label starts empty and carries only a text id; its LocalizedText component supplies the
// words. Callers therefore pass ids, not display text.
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
    // Pin sets no size, so it is given here; with both anchors at the centre the delta is the
    // button's real size.
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
    auto* image = go->AddComponent<ui::Image>();
    kit::MakeCard(image);
    image->color = tint;
    auto* button = go->AddComponent<ui::Button>();
    // LanguageRow passes nullptr, because its handler needs a component that can only be added
    // once the button exists.
    if (onClick) button->onClick.Add(std::move(onClick));
    // The label is inset by 24 units at each side and 8 above and below: a 220x104 language button
    // leaves 172x88 for the text. Best fit then shrinks long translations from 34 down to 26.
    auto* label = Caption(go->transform(), "Label", textId, 34, {0, 0}, {size.x - 48, size.y - 16});
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 26;
    label->resizeTextMaxSize = 34;
    return button;
}

void LanguageRow(Transform* panel) {
    Caption(panel, "LanguageTitle", "SETTINGS_LANGUAGE", 36, {0, 360}, {900, 60})->fontStyle = FontStyle::Bold;
    const struct {
        SystemLanguage language;
        const char* textId;
    } languages[] = {{SystemLanguage::Swedish, "LANGUAGE_NAME_SWEDISH"}, {SystemLanguage::Norwegian, "LANGUAGE_NAME_NORWEGIAN"},
                     {SystemLanguage::Danish, "LANGUAGE_NAME_DANISH"},   {SystemLanguage::Finnish, "LANGUAGE_NAME_FINNISH"},
                     {SystemLanguage::German, "LANGUAGE_NAME_GERMAN"},   {SystemLanguage::English, "LANGUAGE_NAME_ENGLISH"}};
    float x = -5 * 120.0f;
    for (const auto& l : languages) {
        const std::string name = std::string(SystemLanguageName(l.language));
        ui::Button* button = CardButton(panel, name, l.textId, kCreamTint, {x, 270}, {220, 100}, nullptr);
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

// A level or minutes slider: a 96-px-high strip that takes the finger, its rounded track, the
// lavender fill up to the value and the knob.
ui::Slider* LabelledSlider(Transform* parent, const std::string& name, const std::string& textId, Vector2 at,
                           float maxValue, bool wholeNumbers) {
    constexpr float kWidth = 380;
    Caption(parent, name + "Title", textId, 34, {at.x, at.y + 70}, {kWidth + 40, 56})->fontStyle = FontStyle::Bold;
    RectTransform* strip = kit::Group(parent, name, at, {kWidth + 40, 96});
    auto* touch = strip->gameObject()->AddComponent<ui::Image>();
    touch->color = Color::clear();
    kit::Picture(strip, "Track", "parental/SliderTrack", {0, 0}, {kWidth, 40})->raycastTarget = false;
    // The slider stretches the fill over its area and shows the value by the fill amount.
    RectTransform* fillArea = kit::Group(strip, "FillArea", {0, 0}, {kWidth, 40});
    ui::Image* fill = kit::Picture(fillArea, "Fill", "parental/SliderFill", {0, 0}, {kWidth, 40});
    static_cast<RectTransform*>(fill->transform())->SetSizeDelta({0, 0});
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    RectTransform* area = kit::Group(strip, "HandleSlideArea", {0, 0}, {kWidth, 96});
    ui::Image* knob = kit::Picture(area, "Handle", "parental/SliderKnob", {0, 0}, {96, 96});
    knob->raycastTarget = false;
    auto* slider = strip->gameObject()->AddComponent<ui::Slider>();
    slider->SetMaxValue(maxValue);
    slider->SetWholeNumbers(wholeNumbers);
    slider->fillRect = static_cast<RectTransform*>(fill->transform());
    slider->handleRect = static_cast<RectTransform*>(knob->transform());
    static_cast<RectTransform*>(knob->transform())->SetSizeDelta({96, 0});
    slider->targetGraphic = touch;
    slider->UpdateVisuals();
    return slider;
}

void SimplePanel(Transform* panel, SettingsMenu* menu, SettingsWindow* window) {
    LanguageRow(panel);
    Ref<SettingsMenu> self(menu);
    Ref<SettingsWindow> win(window);

    window->sfxSlider = LabelledSlider(panel, "SfxSlider", "SETTINGS_SOUND_EFFECTS", {-500, 110}, 1, false);
    window->musicSlider = LabelledSlider(panel, "MusicSlider", "SETTINGS_MUSIC", {0, 110}, 1, false);
    window->screenTimeSlider = LabelledSlider(panel, "ScreenTimeSlider", "SETTINGS_SCREEN_TIME_TITLE", {500, 110},
                                              SettingsWindow::kMaxScreenTimeMinutes, true);
    window->screenTimeText = kit::Label(panel, "ScreenTimeText", "", 30, {500, 45}, {460, 44});

    auto* modes = GameObject::Create("ModeSelection", panel)->AddComponent<ModeSelection>();
    Ref<ModeSelection> modeRef(modes);
    ui::Button* play = CardButton(panel, "HomeScreenButton", "HOME_TAB_ACTIVITIES", kit::palette::grass, {-300, -75},
                                  {560, 100}, [modeRef] {
                                      if (modeRef) modeRef->OpenHomeScreen();
                                  });
    kit::Picture(play->transform(), "Icon", "home/TabActivities", {-210, 0}, {80, 80});
    ui::Button* tv = CardButton(panel, "TVScreenButton", "HOME_TAB_TV", kit::palette::sky, {300, -75}, {560, 100},
                                [modeRef] {
                                    if (modeRef) modeRef->OpenTVScreen();
                                });
    kit::Picture(tv->transform(), "Icon", "home/TabTV", {-210, 0}, {80, 80});

    menu->downLoadBrowserButton = CardButton(panel, "DownloadBrowser", "SETTINGS_EXPLORE", kit::palette::mint,
                                             {-340, -200}, {720, 100}, [win] {
                                                 if (win) win->OpenExplore();
                                             });
    CardButton(panel, "DownloadedBrowser", "HOME_MY_DOWNLOADS", kit::palette::mint, {400, -200}, {560, 100}, [win] {
        if (win) win->OpenMyDownloads();
    });
    CardButton(panel, "EraseButton", "SETTINGS_ERASE_BUTTON", kit::palette::coral, {0, -330}, {460, 100}, [win] {
        if (win) win->OpenEraseDataPopup();
    });
    CardButton(panel, "MoreButton", "SETTINGS_MORE", kit::palette::lavender, {520, -330}, {460, 100}, [self] {
        if (self) self->ShowAdvancedOptions();
    });
}

struct Boxes {
    Ref<PrivacyBox> privacy;
    Ref<InfoBox> credits;
    Ref<HelpBox> help;
};

void AdvancedPanel(Transform* panel, SettingsMenu* menu, SettingsWindow* window, const Boxes& boxes) {
    Ref<SettingsMenu> self(menu);
    Ref<SettingsWindow> win(window);
    const struct {
        const char* name;
        const char* textId;
        void (SettingsWindow::*open)();
    } links[] = {{"AboutButton", "SETTINGS_ABOUT_MAKER", &SettingsWindow::OpenZembrioPage},
                 {"FacebookButton", "SETTINGS_FACEBOOK", &SettingsWindow::OpenFacebookPage},
                 {"SupportButton", "SETTINGS_SUPPORT", &SettingsWindow::OpenSupportPage},
                 {"PrivacyButton", "SETTINGS_PRIVACY", &SettingsWindow::OpenPrivacyPolicyPage},
                 {"TermsButton", "SETTINGS_TERMS", &SettingsWindow::OpenVillkorPage},
                 {"RateButton", "SETTINGS_RATE", &SettingsWindow::OpenRateUsPage}};
    int i = 0;
    for (const auto& l : links) {
        const Vector2 at{i % 2 == 0 ? -370.0f : 370.0f, 330.0f - static_cast<float>(i / 2) * 120.0f};
        auto open = l.open;
        CardButton(panel, l.name, l.textId, i == 5 ? kit::palette::sun : kCreamTint, at, {700, 100}, [win, open] {
            if (win) (win.get()->*open)();
        });
        ++i;
    }
    auto boxButton = [&](const char* name, const char* textId, float x, std::function<void()> show) {
        CardButton(panel, name, textId, kit::palette::sky, {x, -30}, {460, 100}, std::move(show));
    };
    Boxes b = boxes;
    boxButton("PrivacyBoxButton", "PRIVACY_TITLE", -500, [b] {
        if (b.privacy) b.privacy->Show();
    });
    boxButton("CreditsButton", "PARENTS_CREDITS_TITLE", 0, [b] {
        if (b.credits) b.credits->Show();
    });
    boxButton("HelpButton", "PARENTS_HELP_TITLE", 500, [b] {
        if (b.help) b.help->ShowBox();
    });

    GameObject* promo = CrossPromo::Template(panel);
    static_cast<RectTransform*>(promo->transform())->SetAnchoredPosition({0, -150});
    CardButton(panel, "Navigation", "SETTINGS_BETA_NAVIGATION", kit::palette::sky, {-330, -310}, {760, 104}, [self] {
        if (self) self->OpenBetaNavigation();
    });
    CardButton(panel, "FewerButton", "SETTINGS_FEWER", kit::palette::lavender, {480, -310}, {520, 104}, [self] {
        if (self) self->HideAdvancedOptions();
    });
    // The notice about the maker, over the boxes' row until it is closed.
    ZembrioInfoBox::Template(panel, {0, -90});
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

    // The window listens to its sliders from the moment it is switched on, so it is made switched
    // off and switched on once the page is built.
    GameObject* windowObject = GameObject::Create("SettingsWindow");
    windowObject->SetActive(false);
    auto* window = windowObject->AddComponent<SettingsWindow>();
    auto* menu = GameObject::Create("SettingsMenu")->AddComponent<SettingsMenu>();
    GameObject* simple = kit::Group(card, "SimpleOptions", {0, 0}, {1560, 840})->gameObject();
    GameObject* advanced = kit::Group(card, "AdvancedOptions", {0, 0}, {1560, 840})->gameObject();

    Boxes boxes;
    SimplePanel(simple->transform(), menu, window);
    GameObject* screenTime = kit::Group(card, "ScreenTimeOptions", {0, 0}, {1560, 840})->gameObject();
    Ref<GameObject> simpleRef(simple), screenTimeRef(screenTime);
    // The timer panel takes the first face's place; back (button or key) returns to it.
    auto showScreenTime = [simpleRef, screenTimeRef](bool show) {
        if (simpleRef) simpleRef->SetActive(!show);
        if (screenTimeRef) screenTimeRef->SetActive(show);
    };
    ScreenTimePanel(screenTime->transform(), [showScreenTime] { showScreenTime(false); });
    screenTime->SetActive(false);
    ui::Button* screenTimeButton = CardButton(simple->transform(), "ScreenTimeButton", "PARENTS_TIMER_BUTTON",
                                              kit::palette::lavender, {-520, -330}, {460, 100},
                                              [showScreenTime] { showScreenTime(true); });
    kit::Picture(screenTimeButton->transform(), "Icon", "parental/Clock", {-170, 0}, {76, 76});
    menu->simpleOptions = simple;
    menu->advancedOptions = advanced;

    auto* version = kit::Label(canvas, "Version", "", 28, {760, 470}, {320, 40});
    version->color = kit::palette::ink.WithAlpha(0.6f);
    version->gameObject()->AddComponent<GameVersionUI>()->gameVersionText = version;

    // The boxes slide over the whole page, so they come after it.
    boxes.privacy = PrivacyBox::Template(canvas)->GetComponent<PrivacyBox>();
    boxes.credits = InfoBox::Template(canvas)->GetComponent<InfoBox>();
    boxes.help = HelpBox::Template(canvas)->GetComponent<HelpBox>();
    AdvancedPanel(advanced->transform(), menu, window, boxes);
    advanced->SetActive(false);

    // The back button closes a box, the second face or the timer first; the back key the same.
    Ref<SettingsMenu> self(menu);
    auto backOrClose = [self, screenTimeRef, showScreenTime, boxes] {
        for (UIControl* box : {static_cast<UIControl*>(boxes.privacy.get()), static_cast<UIControl*>(boxes.credits.get()),
                               static_cast<UIControl*>(boxes.help.get())})
            if (box && box->isShowing) return box->Hide();
        if (screenTimeRef && screenTimeRef->activeSelf()) return showScreenTime(false);
        if (self) self->BackOrClose();
    };
    ui::Button* backUi = kit::PictureButton(canvas, "BackButton", "UI/BackButton", {0, 0}, 120, backOrClose);
    kit::Pin(static_cast<RectTransform*>(backUi->transform()), {0, 1}, {110, -110});
    backUi->gameObject()->AddComponent<BackButton>()->sceneToLoad = kHomeScene;
    window->onBack = backOrClose;
    windowObject->SetActive(true);
    kit::SceneTransitions();
}

}  // namespace app
