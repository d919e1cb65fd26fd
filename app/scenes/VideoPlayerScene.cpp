// "VideoPlayer" and "VideoPlayerOptimized": one catalog video at a time over the night
// letterbox, drawn on the camera's far plane, then the rest of the catalog loader's current list.
// Touching the screen slides the controls up from the bottom edge (previous, rewind,
// play/pause, next, the lock; the time, the time line with its scrubber and the download bar of
// the background copy) and the back button down into the top-left corner. The credits card drops
// in from the top when a video ends. The stand-alone item tiles open the second name; it is the
// same player.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/browsers/DownloadedItemFiles.h"
#include "app/browsers/FavoriteButton.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/VideoCacheHandler.h"
#include "app/localization/Localizer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "app/video/VideoControls.h"
#include "app/video/VideoInfoBox.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

// Sizes at the 1080-px-high reference; every target at least 96 px, 40 px or more apart.
constexpr Vector2 kPanelSize{1800, 290};
constexpr float kPanelShownY = 30;
constexpr float kPanelHiddenY = -(kPanelSize.y + 40);
constexpr float kButton = 120;
constexpr float kPlayButton = 150;
constexpr float kButtonRowY = -62;
constexpr float kTimeRowY = 72;
constexpr float kTimelineWidth = 1440;
constexpr float kTimelineX = 110;
constexpr Vector2 kBackPanelSize{400, 220};
constexpr Vector2 kCreditsSize{1300, 200};
constexpr float kCreditsShownY = -40;
constexpr double kUnlockArmSeconds = 3.0;

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }

// The managers the player talks to live for the whole run and come with the logo scenes; a
// player opened straight away (tools, tests) brings its own.
void EnsureRunManagers() {
    if (!Localizer::instance()) GameObject::Create("Localizer")->AddComponent<Localizer>();
    if (!AWSHandler::instance()) GameObject::Create("AWSHandler")->AddComponent<AWSHandler>();
    if (!VideoCacheHandler::instance()) GameObject::Create("VideoCacheHandler")->AddComponent<VideoCacheHandler>();
}

// A press answers at once with a small punch, then runs the control's operation.
std::function<void()> Pressed(Transform* button, Ref<VideoControls> controls, void (VideoControls::*op)()) {
    Ref<Transform> t(button);
    return [t, controls, op] {
        if (t) {
            DOKill(t.get(), true);
            DOPunchScale(t.get(), {0.12f, 0.12f, 0}, 0.3f, 6);
        }
        if (controls) (controls.get()->*op)();
    };
}

ui::Button* ControlButton(Transform* parent, const std::string& name, const std::string& asset, Vector2 at,
                          float diameter, Ref<VideoControls> controls, void (VideoControls::*op)()) {
    ui::Button* button = kit::PictureButton(parent, name, asset, at, diameter, nullptr);
    button->onClick.Add(button, Pressed(button->transform(), controls, op));
    return button;
}

// A bar image over its parent's width, filled from the left.
ui::Image* FillBar(Transform* parent, const std::string& name, const std::string& asset, Vector2 at, Vector2 size) {
    ui::Image* bar = kit::Picture(parent, name, asset, at, size);
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->fillAmount = 0;
    return bar;
}

