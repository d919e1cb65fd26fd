// "BookPlayer": the picture-book reader. The pages stand side by side in the world over the
// night letterbox and the camera moves from page to page; big arrows at the screen's sides turn
// the pages, the back button sits in the top-left corner. Tapping the page (anywhere that is
// not a button) slides the control panel up from the bottom edge: the page slider with one dot
// per page, read-by-itself (play/stop), sound on/off, the signer, help (what the buttons do),
// recording the page in one's own voice and deleting the recordings (after a question). The subtitle shows above the panel;
// restart and quit come up on the last page. While the book loads an overlay shows bouncing
// dots and the download; if the book cannot be opened it says so and offers its back button.
// With signing on, the signer stands at the page's right: keyed out of its green screen and
// floating over the page, or in a plain framed video screen that slides in from the right.
#include <functional>
#include <string>

#include "app/audio/SoundLoader.h"
#include "app/books/BookControls.h"
#include "app/books/BookViewer.h"
#include "app/books/TakkPlayer.h"
#include "app/browsers/FavoriteButton.h"
#include "app/catalog/DataManager.h"
#include "app/localization/LocalizedText.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "app/shell/BackButton.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/ChromaKey.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

// Sizes at the 1080-px-high reference; every target at least 96 px, 24 px or more apart.
constexpr Vector2 kPanelSize{1320, 300};  // fits a 4:3 screen too
constexpr float kPanelShownY = 24;
constexpr float kPanelHiddenY = -(kPanelSize.y + 40);
constexpr float kButton = 120;
constexpr float kButtonRowY = -70;
constexpr float kSliderRowY = 70;
constexpr float kSliderWidth = 1000;
constexpr float kPageInterval = 20;  // a page is 17.8 units wide: neighbours stay off screen

RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A press answers at once with a small punch, then runs the viewer's operation.
std::function<void()> Pressed(Transform* button, std::function<void()> op) {
    Ref<Transform> t(button);
    return [t, op = std::move(op)] {
        if (t) {
            DOKill(t.get(), true);
            DOPunchScale(t.get(), {0.12f, 0.12f, 0}, 0.3f, 6);
        }
        op();
    };
}

ui::Button* ViewerButton(Transform* parent, const std::string& name, const std::string& asset, Vector2 at,
                         float diameter, Ref<BookViewer> viewer, void (BookViewer::*op)()) {
    ui::Button* button = kit::PictureButton(parent, name, asset, at, diameter, nullptr);
    button->onClick.Add(button, Pressed(button->transform(), [viewer, op] {
        if (viewer) (viewer.get()->*op)();
    }));
    return button;
}

// The page slider: track, fill and knob over a 96-px touch strip, with a dot per page above.
void PageSlider(Transform* panel, BookControls* controls) {
    RectTransform* line = kit::Group(panel, "PageSlider", {0, kSliderRowY}, {kSliderWidth, 96});
    kit::Picture(line, "SliderTrack", "video/TimelineTrack", {0, 0}, {kSliderWidth, 30});
    ui::Image* fill = kit::Picture(line, "PlayFill", "books/ProgressFill", {0, 0}, {kSliderWidth, 24});
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    fill->raycastTarget = false;

    GameObject* dots = ui::CreateUIObject("PageIcons", line);
    Rect(dots)->SetAnchoredPosition({0, 0});
    Rect(dots)->SetSizeDelta({kSliderWidth, 40});
    auto* row = dots->AddComponent<ui::HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    row->spacing = 0;
    row->childForceExpandWidth = true;
    row->childControlWidth = true;
    controls->pageLayoutGroup = dots;
    controls->pageIconTemplate = [](Transform* parent) {
        GameObject* icon = ui::CreateUIObject("PageIcon", parent);
        Rect(icon)->SetSizeDelta({40, 40});
        auto* image = icon->AddComponent<ui::Image>();
        image->sprite = Resources::LoadSprite("books/PageIcon", 40);
        image->preserveAspect = true;
        image->raycastTarget = false;
        return icon;
    };

    GameObject* scrub = ui::CreateUIObject("PageScrubber", line);
    Rect(scrub)->StretchToParent();
    auto* strip = scrub->AddComponent<ui::Image>();
    strip->color = Color::clear();
    GameObject* area = ui::CreateUIObject("HandleSlideArea", scrub->transform());
    Rect(area)->StretchToParent();
    ui::Image* knob = kit::Picture(area->transform(), "Handle", "video/Knob", {0, 0}, {96, 96});
    knob->preserveAspect = true;
    auto* slider = scrub->AddComponent<ui::Slider>();
    slider->handleRect = Rect(knob);
    Rect(knob)->SetSizeDelta({96, 0});
    slider->targetGraphic = strip;
    Ref<BookControls> ref(controls);
    slider->onBeginDrag.Add(slider, [ref](float) {
        if (ref) ref->StartedScrubbing();
    });
    slider->onEndDrag.Add(slider, [ref](float) {
        if (ref) ref->EndedScrubbing();
    });
    controls->pageScrubber = slider;
}

