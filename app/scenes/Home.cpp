// "Home": the first screen a child sees every day. Two faces that the home bar switches:
//  - the activity view, an outdoor scene with a horizontally scrolling menu of big round
//    buttons in three groups: the brands of the catalog, the browsers, and the games;
//  - the TV view, a night room with the television playing its playlists (TVPlayer, which
//    pauses while the activity view covers it).
// The face not shown waits below with its round tab peeking up from the bottom edge. The parent
// controls sit small in the top corners: the spinning menu button (switches the faces) and the
// two-step settings button behind the child lock. Above the menu a friendly button opens the
// remote notice. On a first start the grown-up's screen-time notice covers the screen until it
// is accepted; closing it starts the TV view's one-time help.
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioHelper.h"
#include "app/audio/SoundLoader.h"
#include "app/browsers/NewContentStar.h"
#include "app/catalog/DataManager.h"
#include "app/games/sorting/SortingGameRandom.h"
#include "app/localization/LocalizedText.h"
#include "app/parental/ChildLock.h"
#include "app/parental/GDPRBox.h"
#include "app/parental/MessageHandler.h"
#include "app/parental/ScreenTimeInfoBox.h"
#include "app/scenes/HomeSpotlight.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/StartAction.h"
#include "app/shell/AndroidEscapeQuitter.h"
#include "app/shell/Dots.h"
#include "app/shell/HomeBar.h"
#include "app/shell/HomeMenu.h"
#include "app/shell/MenuButton.h"
#include "app/shell/SceneLoadButton.h"
#include "app/shell/ScrollSound.h"
#include "app/shell/SettingsButton.h"
#include "app/shell/TutorialHandling.h"
#include "app/shell/UIAdjuster.h"
#include "app/tracking/ActivityManager.h"
#include "app/video/TVPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PunchTween.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::SystemLanguage;
using engine::ui::RectTransform;