// The time line: track, played fill, the background copy's progress below it, and the scrubber
// (a 96-px-high touch strip with its knob) over all of them.
void Timeline(Transform* panel, VideoControls* controls) {
    RectTransform* line = kit::Group(panel, "Timeline", {kTimelineX, kTimeRowY}, {kTimelineWidth, 96});
    kit::Picture(line, "TimelineTrack", "video/TimelineTrack", {0, 0}, {kTimelineWidth, 36});
    controls->timelineImage = FillBar(line, "TimelineFill", "video/TimelineFill", {0, 0}, {kTimelineWidth, 36});
    controls->downloadProgress = FillBar(line, "DownloadBar", "video/DownloadFill", {0, -34}, {kTimelineWidth - 40, 12});

    GameObject* scrub = ui::CreateUIObject("TimeScrubber", line);
    Rect(scrub)->StretchToParent();
    auto* strip = scrub->AddComponent<ui::Image>();
    strip->color = Color::clear();  // the whole strip takes the finger
    GameObject* area = ui::CreateUIObject("HandleSlideArea", scrub->transform());
    Rect(area)->StretchToParent();
    ui::Image* knob = kit::Picture(area->transform(), "Handle", "video/Knob", {0, 0}, {96, 96});
    knob->preserveAspect = true;
    auto* slider = scrub->AddComponent<ui::Slider>();
    slider->handleRect = Rect(knob);
    Rect(knob)->SetSizeDelta({96, 0});  // the slider stretches the knob over the strip's height
    slider->targetGraphic = strip;
    Ref<VideoControls> ref(controls);
    slider->onBeginDrag.Add(slider, [ref](float) {
        if (ref) ref->OnStartingTimeScrub();
    });
    slider->onEndDrag.Add(slider, [ref](float) {
        if (ref) ref->OnTimeScrubberDropped();
    });
    controls->timeScrubber = slider;
}

// What the heart stands for: the chosen video while it plays, then the video of the list that
// plays now.
std::function<std::optional<AWSData>()> PlayingVideo(Ref<VideoControls> controls) {
    return FavoriteButton::ListItem(AWS_ITEM_TYPE::VIDEO, [controls]() -> FavoriteButton::ListPlace {
        AWSHandler* loader = controls ? controls->awsHandler.get() : nullptr;
        if (!loader || controls->currentIndex < 0 || controls->currentIndex >= static_cast<int>(loader->videoData.size()))
            return {};
        return {controls->currentIndex, loader->videoData[static_cast<size_t>(controls->currentIndex)].url,
                loader->baseAWSPath};
    });
}

// The controls' panel along the bottom edge; it waits below the screen.
VideoControls* ControlPanel(Transform* canvas) {
    GameObject* panel = ui::CreateUIObject("VideoControls", canvas);
    RectTransform* rt = Rect(panel);
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta(kPanelSize);
    rt->SetAnchoredPosition({0, kPanelHiddenY});
    auto* background = panel->AddComponent<ui::Image>();
    background->sprite = Resources::LoadSprite("video/ControlBar", static_cast<int>(kPanelSize.y));
    auto* controls = panel->AddComponent<VideoControls>();
    controls->smoothShow = true;
    controls->anchoredShowPosition = {0, kPanelShownY, 0};
    Ref<VideoControls> ref(controls);

    ui::Text* time = kit::Label(panel->transform(), "TimeText", "00:00", 36, {-790, kTimeRowY}, {170, 60},
                                kit::palette::cream);
    controls->timeText = time;
    Timeline(panel->transform(), controls);

    Transform* p = panel->transform();
    ControlButton(p, "PreviousButton", "video/Previous", {-350, kButtonRowY}, kButton, ref, &VideoControls::PreviousVideo);
    ControlButton(p, "RewindButton", "video/Rewind", {-180, kButtonRowY}, kButton, ref, &VideoControls::Rewind);
    ui::Button* play =
        ControlButton(p, "PlayButton", "video/Play", {0, kButtonRowY}, kPlayButton, ref, &VideoControls::ToggleVideo);
    ControlButton(p, "NextButton", "video/Next", {180, kButtonRowY}, kButton, ref, &VideoControls::NextVideo);
    ControlButton(p, "LockButton", "video/Lock", {780, kButtonRowY}, kButton, ref, &VideoControls::LockVideoControls);
    FavoriteButton::Template(p, 480, kButtonRowY, kButton, PlayingVideo(ref));
    controls->playButton = play->GetComponent<ui::Image>();
    controls->playSprite = Resources::LoadSprite("video/Play", static_cast<int>(kPlayButton));
    controls->pauseSprite = Resources::LoadSprite("video/Pause", static_cast<int>(kPlayButton));
    return controls;
}