BookControls* ControlPanel(Transform* canvas, BookViewer* viewer) {
    GameObject* panel = ui::CreateUIObject("BookControls", canvas);
    RectTransform* rt = Rect(panel);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta(kPanelSize);
    rt->SetAnchoredPosition({0, kPanelHiddenY});
    panel->AddComponent<ui::Image>()->sprite = Resources::LoadSprite("video/ControlBar", static_cast<int>(kPanelSize.y));
    auto* controls = panel->AddComponent<BookControls>();
    controls->anchoredShowPosition = kPanelShownY;
    controls->viewer = viewer;
    PageSlider(panel->transform(), controls);
    viewer->playFill = panel->transform()->Find("PageSlider/PlayFill")->gameObject()->GetComponent<ui::Image>();

    Ref<BookViewer> v(viewer);
    Transform* p = panel->transform();
    ui::Button* play = ViewerButton(p, "PlayButton", "video/Play", {-480, kButtonRowY}, kButton, v, &BookViewer::StartAutoRead);
    ui::Button* sound = ViewerButton(p, "SoundButton", "books/SoundOn", {-320, kButtonRowY}, kButton, v, &BookViewer::ToggleSound);
    ui::Button* sign = ViewerButton(p, "SignButton", "books/SignOff", {-160, kButtonRowY}, kButton, v, &BookViewer::ToggleSignVideo);
    ui::Button* help = kit::PictureButton(p, "HelpButton", "books/Help", {0, kButtonRowY}, kButton, nullptr);
    Ref<BookControls> panelRef(controls);
    help->onClick.Add(help, Pressed(help->transform(), [panelRef] {
        if (panelRef) panelRef->ShowHelp();
    }));
    ViewerButton(p, "RecordButton", "books/Record", {160, kButtonRowY}, kButton, v, &BookViewer::RecordPageSound);
    ViewerButton(p, "DeleteButton", "books/Delete", {320, kButtonRowY}, kButton, v, &BookViewer::ClearSounds);
    // The heart for the book being read.
    FavoriteButton::Template(p, 480, kButtonRowY, kButton);
    viewer->playButton = play->GetComponent<ui::Image>();
    viewer->playIcon = Resources::LoadSprite("video/Play", static_cast<int>(kButton));
    viewer->stopIcon = Resources::LoadSprite("books/Stop", static_cast<int>(kButton));
    viewer->soundButton = sound->GetComponent<ui::Image>();
    viewer->soundOnIcon = Resources::LoadSprite("books/SoundOn", static_cast<int>(kButton));
    viewer->soundOffIcon = Resources::LoadSprite("books/SoundOff", static_cast<int>(kButton));
    viewer->signButton = sign;
    viewer->signButtonOn = Resources::LoadSprite("home/SignBooks", static_cast<int>(kButton));
    viewer->signButtonOff = Resources::LoadSprite("books/SignOff", static_cast<int>(kButton));
    return controls;
}

// While a page is recorded: the stop button with the recorded time filling round it.
void RecordStop(Transform* canvas, BookViewer* viewer) {
    ui::Button* stop = ViewerButton(canvas, "RecordStopButton", "books/RecordStop", {0, 0}, 180, viewer,
                                    &BookViewer::RecordPageSound);
    kit::Pin(Rect(stop), {0.5f, 0.5f}, {0, 0});
    ui::Image* ring = kit::Picture(stop->transform(), "RecordIcon", "books/Record", {0, 0}, {220, 220});
    ring->type = ui::Image::Type::Filled;
    ring->fillMethod = ui::Image::FillMethod::Radial360;
    ring->fillAmount = 0;
    ring->color = {1, 1, 1, 0.6f};
    ring->raycastTarget = false;
    Rect(ring)->SetAsFirstSibling();
    viewer->recordIcon = ring;
    viewer->recordStopButton = stop->gameObject();
    stop->gameObject()->SetActive(false);
}