namespace app {
namespace {

// --- The menu's buttons ---------------------------------------------------------------------

// Every language the interface speaks.
const std::vector<SystemLanguage> kAllLanguages = {SystemLanguage::Swedish, SystemLanguage::Norwegian,
                                                   SystemLanguage::Danish,  SystemLanguage::Finnish,
                                                   SystemLanguage::German,  SystemLanguage::English};
// The sign-language books sign in the content languages; Finnish has no signer of its own.
const std::vector<SystemLanguage> kSignedLanguages = {SystemLanguage::Swedish, SystemLanguage::Norwegian,
                                                      SystemLanguage::Danish, SystemLanguage::German,
                                                      SystemLanguage::English};

struct MenuEntry {
    std::string name;   // the object's name: the brand key, or the scene it opens
    std::string scene;  // the scene it opens
    std::string brand;  // brand key for brand buttons
    std::string picture;
    std::string textId;
    std::vector<SystemLanguage> languages = kAllLanguages;
    std::string unlockId;  // content switched on by the remote notice, when set
    bool locksDeletion = false;  // the downloads page opens with deletion locked
};

// The brands of the catalog, each opening the brand page.
std::vector<MenuEntry> Brands() {
    std::vector<MenuEntry> out;
    for (const char* brand : {"tumsarna", "flakko", "ruddelo", "vintrup", "hubbe", "christmas"}) {
        std::string key = brand;
        std::string id = "HOME_BRAND_" + key;
        for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out.push_back({key, "BrandBrowser_Layered", key, "home/Brand_" + key, id});
    }
    return out;
}

std::vector<MenuEntry> Browsers() {
    return {
        {"VideoBrowser_Layered", "VideoBrowser_Layered", "", "home/Videos", "HOME_VIDEOS"},
        {"MusicBrowser", "MusicBrowser", "", "home/Songs", "HOME_SONGS"},
        {"BookBrowser", "BookBrowser", "", "home/Books", "HOME_BOOKS"},
        {"SignBrowser", "SignBrowser", "", "home/SignBooks", "HOME_SIGN_BOOKS", kSignedLanguages},
        {"DownloadedBrowser", "DownloadedBrowser", "", "home/Downloads", "HOME_MY_DOWNLOADS", kAllLanguages, "", true},
        {"FavoriteBrowser", "FavoriteBrowser", "", "home/Favourites", "HOME_FAVOURITES"},
    };
}

std::vector<MenuEntry> Games() {
    return {
        {kPaintingStudioScene, kPaintingStudioScene, "", "home/Painting", "HOME_PAINTING"},
        {kColoringBookScene, kColoringBookScene, "", "home/Colouring", "HOME_COLOURING"},
        {kFreePaintingScene, kFreePaintingScene, "", "home/FreePainting", "HOME_FREE_DRAWING"},
        {"OrdBildLek", "OrdBildLek", "", "home/WordGame", "HOME_WORD_GAME"},
        // The snowman comes out in winter: the maker switches it on in the remote notice.
        {"SnowmanGame", "SnowmanGame", "", "home/Snowman", "HOME_SNOWMAN", kAllLanguages, "SnowmanGame"},
        {"MonsterGame", "MonsterGame", "", "home/Monster", "HOME_MONSTER"},
        {kTrainGameScene, kTrainGameScene, "", "home/Train", "HOME_TRAIN"},
        {"SortingGame", "SortingGame", "", "home/Sorting", "HOME_SORTING"},
        {kAquariumScene, kAquariumScene, "", "home/Aquarium", "HOME_AQUARIUM"},
    };
}

// Sizes at the 1080-px-high reference: 200 px circles, 36 px labels, targets well over 96 px.
constexpr Vector2 kCellSize{270, 330};
constexpr Vector2 kCellSpacing{30, 30};
constexpr float kCircle = 200;
constexpr float kGroupSpacing = 90;
constexpr float kMenuHeight = 720;
constexpr float kMenuY = 45;  // the menu's middle, above the tab of the other face
constexpr Vector2 kHidden{0, -1080};

void PressPunch(Transform* t) {
    DOKill(t, true);
    DOPunchScale(t, {0.12f, 0.12f, 0}, 0.3f, 6);
}

// One round menu button: the picture with its label below, the whole cell a touch target.
GameObject* MenuButtonCell(Transform* group, const MenuEntry& entry, RectTransform* content) {
    GameObject* cell = ui::CreateUIObject(entry.name, group);
    static_cast<RectTransform*>(cell->transform())->SetSizeDelta(kCellSize);
    auto* area = cell->AddComponent<ui::Image>();
    area->color = Color::clear();  // the touch area: the circle and its label

    auto* picture = kit::Picture(cell->transform(), "Picture", entry.picture, {0, 55}, {kCircle, kCircle});
    auto* label = kit::Label(cell->transform(), "Label", "", 36, {0, -107}, {kCellSize.x, 96});
    label->resizeTextForBestFit = true;  // a long word shrinks rather than being cut
    label->resizeTextMinSize = 28;
    label->resizeTextMaxSize = 36;
    label->lineSpacing = 0.9f;
    label->gameObject()->AddComponent<LocalizedText>()->textID = entry.textId;

    auto* button = cell->AddComponent<ui::Button>();
    button->targetGraphic = picture;
    auto* loader = cell->AddComponent<SceneLoadButton>();
    loader->sceneToLoad = entry.scene;
    loader->isBrandButton = !entry.brand.empty();
    loader->brandName = entry.brand;
    loader->content = content;
    loader->avaibleInLanguages = entry.languages;
    loader->checkForUnlocked = !entry.unlockId.empty();
    loader->contentID = entry.unlockId;
    loader->button = button;
    Ref<SceneLoadButton> self(loader);
    Ref<Transform> pictureT(picture->transform());
    const bool locksDeletion = entry.locksDeletion;
    const std::string activity = entry.name;
    button->onClick.Add(loader, [self, pictureT, locksDeletion, activity] {
        if (pictureT) PressPunch(pictureT.get());
        if (auto* counts = ActivityManager::instance()) counts->AddActivity(activity);
        // As HomeMenu::GoToDownloads does, and the menu's place is kept as for every button.
        if (locksDeletion) DataManager::downloadBrowserLocked = true;
        if (self) self->LoadLevel();
    });
    return cell;
}

GameObject* MenuGroup(Transform* content, const std::string& name, const std::vector<MenuEntry>& entries,
                      RectTransform* contentRect) {
    GameObject* group = ui::CreateUIObject(name, content);
    auto* grid = group->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = kCellSpacing;
    grid->startAxis = ui::GridLayoutGroup::Axis::Vertical;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::MiddleLeft;
    for (const MenuEntry& e : entries) MenuButtonCell(group->transform(), e, contentRect);
    return group;
}

// The horizontally scrolling menu in a group over the whole face (`menuOut`); returns its
// scrolling content.
RectTransform* ActivityMenu(Transform* view, RectTransform** menuOut) {
    GameObject* menu = ui::CreateUIObject("ActivityMenu", view);
    static_cast<RectTransform*>(menu->transform())->StretchToParent();
    *menuOut = static_cast<RectTransform*>(menu->transform());
    GameObject* scroll = ui::CreateScrollView("MenuScroll", menu->transform(), true, false);
    auto* rt = static_cast<RectTransform*>(scroll->transform());
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({0, kMenuHeight});
    rt->SetAnchoredPosition({0, kMenuY});
    auto* scrollRect = scroll->GetComponent<ui::ScrollRect>();
    scrollRect->decelerationRate = 0.2f;
    RectTransform* content = scrollRect->content.get();

    auto* row = content->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = kGroupSpacing;
    row->padding.left = 130;
    row->padding.right = 130;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    auto* fitter = content->gameObject()->AddComponent<ui::ContentSizeFitter>();
    fitter->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;

    // A soft tick while the menu moves (not for the menu going back to where the child left it).
    auto* tick = scroll->AddComponent<ScrollSound>();
    tick->scrollSound = SoundLoader::LoadSound("Sounds/UI/ScrollTick");
    tick->content = content;
    tick->lastValue = std::abs(static_cast<int>(DataManager::scrollRectPosition.x));
    Ref<ScrollSound> tickRef(tick);
    scrollRect->onValueChanged.Add(tick, [tickRef](Vector2) {
        if (tickRef) tickRef->PlayScrollSound();
    });

    MenuGroup(content, "Brands", Brands(), content);
    MenuGroup(content, "Browsers", Browsers(), content);
    kit::SpotlightGroup(content);
    MenuGroup(content, "Games", Games(), content);
    return content;
}

// --- The two faces ----------------------------------------------------------------------------

// A face: stretched over the canvas, run by the home bar's animator, with a touch blocker so
// the face behind it takes no taps, and its tab standing on its top edge.
Animator* Face(Transform* canvas, const std::string& name, bool startShown) {
    GameObject* face = ui::CreateUIObject(name, canvas);
    auto* rt = static_cast<RectTransform*>(face->transform());
    rt->StretchToParent();
    rt->SetAnchoredPosition(startShown ? Vector2{0, 0} : kHidden);
    auto* animator = face->AddComponent<Animator>();
    animator->SetController(HomeBar::PanelController({0, 0}, kHidden, startShown));
    auto* blocker = face->AddComponent<ui::Image>();
    blocker->color = Color::clear();
    return animator;
}

ui::Button* Tab(Transform* face, const std::string& name, const std::string& picture, std::function<void()> onClick) {
    ui::Button* tab = kit::PictureButton(face, name, picture, {0, 0}, 180, std::move(onClick));
    auto* rt = static_cast<RectTransform*>(tab->transform());
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    return tab;
}

RectTransform* TVRoom(Transform* face) {
    kit::FullScreenPicture(face, "NightRoom", "home/NightRoom");
    RectTransform* set = kit::Group(face, "TVSet", {0, 40}, {1320, 780});
    kit::Picture(set, "TVScreen", "home/TVScreen", {0, 17}, {1240, 698});
    // The television mode's player goes inside; until its first picture the screen shows a
    // quiet night.
    RectTransform* screen = kit::Group(set, "TVPlayer", {0, 17}, {1240, 698});
    kit::Picture(set, "TVFrame", "home/TVFrame", {0, 0}, {1320, 780});
    // Two of the cast keep the child company beside the television.
    auto place = [&](const char* who, Vector2 anchor, Vector2 offset) {
        auto* pic = kit::Picture(face, who, std::string("Logo/Cast/") + who, {0, 0}, {170, 198});
        kit::Pin(static_cast<RectTransform*>(pic->transform()), anchor, offset);
    };
    place("Pimmi", {0.5f, 0}, {-820, 150});
    place("Gukko", {0.5f, 0}, {820, 150});
    return screen;
}

// --- Help, notices and corners ------------------------------------------------------------------

// A help bubble of the TV view's one-time tutorial: a pointing arrow and a line, sliding in from `hidden`
// to `shown`. It takes no touches, so the child's taps reach what it points at.
UIControl* HelpBubble(Transform* face, const std::string& name, const std::string& textId, Vector2 hidden,
                      Vector2 shown) {
    ui::Image* bubble = kit::Picture(face, name, "home/HelpBubble", hidden, {760, 150});
    bubble->raycastTarget = false;
    ui::Image* hand = kit::Picture(bubble->transform(), "Hand", "home/HelpHand", {-300, 4}, {110, 110});
    hand->raycastTarget = false;
    ui::Text* line = kit::Label(bubble->transform(), "Text", "", 36, {60, 4}, {560, 120});
    line->raycastTarget = false;
    line->resizeTextForBestFit = true;
    line->resizeTextMinSize = 28;
    line->resizeTextMaxSize = 36;
    line->gameObject()->AddComponent<LocalizedText>()->textID = textId;
    auto* control = bubble->gameObject()->AddComponent<UIControl>();
    control->anchoredShowPosition = {shown.x, shown.y, 0};
    control->smoothShow = true;
    return control;
}

// The TV view's tutorial: what the television does, then where the games are. The screen-time
// notice starts it when a grown-up closes the notice.
void TVHelp(Transform* tvFace) {
    auto* tutorial = GameObject::Create("TutorialHandling")->AddComponent<TutorialHandling>();
    // Hidden above the face by more than a screen: the face itself slides a screen down when the
    // activity view comes, and a bubble waiting just above it would then sit over the menu.
    tutorial->helpBoxes.emplace_back(HelpBubble(tvFace, "HelpTV", "HELP_TV_TAP", {0, 1900}, {0, 462}));
    tutorial->helpBoxes.emplace_back(HelpBubble(tvFace, "HelpActivities", "HELP_ACTIVITIES", {0, -860}, {0, -300}));
}

// The one-time screen-time notice for the grown-up, with a dot for each of its pages.
void ScreenTimeNotice() {
    GameObject* notice = ScreenTimeInfoBox::Template();
    Transform* card = notice->transform()->Find("Card");
    auto* box = notice->GetComponent<ScreenTimeInfoBox>();
    if (!card || !box) return;
    auto* dots = card->gameObject()->AddComponent<Dots>();
    dots->selectedColor = kit::palette::ink;
    dots->deselectedColor = kit::palette::ink.WithAlpha(0.25f);
    const float step = 56;
    const float first = -step * 0.5f * static_cast<float>(box->pages.size() - 1);
    for (size_t i = 0; i < box->pages.size(); ++i) {
        ui::Image* dot = kit::Picture(card, "Dot" + std::to_string(i + 1), "Shell/Dot",
                                      {first + step * static_cast<float>(i), -318}, {32, 32});
        dot->raycastTarget = false;
        dots->dots.emplace_back(dot);
    }
    dots->UpdatePage(0);
    Ref<Dots> dotsRef(dots);
    Ref<ScreenTimeInfoBox> boxRef(box);
    if (Transform* next = card->Find("Page1/NextButton"))
        if (auto* button = next->GetComponent<ui::Button>())
            button->onClick.Add(dots, [dotsRef, boxRef] {
                if (dotsRef && boxRef) dotsRef->UpdatePage(boxRef->currentPageNr);
            });
}

// Phones of 2:1 and wider round their corners and cut notches there: the corner controls step in.
void StepInOnWideScreens(ui::Button* button, Vector2 adjusted) {
    auto* adjuster = button->gameObject()->AddComponent<UIAdjuster>();
    adjuster->adjustIfOver = 1.5f;
    adjuster->adjustedAnchoredPostion = adjusted;
}

}  // namespace

void BuildHome(Scene&) {
    kit::MainCamera(kit::palette::night);
    Transform* canvas = kit::ScreenCanvas()->transform();
    const bool menuFirst = DataManager::mainMenuOpen;

    // The home bar and the television start before the home menu: they must read which face
    // the child left before the menu marks the activity view as open (the home menu is made
    // after the television below; components start in the order they were made).
    auto* bar = GameObject::Create("HomeBar")->AddComponent<HomeBar>();
    // The sorting game starts each visit from Home with a character drawn here.
    GameObject::Create("SortingGameRandom")->AddComponent<SortingGameRandom>();

    Animator* tv = Face(canvas, "TVView", true);
    RectTransform* tvScreen = TVRoom(tv->transform());
    Animator* activity = Face(canvas, "ActivityView", false);
    kit::OutdoorBackdrop(activity->transform());
    RectTransform* menu = nullptr;
    RectTransform* content = ActivityMenu(activity->transform(), &menu);
    bar->activityView = activity;
    bar->tvView = tv;

    // Parent controls: small, lavender, in the top corners, on their own canvas above the faces.
    Transform* parents = kit::ScreenCanvas("ParentCanvas", 10)->transform();
    ui::Button* menuButtonUi = kit::PictureButton(parents, "MenuButton", menuFirst ? "home/TvIcon" : "home/MenuIcon",
                                                  {0, 0}, 96, nullptr);
    kit::Pin(static_cast<RectTransform*>(menuButtonUi->transform()), {0, 1}, {84, -84});
    StepInOnWideScreens(menuButtonUi, {170, -84});
    auto* menuButton = menuButtonUi->gameObject()->AddComponent<MenuButton>();
    menuButton->menuIcon = Resources::LoadSprite("home/MenuIcon", 96);
    menuButton->tvIcon = Resources::LoadSprite("home/TvIcon", 96);
    menuButton->isTvIcon = menuFirst;

    ui::Button* settingsUi = kit::PictureButton(parents, "SettingsButton", "home/SettingsBase", {0, 0}, 96, nullptr);
    kit::Pin(static_cast<RectTransform*>(settingsUi->transform()), {1, 1}, {-84, -84});
    StepInOnWideScreens(settingsUi, {-170, -84});
    auto* gear = kit::Picture(settingsUi->transform(), "SettingsImage", "home/SettingsGear", {0, 0}, {96, 96});
    gear->gameObject()->SetActive(false);
    auto* settings = settingsUi->gameObject()->AddComponent<SettingsButton>();
    settings->settingsImage = gear;
    bar->settingsButton = settingsUi->transform();
    Ref<SettingsButton> settingsRef(settings);
    settingsUi->onClick.Add(settings, [settingsRef] {
        if (settingsRef) settingsRef->UnlockSettings();
    });

    // Switching faces: the tabs for the child, the menu button for the grown-up.
    Ref<HomeBar> barRef(bar);
    Ref<MenuButton> menuRef(menuButton);
    auto showActivity = [barRef, menuRef] {
        if (barRef) barRef->ShowActivityView();
        if (menuRef) menuRef->ChangeToTvIcon();
    };
    auto showTV = [barRef, menuRef] {
        if (barRef) barRef->ShowTVView();
        if (menuRef) menuRef->ChangeToMenuIcon();
    };
    // The television's own back button leaves the large view for the activity menu.
    TVPlayer::Template(tvScreen, showActivity);
    auto* homeMenu = GameObject::Create("HomeMenu")->AddComponent<HomeMenu>();
    homeMenu->activityView = menu;
    homeMenu->content = content;
    homeMenu->menuButton = menuButton;
    // The home menu marks the activity view open when it starts, also when the home bar opens on
    // the TV view; the face that is really shown is what the TV view's help asks about.
    GameObject::Create("ShownFace")->AddComponent<kit::StartAction>()->action = [menuFirst] {
        DataManager::mainMenuOpen = menuFirst;
    };
    ui::Button* activityTab = Tab(activity->transform(), "ActivityTab", "home/TabActivities", showActivity);
    ui::Button* tvTab = Tab(tv->transform(), "TVTab", "home/TabTV", showTV);

    // The remote notice's box, opened by a friendly button above the menu (the new-content star
    // opens the same box).
    ui::Button* notice = kit::PictureButton(activity->transform(), "NoticeButton", "home/Notice", {0, 0}, 120, [] {
        if (auto* handler = MessageHandler::instance()) handler->ShowInfoBox();
    });
    kit::Pin(static_cast<RectTransform*>(notice->transform()), {0.5f, 1}, {0, -78});
    NewContentStar::Template(activity->transform(), {0.5f, 1}, {120, -60});

    // The tabs and the notice button answer with a soft bubble through the effects pool.
    auto* sounds = GameObject::Create("AudioHelper")->AddComponent<AudioHelper>();
    const AudioHelper::Clip bubble = SoundLoader::LoadSound("Sounds/UI/UISound4");
    for (ui::Button* b : {activityTab, tvTab, notice}) sounds->ListenTo(b, "PlaySfx2DRandomPitch", bubble);
    TVHelp(tv->transform());
    menuButtonUi->onClick.Add(menuButton, [menuRef, showActivity, showTV] {
        if (!menuRef) return;
        if (menuRef->isTvIcon)
            showTV();
        else
            showActivity();
    });

    BuildChildLock();
    GDPRBox::Template();  // the first start's privacy notice, under the screen-time notice
    ScreenTimeNotice();
    GameObject::Create("AndroidEscapeQuitter")->AddComponent<AndroidEscapeQuitter>();
    kit::SceneTransitions();
}

// The games as the home menu shows them (same buttons, languages and remote switches), for the
// games page.
GameObject* BuildGameButtons(Transform* parent) { return MenuGroup(parent, "Games", Games(), nullptr); }

}  // namespace app