// The back button's panel in the top-left corner, waiting above the screen; while the controls
// are locked it also holds the grown-up's unlock button.
void BackPanel(Transform* canvas, VideoControls* controls) {
    GameObject* panel = ui::CreateUIObject("BackPanel", canvas);
    RectTransform* rt = Rect(panel);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(kBackPanelSize);
    rt->SetAnchoredPosition({0, kBackPanelSize.y + 40});
    auto* slide = panel->AddComponent<UIControl>();
    slide->smoothShow = true;
    slide->anchoredShowPosition = {0, 0, 0};
    controls->backButton = slide;

    BackButton* back = kit::BackButton(panel->transform(), {110, -110});
    back->sceneToLoad = DataManager::lastScene.empty() ? std::string(kHomeScene) : DataManager::lastScene;
    kit::BackKeyPresses(back);

    // Two steps, as every grown-up control: the first tap opens the padlock, a second one
    // within a few seconds unlocks.
    ui::Button* unlock = kit::PictureButton(panel->transform(), "UnlockButton", "video/Lock", {0, 0}, 96, nullptr);
    kit::Pin(Rect(unlock), {0, 1}, {270, -110});
    struct Steps {
        double armedAt = -1;
    };
    auto steps = std::make_shared<Steps>();
    Ref<Transform> unlockT(unlock->transform());
    Ref<ui::Image> icon(unlock->GetComponent<ui::Image>());
    Ref<VideoControls> ref(controls);
    auto closed = Resources::LoadSprite("video/Lock", 96);
    auto open = Resources::LoadSprite("video/Unlock", 96);
    unlock->onClick.Add(unlock, [unlockT, icon, ref, steps, closed, open] {
        if (unlockT) {
            DOKill(unlockT.get(), true);
            DOPunchScale(unlockT.get(), {0.15f, 0.15f, 0}, 0.3f, 6);
        }
        const double now = Time::unscaledTimeD;
        if (steps->armedAt < 0 || now - steps->armedAt > kUnlockArmSeconds) {
            steps->armedAt = now;
            if (icon) icon->sprite = open;
            return;
        }
        steps->armedAt = -1;
        if (icon) icon->sprite = closed;
        if (ref) ref->UnlockVideoControls();
    });
    controls->unlockControl = unlock->gameObject();
}

// The credits card, waiting above the top edge.
void CreditsCard(Transform* canvas, VideoControls* controls) {
    ui::Image* card = kit::Picture(canvas, "InfoBox", "video/CreditsCard", {0, 0}, kCreditsSize);
    RectTransform* rt = Rect(card);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, kCreditsSize.y + 40});
    auto* box = card->gameObject()->AddComponent<VideoInfoBox>();
    box->smoothShow = true;
    box->anchoredShowPosition = {0, kCreditsShownY, 0};
    ui::Text* text = kit::Label(card->transform(), "CreditsText", "", 36, {70, 4}, {kCreditsSize.x - 260, 150});
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = 36;
    box->creditsText = text;
    controls->infoBox = box;
}

void BuildPlayer() {
    EnsureRunManagers();
    GameObject* camera = kit::MainCamera(kit::palette::night);  // the letterbox around the picture
    auto* player = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->renderMode = VideoRenderMode::CameraFarPlane;
    player->targetCamera = camera->GetComponent<Camera>();
    player->aspectRatio = VideoAspectRatio::FitInside;
    player->isLooping = true;

    Transform* canvas = kit::ScreenCanvas()->transform();
    VideoControls* controls = ControlPanel(canvas);
    controls->videoPlayer = player;
    controls->awsHandler = AWSHandler::instance();
    BackPanel(canvas, controls);
    CreditsCard(canvas, controls);
    kit::SceneTransitions();
}

}  // namespace

void BuildVideoPlayer(Scene&) { BuildPlayer(); }

void BuildVideoPlayerOptimized(Scene&) { BuildPlayer(); }

}  // namespace app