// What the buttons do, in words for the grown-up reading along.
void HelpPanel(Transform* canvas, BookControls* controls) {
    ui::Image* card = kit::Picture(canvas, "HelpInfo", "UI/Card", {0, 40}, {1100, 560});
    ui::Text* text = kit::Label(card->transform(), "HelpText", "", 36, {0, 50}, {980, 380});
    text->gameObject()->AddComponent<LocalizedText>()->textID = "BOOK_HELP";
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    Ref<BookControls> ref(controls);
    ui::Button* close = kit::PictureButton(card->transform(), "HelpCloseButton", "books/Yes", {0, -190}, 130, nullptr);
    close->onClick.Add(close, Pressed(close->transform(), [ref] {
        if (ref) ref->HideHelp();
    }));
    controls->helpInfo = card->gameObject();
    card->gameObject()->SetActive(false);
}

void DeleteDialog(Transform* canvas, BookViewer* viewer) {
    ui::Image* card = kit::Picture(canvas, "DeleteDialog", "UI/Card", {0, 1000}, {900, 520});
    ui::Text* question = kit::Label(card->transform(), "Question", "", 40, {0, 110}, {780, 180});
    question->gameObject()->AddComponent<LocalizedText>()->textID = "BOOK_DELETE_RECORDINGS";
    ViewerButton(card->transform(), "DeleteOKButton", "books/Yes", {-150, -120}, 140, viewer, &BookViewer::DeleteOK);
    ViewerButton(card->transform(), "DeleteCancelButton", "books/No", {150, -120}, 140, viewer,
                 &BookViewer::HideDeleteDialog);
    viewer->deleteDialog = Rect(card);
}

// The sign clips: one player (silent clips, into a texture), the keyed picture of it in the
// overlay, and the plain framed screen for books not filmed before a green screen. Both stand
// at the right edge, clear of the page arrows; neither takes touches.
constexpr Vector2 kSignPortraitPosition{-200, 110};
constexpr Vector2 kSignPortraitSize{640, 360};
constexpr Vector2 kSignWidePosition{-230, 110};
constexpr Vector2 kSignWideSize{800, 450};
constexpr Vector2 kPlainScreenShown{-200, 130};
constexpr Vector2 kPlainScreenHidden{900, 130};
constexpr Vector2 kPlainScreenSize{600, 360};

void SignClips(Transform* canvas, BookViewer* viewer) {
    GameObject* playerObject = GameObject::Create("SignVideoPlayer");
    auto* player = playerObject->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->renderMode = VideoRenderMode::TargetTexture;
    player->targetTexture = Texture2D::Create(0, 0, "SignClip");
    player->audioOutputMode = VideoAudioOutputMode::None;
    auto* key = playerObject->AddComponent<ChromaKey>();
    key->sourcePlayer = player;
    key->outputTexture = Texture2D::Create(0, 0, "SignClipKeyed");
    viewer->videoPlayer = player;

    auto rightEdge = [](RectTransform* rt) {
        rt->SetAnchors({1, 0.5f}, {1, 0.5f});
        rt->SetPivot({1, 0.5f});
    };
    GameObject* overlay = ui::CreateUIObject("SignOverlay", canvas);
    rightEdge(Rect(overlay));
    auto* keyed = overlay->AddComponent<ui::RawImage>();
    keyed->texture = key->outputTexture;
    keyed->raycastTarget = false;
    auto* takk = overlay->AddComponent<TakkPlayer>();
    takk->videoPlayer = player;
    takk->portraitAnchoredPosition = kSignPortraitPosition;
    takk->portraitSize = kSignPortraitSize;
    takk->wideAnchoredPosition = kSignWidePosition;
    takk->wideSize = kSignWideSize;
    takk->HideScreen();
    viewer->takkPlayer = takk;

    ui::Image* frame = kit::Picture(canvas, "SignVideoScreen", "UI/Card", {0, 0}, kPlainScreenSize);
    rightEdge(Rect(frame));
    Rect(frame)->SetAnchoredPosition(kPlainScreenHidden);
    frame->raycastTarget = false;
    GameObject* picture = ui::CreateUIObject("SignVideo", frame->transform());
    Rect(picture)->SetSizeDelta({kPlainScreenSize.x - 48, (kPlainScreenSize.x - 48) * 9 / 16});
    auto* plain = picture->AddComponent<ui::RawImage>();
    plain->texture = player->targetTexture;
    plain->raycastTarget = false;
    viewer->videoScreen = Rect(frame);
    viewer->videoScreenShowPosition = kPlainScreenShown;
}

// The loading overlay: night over the whole screen, bouncing dots, the download, and — when the
// book cannot be opened — a friendly line and the back button.
GameObject* LoadingOverlay(Transform*) {
    GameObject* canvas = kit::ScreenCanvas("BookLoading", kit::kLoadingSortingOrder);
    kit::Panel(canvas->transform(), "Shade", kit::palette::night, {0, 0}, {0, 0});
    Rect(canvas->transform()->Find("Shade")->gameObject())->StretchToParent();
    GameObject* dots = kit::LoadingIndicator(canvas->transform());
    dots->SetName("LoadingDots");
    ui::Image* bar = kit::Picture(canvas->transform(), "DownloadBar", "video/DownloadFill", {0, -200}, {700, 24});
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = 0;
    ui::Text* failed = kit::Label(canvas->transform(), "LoadingFailed", "", 44, {0, 0}, {1200, 200}, kit::palette::cream);
    failed->gameObject()->AddComponent<LocalizedText>()->textID = "BOOK_NOT_LOADED";
    BackButton* back = kit::BackButton(canvas->transform());
    back->sceneToLoad = DataManager::lastScene.empty() ? std::string(kHomeScene) : DataManager::lastScene;
    return canvas;
}

}  // namespace

void BuildBookPlayer(Scene&) {
    itembrowser::EnsureRunManagers();
    kit::MainCamera(kit::palette::night);
    GameObject* reader = GameObject::Create("BookViewer");
    reader->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    auto* viewer = reader->AddComponent<BookViewer>();
    viewer->pageInterval = kPageInterval;
    viewer->useSubtitle = true;
    viewer->useTextTriggers = true;
    viewer->playPageTurnSound = true;
    viewer->turnPageSound = SoundLoader::LoadSound("Sounds/UI/UISound3");
    viewer->preloadObject = LoadingOverlay;

    Transform* canvas = kit::ScreenCanvas()->transform();
    Ref<BookViewer> v(viewer);
    ui::Button* previous = ViewerButton(canvas, "PreviousButton", "video/Previous", {0, 0}, 140, v, &BookViewer::PreviousPage);
    kit::Pin(Rect(previous), {0, 0.5f}, {110, 0});
    ui::Button* next = ViewerButton(canvas, "NextButton", "video/Next", {0, 0}, 140, v, &BookViewer::NextPage);
    kit::Pin(Rect(next), {1, 0.5f}, {-110, 0});

    ui::Image* subtitle = kit::Picture(canvas, "SubtitleBox", "UI/Card", {0, 0}, {1300, 130});
    kit::Pin(Rect(subtitle), {0.5f, 0}, {0, 420});
    subtitle->raycastTarget = false;
    viewer->subtitleText = kit::Label(subtitle->transform(), "SubtitleText", "", 40, {0, 0}, {1220, 110});
    viewer->subtitleBox = subtitle->gameObject();

    SignClips(canvas, viewer);

    ui::Button* restart = ViewerButton(canvas, "RestartButton", "books/Restart", {-120, 360}, 160, v, &BookViewer::Restart);
    viewer->restartButton = restart->gameObject();
    restart->gameObject()->SetActive(false);

    viewer->controls = ControlPanel(canvas, viewer);
    RecordStop(canvas, viewer);
    HelpPanel(canvas, viewer->controls.get());
    DeleteDialog(canvas, viewer);
    itembrowser::Finish(canvas);
    // Quit, beside restart on the last page, goes where the back button goes.
    BackButton* back = canvas->Find("BackButton")->gameObject()->GetComponent<BackButton>();
    Ref<BackButton> backRef(back);
    ui::Button* quit = kit::PictureButton(canvas, "QuitButton", "UI/BackButton", {120, 360}, 160, nullptr);
    quit->onClick.Add(quit, [backRef] {
        if (backRef) backRef->GoBack();
    });
    viewer->quitButton = quit->gameObject();
    quit->gameObject()->SetActive(false);
    // The question and the recording's stop button come over everything else on the page.
    viewer->recordStopButton->transform()->SetAsLastSibling();
    viewer->controls->helpInfo->transform()->SetAsLastSibling();
    viewer->deleteDialog->SetAsLastSibling();
}

}  // namespace app
